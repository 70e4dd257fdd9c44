/*
 * Reads a scenario's MISSION section into a Mission, one line at a time, choosing by each line's
 * first word. Every rejected line throws Error through Fail, prefixed with the file and line. The
 * small helpers check ranges and names, and ReadDestroy handles the two DESTROY forms. After the
 * loop the mission must hold at least one DESTROY or SURVIVE. A missing title falls back to the
 * file's name.
 */
#include "Mission.h"

#include <cmath>
#include <filesystem>

#include "base/Error.h"
#include "scenario/Document.h"
#include "scenario/Numbers.h"
#include "base/Text.h"

namespace host::mission {

namespace {

using scenario::Line;

// One day. This is the upper bound for both SURVIVE and DEADLINE.
constexpr double kLongestMission = 86400;  // s
// Also bounds TEAM values, since WholeNumber applies it to every number it reads.
constexpr int kMostFighters = 10000;

[[noreturn]] void Fail(const std::string& fileName, const Line& line, const std::string& problem) {
    throw Error(scenario::Where(fileName, line.number) + ": " + problem);
}

// Gives the text after the first word, trimmed, or empty for a one-word line. Applying it twice
// drops "DESTROY NAME" but keeps any spaces inside the name.
std::string_view AfterWord(std::string_view text) {
    const std::size_t gap = text.find_first_of(" \t");
    return gap == std::string_view::npos ? std::string_view() : scenario::Trim(text.substr(gap));
}

double Seconds(const std::string& fileName, const Line& line, std::string_view key, std::string_view word) {
    double value = 0;
    // A value passes only if it is above zero and at most kLongestMission.
    if (!scenario::ParseNumber(word, value) || value <= 0 || value > kLongestMission)
        Fail(fileName, line, std::string(key) + " expects seconds from 0 to " + scenario::FormatForPeople(kLongestMission) +
                                 ", got " + Quote(word));
    return value;
}

int WholeNumber(const std::string& fileName, const Line& line, std::string_view key, std::string_view word, int low) {
    std::uint64_t value = 0;
    // low is widened to unsigned for the comparison. Both callers pass 1, so 0 is rejected as a
    // count or team.
    if (!scenario::ParseUnsigned(word, value) || value < static_cast<std::uint64_t>(low) || value > kMostFighters)
        Fail(fileName, line, std::string(key) + " expects a whole number from " + std::to_string(low) + " to " +
                                 std::to_string(kMostFighters) + ", got " + Quote(word));
    return static_cast<int>(value);
}

std::string Name(const std::string& fileName, const Line& line, std::string_view key, std::string_view rest) {
    // rest comes from AfterWord and is already trimmed, so a line holding only the key ends up
    // here.
    if (rest.empty()) Fail(fileName, line, std::string(key) + " expects a fighter's name");
    return std::string(rest);
}

// DESTROY n [TEAM t] | DESTROY NAME <name>
Objective ReadDestroy(const std::string& fileName, const Line& line) {
    Objective o;
    // The line is kept so that MissionTracker::Start can point its own errors at this objective.
    o.line = line.number;
    const auto words = scenario::SplitWords(line.text);
    // The NAME form is tested first, so a name made of several words is never held against the
    // word count below.
    if (words.size() >= 2 && words[1] == "NAME") {
        o.name = Name(fileName, line, "DESTROY NAME", AfterWord(AfterWord(line.text)));
        return o;
    }
    // Only "DESTROY n" (two words) or "DESTROY n TEAM t" (four words) get past this.
    if (words.size() != 2 && !(words.size() == 4 && words[2] == "TEAM"))
        Fail(fileName, line, "DESTROY expects a count and maybe TEAM and a team (DESTROY 3 TEAM 1), or NAME and a "
                             "fighter's name");
    o.count = WholeNumber(fileName, line, "DESTROY", words[1], 1);
    // With no TEAM, team stays unset, and the tracker then counts any wreck not on the player's
    // side.
    if (words.size() == 4) o.team = WholeNumber(fileName, line, "TEAM", words[3], 1);
    return o;
}

}  // namespace

std::optional<Mission> ReadMission(std::string_view scenarioText, const std::string& fileName) {
    const scenario::Document doc = scenario::ParseDocument(scenarioText, fileName);
    // With no MISSION section nothing else is checked, and the caller gets no mission.
    if (!doc.missionLine) return std::nullopt;
    Mission mission;
    // Is set by a bare BRIEFING that follows some text, so the next text starts a new paragraph.
    // For example, "BRIEFING A", "BRIEFING B", "BRIEFING", "BRIEFING C" gives "A B", an empty
    // line, then "C".
    bool briefingGap = false;
    bool goal = false;  // an objective that can be met, not only failed
    int deadlineLine = 0;
    for (const Line& line : doc.mission) {
        const auto words = scenario::SplitWords(line.text);
        const std::string_view key = words[0];
        const std::string_view rest = AfterWord(line.text);
        if (key == "TITLE") {
            if (rest.empty()) Fail(fileName, line, "TITLE expects the mission's name");
            // A later TITLE replaces an earlier one.
            mission.title = rest;
        } else if (key == "BRIEFING") {
            // BRIEFING lines run on as one paragraph; a bare BRIEFING starts the next.
            if (rest.empty()) {
                // A bare BRIEFING before any text is ignored, so the briefing never starts with an
                // empty paragraph.
                briefingGap = !mission.briefing.empty();
                continue;
            }
            if (!mission.briefing.empty()) mission.briefing += briefingGap ? "\n\n" : " ";
            mission.briefing += rest;
            briefingGap = false;
        } else if (key == "DESTROY") {
            mission.objectives.push_back(ReadDestroy(fileName, line));
            // PROTECT does not set goal, because it can only be failed, never met.
            goal = true;
        } else if (key == "SURVIVE") {
            if (words.size() != 2) Fail(fileName, line, "SURVIVE expects the seconds to hold out");
            Objective o;
            o.kind = Objective::Kind::Survive;
            o.seconds = Seconds(fileName, line, "SURVIVE", words[1]);
            o.line = line.number;
            mission.objectives.push_back(o);
            goal = true;
        } else if (key == "PROTECT") {
            Objective o;
            o.kind = Objective::Kind::Protect;
            o.name = Name(fileName, line, "PROTECT", rest);
            o.line = line.number;
            mission.objectives.push_back(o);
        } else if (key == "DEADLINE") {
            // deadlineLine stays 0 until a DEADLINE is read. It both rejects a second one and
            // names the first one in the message.
            if (deadlineLine)
                Fail(fileName, line, "second DEADLINE (the first is on line " + std::to_string(deadlineLine) + ")");
            if (words.size() != 2) Fail(fileName, line, "DEADLINE expects the seconds the mission may take");
            mission.deadline = Seconds(fileName, line, "DEADLINE", words[1]);
            deadlineLine = line.number;
        } else {
            Fail(fileName, line, "unknown mission line " + Quote(line.text) +
                                     " (expected TITLE, BRIEFING, DESTROY, SURVIVE, PROTECT or DEADLINE)");
        }
    }
    if (!goal)
        Fail(fileName, Line{doc.missionLine, {}},
             "MISSION has nothing to achieve: it needs a DESTROY or SURVIVE line");
    // The file's stem becomes the title, so "maps/duel.txt" gives "duel".
    if (mission.title.empty()) mission.title = std::filesystem::path(fileName).stem().string();
    return mission;
}

std::string ObjectiveText(const Objective& o) {
    switch (o.kind) {
        case Objective::Kind::Destroy:
            // Short enough for the HUD's right-hand column.
            if (!o.name.empty()) return "Shoot down " + o.name;
            // With no team the text says "enemies", e.g. "Shoot down 3 enemies" or "Shoot down 3
            // of team 2".
            return "Shoot down " + std::to_string(o.count) + (o.team ? " of team " + std::to_string(*o.team) : " enemies");
        case Objective::Kind::Survive: {
            const long s = std::lround(o.seconds);
            // Zero-padded minutes and seconds, so 120 s gives "Survive 2:00" and 65 s gives
            // "Survive 1:05".
            return "Survive " + std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
        }
        case Objective::Kind::Protect: return "Protect " + o.name;
    }
    // Reached only for a Kind value outside the three cases.
    return {};
}

}  // namespace host::mission
