#include "OutputPath.h"

#include <filesystem>

#include "base/Error.h"
#include "scenario/SaveFile.h"

namespace corvex {

namespace {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// what: "the save", "the replay".
void CheckSave(const std::string& save, const std::string& what) {
    if (save.empty()) return;
    const fs::path path(save);
    std::error_code ec;
    if (path.has_parent_path() && !fs::exists(path.parent_path(), ec) && !fs::create_directories(path.parent_path(), ec))
        throw host::Error("cannot write " + what + " " + save + ": cannot make its folder: " + ec.message());
    if (const std::string problem = host::scenario::SaveProblem(path); !problem.empty())
        throw host::Error("cannot write " + what + " " + save + ": " + problem);
}

void CheckEventLog(const std::string& log) {
    if (log.empty()) return;
    const fs::path path(log);
    std::error_code ec;
    if (!path.has_filename() || fs::is_directory(path, ec))
        throw host::Error("cannot write the event log " + log + ": it is a directory");
    if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec))
        throw host::Error("cannot write the event log " + log + ": the folder " + path.parent_path().string() +
                          " does not exist");
}

}  // namespace

void CheckFiles(const Files& files) {
    struct Named {
        const std::string& path;
        const char* what;
    };
    const Named inputs[] = {{files.scenario, "the scenario"}, {files.keyScript, "the key script"},
                            {files.replay, "the replay"}};
    const Named outputs[] = {{files.save, "the save (-o)"}, {files.eventLog, "the event log"},
                             {files.screenshot, "the screenshot"}, {files.record, "the recording (--record)"}};
    for (const Named& out : outputs) {
        for (const Named& in : inputs)
            if (&out.path != &files.save || &in.path != &files.scenario)
                if (SameFile(out.path, in.path))
                    throw host::Error(out.path + ": " + out.what + " would overwrite " + in.what + " " + in.path +
                                      " (the same file); choose another name");
        for (const Named& other : outputs)
            if (&other < &out && SameFile(out.path, other.path))
                throw host::Error(out.path + ": " + out.what + " and " + other.what + " are the same file");
    }
    CheckSave(files.save, "the save");
    CheckSave(files.record, "the replay");
    CheckEventLog(files.eventLog);
}

}  // namespace corvex
