/*
 * Builds a networked game's fighters as scenario text. ComposeStart gives the FOCUS fighter to the
 * first listed player on its team and appends an echelon block for each other player.
 * ComposeNewcomer does the same against the vessels live in the host, and its leader must fly high
 * enough to clear the echelon place. Clashing names get a numeric suffix.
 */
#include "GameSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "base/Error.h"
#include "core/Host.h"
#include "physics/Frames.h"
#include "scenario/Document.h"

namespace host::net {

namespace {

int TeamOf(const scenario::VesselBlock& block) {
    for (const scenario::Line& line : block.lines) {
        // Only a line beginning with "TEAM " counts, and the first one wins; a block without one,
        // or with a number that does not parse, is team 0.
        if (line.text.rfind("TEAM ", 0) != 0) continue;
        int team = 0;
        const char* begin = line.text.c_str() + 5;
        std::from_chars(begin, line.text.c_str() + line.text.size(), team);
        return team;
    }
    return 0;
}

// A player's fighter in echelon off the leader's wing, each further one 150 m out and 50 m back.
std::string FighterBlock(const std::string& name, const std::string& className, const std::string& leader, int added,
                         int team) {
    // Odd counts go to +x and even counts to -x, and each pair shares a distance: added 1 gives
    // 150 0 -50, added 2 gives -150 0 -50, and added 3 gives 300 0 -100.
    const int side = added % 2 ? 1 : -1;
    return "VESSEL " + name + ":" + className + "\n  RELATIVE \"" + leader + "\" " +
           std::to_string(side * 150 * ((added + 1) / 2)) + " 0 " + std::to_string(-50 * ((added + 1) / 2)) +
           "\n  TEAM " + std::to_string(team) + "\n  SKILL 3\nEND\n";
}

std::string Unique(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    std::string unique = name;
    // For example, if "Ace" is taken this gives "Ace-2", then "Ace-3" if that is taken too.
    for (int n = 2; taken(unique); ++n) unique = name + "-" + std::to_string(n);
    return unique;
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
    // Ends the text with a newline so that each appended block starts on a line of its own.
    if (!start.scenario.empty() && start.scenario.back() != '\n') start.scenario += '\n';
    std::vector<std::string> taken;
    for (const scenario::VesselBlock& v : document.vessels) taken.push_back(v.name);
    bool focusTaken = false;
    int added = 0;
    for (const PlayerWish& player : players) {
        start.players.push_back(player.name);
        // Later players on the focus fighter's team get new fighters, whose class is always the
        // focus fighter's.
        if (!focusTaken && TeamOf(*focus) == player.team) {
            focusTaken = true;
            start.fighters.push_back(focus->name);
            continue;
        }
        const std::string name = Unique(player.name, [&](const std::string& n) {
            return std::find(taken.begin(), taken.end(), n) != taken.end();
        });
        taken.push_back(name);
        // The leader is the first scenario vessel on the player's team, or else the focus fighter.
        const auto leader = std::find_if(document.vessels.begin(), document.vessels.end(),
                                         [&](const scenario::VesselBlock& v) { return TeamOf(v) == player.team; });
        const scenario::VesselBlock& beside = leader != document.vessels.end() ? *leader : *focus;
        start.scenario += "\n# A player's fighter in the networked game.\n" +
                          FighterBlock(name, focus->className, beside.name, ++added, player.team);
        start.fighters.push_back(name);
    }
    return start;
}


Newcomer ComposeNewcomer(const Host& host, const PlayerWish& player, int slot, std::uint64_t step) {
    // The echelon's place lies up to its offset away from the leader, whichever way the leader
    // banks: the leader must fly at least that high, with room to spare.
    const double reach = std::hypot(150.0 * ((slot + 1) / 2), 50.0 * ((slot + 1) / 2)) + 200;
    auto fitsBeside = [&](const VesselRecord* v) {
        // Deleted vessels, projectiles and vessels with no team cannot lead.
        return !v->deleted && !v->projectile && v->team.has_value() && physics::Altitude(v->body.state.pos) > reach;
    };
    const std::vector<VesselRecord*>& live = host.vessels.InOrder();
    auto leader = std::find_if(live.begin(), live.end(), [&](const VesselRecord* v) { return fitsBeside(v) && *v->team == player.team; });
    // Falls back to any vessel that fits, whatever its team.
    if (leader == live.end()) leader = std::find_if(live.begin(), live.end(), fitsBeside);
    if (leader == live.end())
        throw Error("no fighter in play flies high enough for " + player.name + " to join beside it");
    const std::string name =
        Unique(player.name, [&](const std::string& n) { return host.vessels.FindByName(n) != nullptr; });
    // The slot also sets the echelon place, and the Newcomer carries the wished name while the
    // block uses the unique one.
    return {step, static_cast<std::uint8_t>(slot), player.name,
            FighterBlock(name, (*leader)->className, (*leader)->name, slot, player.team)};
}

}  // namespace host::net
