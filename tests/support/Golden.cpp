/*
 * Compares produced text byte for byte with a reviewed file, or overwrites that file when
 * CORVEX_UPDATE_GOLDEN is exactly "1". On a mismatch, both texts are split into lines and a
 * longest-common-subsequence diff is attached to the failure.
 */
#include "Golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline strips each newline, so a final newline adds no empty last line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of `a` not in `b` as "-", those of `b` not in `a` as "+", in order, each with its
// line number: a longest-common-subsequence diff, enough for files of a few hundred lines.
std::string LineDiff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t n = a.size(), m = b.size();
    // common[i][j] holds the longest common subsequence length of a[i..] and b[j..]; the extra row
    // and column of zeros end the recursion. Memory grows as n times m.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // The `i-- > 0` form counts an unsigned index down to 0 without wrapping around.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::ostringstream out;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            out << "-" << i + 1 << ": " << a[i] << "\n";
            ++i;
        } else {
            out << "+" << j + 1 << ": " << b[j] << "\n";
            ++j;
        }
    }
    return out.str();
}

}  // namespace

void ExpectMatchesGolden(const std::string& actual, const std::string& path) {
    const char* update = std::getenv("CORVEX_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        // Writes the file and returns without comparing, so the test passes.
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT returns only from this function; the calling test keeps running, already marked as
    // failed.
    ASSERT_TRUE(in) << "no reviewed file " << path << "; run with CORVEX_UPDATE_GOLDEN=1 to write it";
    std::stringstream expected;
    expected << in.rdbuf();
    // Binary mode means no newline translation, so the comparison is exact.
    if (expected.str() == actual) return;
    ADD_FAILURE() << path << " differs (- reviewed, + now):\n"
                  << LineDiff(Lines(expected.str()), Lines(actual))
                  << "If the change is meant, run the test with CORVEX_UPDATE_GOLDEN=1 to rewrite the file, and "
                     "review its diff.";
}
