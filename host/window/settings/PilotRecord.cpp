#include "PilotRecord.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "WholeFile.h"

namespace host {

namespace {

struct Field {
    const char* key;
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
    ++r.missionsFlown;
    r.missionsWon += won ? 1 : 0;
    r.kills += score.kills;
    r.losses += score.losses;
    r.shots += score.shots;
    r.hits += score.hits;
    if (won && campaignIndex >= r.campaignOpen) r.campaignOpen = campaignIndex + 1;
}

std::filesystem::path PilotRecordPath() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".local/share";
    return base / "corvex" / "pilot.toml";
}

PilotRecordLoad LoadPilotRecord(const std::filesystem::path& path) {
    PilotRecordLoad load;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return load;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        load.messages.push_back(path.string() + ": cannot read the pilot record; a new one is begun");
        return load;
    }
    try {
        const toml::table root = toml::parse(text.str(), path.string());
        for (const Field& f : kFields) {
            const toml::node* node = root.get(f.key);
            if (!node) continue;
            const std::optional<std::int64_t> value = node->value<std::int64_t>();
            if (!value || *value < 0 || *value > 1000000) {
                load.messages.push_back(path.string() + ":" + std::to_string(node->source().begin.line) + ": " +
                                        f.key + " must be a whole number from 0 to 1000000; 0 is used");
                continue;
            }
            load.record.*f.value = static_cast<int>(*value);
        }
        if (load.record.campaignOpen < 1) load.record.campaignOpen = 1;
    } catch (const toml::parse_error& e) {
        load.messages.push_back(path.string() + ":" + std::to_string(e.source().begin.line) + ": " +
                                std::string(e.description()) + "; a new pilot record is begun");
        load.record = {};
    }
    return load;
}

std::string PilotRecordText(const PilotRecord& r) {
    std::string out = "# Corvex pilot record, kept by the game after every mission.\n";
    for (const Field& f : kFields) out += std::string(f.key) + " = " + std::to_string(r.*f.value) + f.comment + "\n";
    return out;
}

void SavePilotRecord(const std::filesystem::path& path, const PilotRecord& record) {
    WriteWholeFile(path, PilotRecordText(record));
}

}  // namespace host
