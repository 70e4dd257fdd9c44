/*
 * Parses key scripts line by line, and the command-line key option, into lists of KeyEvent. Both
 * forms check their fields through ParseEvent. ParseEvent appends a press, a release or both, and
 * reports a problem as text. The callers then throw Error naming the file and line, or quoting the
 * option.
 */
#include "KeyScript.h"

#include <cctype>
#include <sstream>

#include "KeyNames.h"
#include "base/Error.h"
#include "base/FiniteNumber.h"
#include "base/InputFile.h"
#include "base/Text.h"

namespace host {

namespace {

constexpr const char* kForm = "expected a time, a key and optionally press, release or tap";

// Appends the events of one scripted key. Returns the problem, empty if there is none.
std::string ParseEvent(std::string_view time, std::string_view key, std::string_view action,
                       std::vector<KeyEvent>& out) {
    double t = 0;
    if (ParseFiniteNumber(time, t) != NumberProblem::None) return Quote(time) + " is not a time in seconds";
    // Time 0 is allowed; a negative time would fall before the run starts.
    if (t < 0) return "time " + Quote(time) + " is before the start of the simulation";
    DWORD code = 0;
    if (!ParseKey(key, code))
        return "unknown key " + Quote(key) + " (a key name such as Space, Q or 1, or a code such as 0x39)";
    std::string act(action);
    // The action is matched in any letter case, so "Tap" and "PRESS" are accepted.
    for (char& c : act) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (act == "press") {
        out.push_back({t, code, true});
    } else if (act == "release") {
        out.push_back({t, code, false});
    } else if (act == "tap") {
        // A tap is a press and then a release at the same time, in that order.
        out.push_back({t, code, true});
        out.push_back({t, code, false});
    } else {
        return "unknown action " + Quote(action) + " (press, release or tap)";
    }
    // Nothing is appended when a problem is found, because the pushes come only after the time and
    // key checks pass.
    return {};
}

}  // namespace

std::vector<KeyEvent> ParseKeyScript(std::istream& in, const std::string& source) {
    std::vector<KeyEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        // A CR LF line loses its CR here, so the last word is not read with it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This runs before comments are stripped, so a control byte even after '#' rejects the
        // file. Tab is the only control byte allowed, and columns count from 1.
        for (std::size_t i = 0; i < line.size(); ++i)
            if (const auto c = static_cast<unsigned char>(line[i]); (c < 0x20 && c != '\t') || c == 0x7f)
                throw Error(ShownFileName(source) + ":" + std::to_string(number) + ": binary data (" + Quote(line.substr(i, 1)) +
                            " in column " + std::to_string(i + 1) + "): not a key script");
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // Blank and comment-only lines are skipped but still counted, so messages name the file's
        // own line numbers.
        if (words.empty()) continue;
        std::string problem = words.size() < 2 || words.size() > 3
                                  ? kForm
                                  : ParseEvent(words[0], words[1], words.size() == 3 ? words[2] : "tap", events);
        if (!problem.empty()) throw Error(ShownFileName(source) + ":" + std::to_string(number) + ": " + problem);
    }
    // Reaching the end of the file sets only the fail flag; bad is set only by a read error.
    if (in.bad()) throw Error(ShownFileName(source) + ": cannot read the key script");
    return events;
}

std::vector<KeyEvent> ReadKeyScript(const std::filesystem::path& file) {
    // The whole file is read first, and messages name the path as given.
    std::istringstream in(ReadInputFile(file, "a key script"));
    return ParseKeyScript(in, file.string());
}

std::vector<KeyEvent> ParseKeyOption(std::string_view text) {
    // Splits at every colon, so "12.5:Space" gives two parts and a tap. Four or more parts are
    // refused.
    const std::vector<std::string_view> parts = SplitAt(text, ':');
    std::vector<KeyEvent> events;
    const std::string problem = parts.size() < 2 || parts.size() > 3
                                    ? std::string("expected TIME:KEY or TIME:KEY:ACTION, as in 12.5:Space")
                                    : ParseEvent(parts[0], parts[1], parts.size() == 3 ? parts[2] : "tap", events);
    if (!problem.empty()) throw Error("key " + Quote(text) + ": " + problem);
    return events;
}

}  // namespace host
