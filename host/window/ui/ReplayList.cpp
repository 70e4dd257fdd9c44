/*
 * Lists a folder's .replay files for the start screen. ListReplays reads each regular file's write
 * time, formats it in local time, and takes the scenario name from the file's FROM header line,
 * then sorts the entries newest first.
 */
#include "ReplayList.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

namespace host {

namespace {

// The FROM line stands in the first few lines; the rest of the file is the game's, not the list's.
std::string ScenarioOf(const std::filesystem::path& file) {
    constexpr int kHeaderLines = 8;
    std::ifstream in(file);
    std::string line;
    for (int n = 0; n < kHeaderLines && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "FROM scenarios/Dogfight.scn" gives Dogfight; a SCENARIO line ends the header, so a FROM
        // after it is not read.
        if (line.rfind("FROM ", 0) == 0) return std::filesystem::path(line.substr(5)).stem().string();
        if (line == "SCENARIO") break;
    }
    return "?";
}

std::string LocalTime(std::time_t when) {
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&when));
    return text;
}

}  // namespace

std::vector<ReplayEntry> ListReplays(const std::filesystem::path& dir) {
    struct Found {
        std::filesystem::file_time_type time;
        ReplayEntry entry;
    };
    std::vector<Found> found;
    std::error_code ec;
    // The error-code overloads make an unreadable folder give an empty list and a failing file be
    // skipped, rather than throw.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".replay" || !entry.is_regular_file(ec)) continue;
        const auto time = entry.last_write_time(ec);
        if (ec) continue;
        const auto system = std::chrono::file_clock::to_sys(time);
        found.push_back({time, {entry.path().string(), LocalTime(std::chrono::system_clock::to_time_t(system)),
                                ScenarioOf(entry.path())}});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Equal times fall back to the path, so the order is the same from one listing to the
        // next.
        return a.time != b.time ? a.time > b.time : a.entry.path < b.entry.path;
    });
    std::vector<ReplayEntry> list;
    for (Found& f : found) list.push_back(std::move(f.entry));
    return list;
}

}  // namespace host
