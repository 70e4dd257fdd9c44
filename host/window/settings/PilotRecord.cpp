/*
 * Keeps the career counts and turns them to and from TOML text. kFields ties each TOML key to a
 * PilotRecord member, so ParsePilotRecord and PilotRecordText read and write the same keys, in the
 * same order. AddMission folds one mission's score into the record, holding every count between 0
 * and kMostOfACount. Rank derives a title from two of the counts, and PilotRecordPath picks the
 * file's place from the environment.
 */
#include "PilotRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <toml++/toml.h>

#include "base/Text.h"

namespace host {

namespace {

struct Field {
    const char* key;
    // A pointer to member lets one loop reach any of the int counts; comment is appended after the
    // value when the record is written.
    int PilotRecord::*value;
    const char* comment;
};

constexpr Field kFields[] = {
    {"missions_flown", &PilotRecord::missionsFlown, ""},
    {"missions_won", &PilotRecord::missionsWon, ""},
    {"kills", &PilotRecord::kills, "   # enemy fighters your guns brought down"},
    {"losses", &PilotRecord::losses, "   # your own fighters lost"},
    {"shots", &PilotRecord::shots, ""},
    {"hits", &PilotRecord::hits, ""},
    {"campaign_open", &PilotRecord::campaignOpen, "   # campaign missions open to fly"},
};

}  // namespace

// Steps run from highest to lowest and the first whose two thresholds are both met wins: 5 won and
// 12 kills fail Wing Commander and Squadron Leader (5 < 6) but pass Flight Lieutenant (4, 10).
std::string Rank(const PilotRecord& r) {
    // Each step asks for both: missions won and enemies brought down.
    struct Step {
        int won, kills;
        const char* rank;
    };
    static constexpr Step kSteps[] = {{8, 30, "Wing Commander"}, {6, 18, "Squadron Leader"},
                                      {4, 10, "Flight Lieutenant"}, {2, 4, "Flying Officer"},
                                      {1, 1, "Pilot Officer"}};
    for (const Step& s : kSteps)
        if (r.missionsWon >= s.won && r.kills >= s.kills) return s.rank;
    return "Cadet";
}

void AddMission(PilotRecord& r, const PlayerScore& score, bool won, int campaignIndex) {
    const auto add = [](int& count, int more) {
        // The sum is taken in 64 bits, so a count plus a large score cannot overflow int before
        // the clamp; 999990 kills plus 20 stay at 1000000, and a sum below 0 becomes 0.
        count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + more, 0, kMostOfACount));
    };
    add(r.missionsFlown, 1);
    add(r.missionsWon, won ? 1 : 0);
    add(r.kills, score.kills);
    add(r.losses, score.losses);
    add(r.shots, score.shots);
    add(r.hits, score.hits);
    // Only a win of the furthest open mission opens another: with 3 open, winning mission 3 opens
    // 4, while winning mission 2, or flying with index 0, changes nothing.
    if (won && campaignIndex >= r.campaignOpen) r.campaignOpen = std::min(campaignIndex + 1, kMostOfACount);
}

std::filesystem::path PilotRecordPath() {
    std::filesystem::path base;
    // An unset or empty XDG_DATA_HOME falls back to HOME; without either, the path is relative to
    // the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".local/share";
    return base / "corvex" / "pilot.toml";
}

PilotRecordLoad ParsePilotRecord(const std::string& text, const std::string& file) {
    PilotRecordLoad load;
    toml::table root;
    try {
        // Text that is not valid TOML gives a single message and the default record.
        root = toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        load.messages.push_back(file + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
        return load;
    }
    for (auto&& [key, node] : root) {
        const std::string at = file + ":" + std::to_string(node.source().begin.line) + ": ";
        const Field* field = std::find_if(std::begin(kFields), std::end(kFields),
                                          [&](const Field& f) { return key.str() == f.key; });
        // Kept aside with the file rather than dropped by the next write.
        if (field == std::end(kFields)) {
            load.messages.push_back(at + Quote(key.str()) + " is no part of a pilot record");
            continue;
        }
        // A value that is not an integer, such as a string or a nested table, is reported and
        // leaves its member at its default.
        const std::optional<std::int64_t> value = node.value<std::int64_t>();
        if (!value || *value < 0 || *value > kMostOfACount) {
            load.messages.push_back(at + field->key + " must be a whole number from 0 to " +
                                    std::to_string(kMostOfACount) + "; 0 is used");
            continue;
        }
        load.record.*field->value = static_cast<int>(*value);
    }
    // Raises a missing, rejected or 0 entry to 1, since the first campaign mission is always open.
    if (load.record.campaignOpen < 1) load.record.campaignOpen = 1;
    return load;
}

std::string PilotRecordText(const PilotRecord& r) {
    std::string out = "# Corvex pilot record, kept by the game after every mission.\n";
    // The text parses back to the same record, since every count is a plain integer within the
    // reader's range.
    for (const Field& f : kFields) out += std::string(f.key) + " = " + std::to_string(r.*f.value) + f.comment + "\n";
    return out;
}

}  // namespace host
