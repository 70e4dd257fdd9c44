#include "QuickBattle.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace host {

namespace {

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool Keyword(const std::string& trimmed, const char* key) {
    const std::string k(key);
    return trimmed.compare(0, k.size(), k) == 0 && (trimmed.size() == k.size() || trimmed[k.size()] == ' ' ||
                                                     trimmed[k.size()] == '\t');
}

}  // namespace

std::string QuickBattleText(const std::string& scenarioText, int skill) {
    std::istringstream in(scenarioText);
    std::string out;
    std::vector<std::string> block;  // a vessel block's lines so far
    bool hostile = false;
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = Trimmed(line);
        if (block.empty() && !Keyword(trimmed, "VESSEL")) {
            out += line + "\n";
            continue;
        }
        if (trimmed == "END") {
            for (const std::string& kept : block)
                if (!hostile || !Keyword(Trimmed(kept), "SKILL")) out += kept + "\n";
            if (hostile) out += "  SKILL " + std::to_string(skill) + "\n";
            out += line + "\n";
            block.clear();
            hostile = false;
            continue;
        }
        if (Keyword(trimmed, "TEAM")) hostile = std::atoi(trimmed.c_str() + 4) > 0;
        block.push_back(line);
    }
    for (const std::string& kept : block) out += kept + "\n";
    return out;
}

}  // namespace host
