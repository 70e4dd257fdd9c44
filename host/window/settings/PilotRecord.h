// The player's career, kept from one game to the next in the XDG data folder
// ($XDG_DATA_HOME/corvex/pilot.toml, or ~/.local/share/corvex/pilot.toml): missions flown and won,
// kills, losses, shots and hits, and how far the campaign is open.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerScore.h"

namespace host {

struct PilotRecord {
    int missionsFlown = 0, missionsWon = 0;
    int kills = 0, losses = 0, shots = 0, hits = 0;
    int campaignOpen = 1;  // campaign missions open to fly, the first always

    double Accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0; }
};

// "Cadet" up to "Wing Commander", from missions won and kills.
std::string Rank(const PilotRecord& record);

// A flown mission added in: `campaignIndex` (from 1) is the campaign mission it was, 0 for none;
// winning one opens the next.
void AddMission(PilotRecord& record, const PlayerScore& score, bool won, int campaignIndex);

std::filesystem::path PilotRecordPath();

struct PilotRecordLoad {
    PilotRecord record;
    std::vector<std::string> messages;  // a damaged file, named with its line: a fresh record is used
};
// A file that does not exist is a new pilot's record.
PilotRecordLoad LoadPilotRecord(const std::filesystem::path& path);
std::string PilotRecordText(const PilotRecord& record);
// Written whole or not at all; throws host::Error naming the file when it cannot.
void SavePilotRecord(const std::filesystem::path& path, const PilotRecord& record);

}  // namespace host
