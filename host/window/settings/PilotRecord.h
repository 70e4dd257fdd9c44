// The player's career, kept from one game to the next in the XDG data folder
// ($XDG_DATA_HOME/corvex/pilot.toml, or ~/.local/share/corvex/pilot.toml): missions flown and won,
// kills, losses, shots and hits, and how far the campaign is open.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerScore.h"

namespace host {

// The most any count of the record holds: adding stops there, and the reader takes no more, so
// what is written is always read back.
constexpr int kMostOfACount = 1000000;

struct PilotRecord {
    int missionsFlown = 0, missionsWon = 0;
    int kills = 0, losses = 0, shots = 0, hits = 0;
    int campaignOpen = 1;  // campaign missions open to fly, the first always

    double Accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0; }
    bool operator==(const PilotRecord&) const = default;
};

// "Cadet" up to "Wing Commander", from missions won and kills.
std::string Rank(const PilotRecord& record);

// A flown mission added in: `campaignIndex` (from 1) is the campaign mission it was, 0 for none;
// winning one opens the next.
void AddMission(PilotRecord& record, const PlayerScore& score, bool won, int campaignIndex);

std::filesystem::path PilotRecordPath();

struct PilotRecordLoad {
    PilotRecord record;
    // What is wrong with the file, each "file:line: problem"; with any, the file is damaged and
    // the record holds what could be read (a value that could not, 0; nothing, if it is no TOML).
    std::vector<std::string> messages;
};
// The record in a file's text; `file` names it in messages.
PilotRecordLoad ParsePilotRecord(const std::string& text, const std::string& file);
std::string PilotRecordText(const PilotRecord& record);

}  // namespace host
