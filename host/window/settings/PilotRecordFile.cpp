#include "PilotRecordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "WholeFile.h"
#include "base/Error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Far longer than a window takes to read and write the record; a program that holds the lock
// longer is stuck, and waiting on would hang the window with it.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr int kMostKeptAside = 100;  // a second's damaged records, before giving up

// The record is renamed over on every write, so the lock is on a file of its own that stays.
class RecordLock {
public:
    explicit RecordLock(const fs::path& record) {
        const fs::path file = record.string() + ".lock";
        std::error_code ignored;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
        fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) throw Error(file.string() + ": cannot lock the pilot record: " + std::strerror(errno));
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if ((error == EWOULDBLOCK || error == EINTR) && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            close(fd);
            throw Error(file.string() + ": " +
                        (error == EWOULDBLOCK ? "another program has held the pilot record locked for " +
                                                    std::to_string(kLockWait.count()) + " s"
                                              : std::string("cannot lock the pilot record: ") + std::strerror(error)));
        }
    }
    ~RecordLock() { close(fd); }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    int fd = -1;
};

// The record as the file holds it, with messages when it is damaged or cannot be read at all.
PilotRecordLoad ReadRecordFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    try {
        return ParsePilotRecord(ReadPlayerFile(path, "a pilot record"), path.string());
    } catch (const Error& e) {
        PilotRecordLoad load;
        load.messages.push_back(e.what());
        return load;
    }
}

// Renames the file to pilot.toml.bad-YYYYMMDD-HHMMSS (then -2, -3, ...), never over one kept before.
fs::path KeepAside(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".bad-" + stamp;
    for (int n = 1; n <= kMostKeptAside; ++n) {
        const fs::path kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) return kept;
        if (errno != EEXIST) {
            throw Error(path.string() + ": cannot keep the damaged pilot record aside as " + kept.string() + ": " +
                        std::strerror(errno) + "; it is left as it is, and no mission is added to it until it is mended or moved");
        }
    }
    throw Error(path.string() + ": " + std::to_string(kMostKeptAside) +
                " damaged pilot records are kept beside it this second; it is left as it is");
}

void KeepDamagedAside(const fs::path& path, PilotRecordLoad& load) {
    const fs::path kept = KeepAside(path);
    load.messages.push_back(path.string() + ": the damaged pilot record is kept as " + kept.string() +
                            "; a new record is begun" + (load.record == PilotRecord{} ? "" : " with what could be read"));
}

}  // namespace

PilotRecordLoad LoadPilotRecord(const fs::path& path) {
    PilotRecordLoad load = ReadRecordFile(path);
    if (load.messages.empty()) return load;
    try {
        const RecordLock lock(path);
        // Another window may have kept it aside since.
        load = ReadRecordFile(path);
        if (load.messages.empty()) return load;
        KeepDamagedAside(path, load);
        SavePilotRecord(path, load.record);
    } catch (const Error& e) {
        load.messages.push_back(e.what());
    }
    return load;
}

PilotRecordLoad RecordMission(const fs::path& path, const PlayerScore& score, bool won, int campaignIndex) {
    const RecordLock lock(path);
    PilotRecordLoad load = ReadRecordFile(path);
    if (!load.messages.empty()) KeepDamagedAside(path, load);
    AddMission(load.record, score, won, campaignIndex);
    SavePilotRecord(path, load.record);
    return load;
}

void SavePilotRecord(const fs::path& path, const PilotRecord& record) {
    WriteWholeFile(path, PilotRecordText(record));
}

}  // namespace host
