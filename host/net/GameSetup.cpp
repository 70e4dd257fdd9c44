#include "GameSetup.h"

#include <algorithm>
#include <charconv>

#include "base/Error.h"
#include "scenario/Document.h"

namespace host::net {

namespace {

int TeamOf(const scenario::VesselBlock& block) {
    for (const scenario::Line& line : block.lines) {
        if (line.text.rfind("TEAM ", 0) != 0) continue;
        int team = 0;
        const char* begin = line.text.c_str() + 5;
        std::from_chars(begin, line.text.c_str() + line.text.size(), team);
        return team;
    }
    return 0;
}

}  // namespace

Start ComposeStart(const std::string& scenarioText, const std::string& source, const std::vector<PlayerWish>& players) {
    const scenario::Document document = scenario::ParseDocument(scenarioText, source);
    const auto focus = std::find_if(document.vessels.begin(), document.vessels.end(),
                                    [&](const scenario::VesselBlock& v) { return v.name == document.focus; });
    if (focus == document.vessels.end())
        throw Error(source + ": a networked game needs the scenario's FOCUS fighter, the first player's");
    Start start;
    start.seed = document.environment.seed;
    start.draws = document.environment.draws;
    start.scenario = scenarioText;
    if (!start.scenario.empty() && start.scenario.back() != '\n') start.scenario += '\n';
    std::vector<std::string> taken;
    for (const scenario::VesselBlock& v : document.vessels) taken.push_back(v.name);
    bool focusTaken = false;
    int added = 0;
    for (const PlayerWish& player : players) {
        start.players.push_back(player.name);
        if (!focusTaken && TeamOf(*focus) == player.team) {
            focusTaken = true;
            start.fighters.push_back(focus->name);
            continue;
        }
        std::string name = player.name;
        for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
            name = player.name + "-" + std::to_string(n);
        taken.push_back(name);
        const auto leader = std::find_if(document.vessels.begin(), document.vessels.end(),
                                         [&](const scenario::VesselBlock& v) { return TeamOf(v) == player.team; });
        const scenario::VesselBlock& beside = leader != document.vessels.end() ? *leader : *focus;
        // In echelon off the leader's wing, each further one 150 m out and 50 m back.
        ++added;
        const int side = added % 2 ? 1 : -1;
        start.scenario += "\n# A player's fighter in the networked game.\nVESSEL " + name + ":" + focus->className +
                          "\n  RELATIVE \"" + beside.name + "\" " + std::to_string(side * 150 * ((added + 1) / 2)) +
                          " 0 " + std::to_string(-50 * ((added + 1) / 2)) + "\n  TEAM " + std::to_string(player.team) +
                          "\n  SKILL 3\nEND\n";
        start.fighters.push_back(name);
    }
    return start;
}

}  // namespace host::net
