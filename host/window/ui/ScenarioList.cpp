#include "ScenarioList.h"

#include <algorithm>
#include <fstream>

namespace host {

std::string OpeningComment(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, text;
    // The description is short: a file that opens with a long comment is cut here.
    constexpr int kMaxLines = 12;
    for (int n = 0; n < kMaxLines && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            if (!text.empty()) break;
            continue;
        }
        if (line[first] != '#') break;
        // The comment's lines run on as one paragraph, for the menu to wrap; a bare '#' parts them.
        const std::size_t body = line.find_first_not_of(" \t", first + 1);
        const std::string words = body == std::string::npos ? std::string() : line.substr(body);
        if (words.empty()) text += "\n";
        else text += (text.empty() || text.back() == '\n' ? "" : " ") + words;
        ++n;
    }
    return text;
}

std::vector<ScenarioEntry> ListScenarios(const std::filesystem::path& dir) {
    std::vector<ScenarioEntry> list;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".scn") continue;
        list.push_back({entry.path().string(), entry.path().stem().string(), OpeningComment(entry.path())});
    }
    std::sort(list.begin(), list.end(), [](const ScenarioEntry& a, const ScenarioEntry& b) { return a.title < b.title; });
    return list;
}

}  // namespace host
