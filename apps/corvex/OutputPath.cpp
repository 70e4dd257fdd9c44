/*
 * Checks a run's paths before it starts. Every output is compared with every input and with each
 * earlier output, through SameFile, and the one pair allowed to match is save with scenario. Then
 * CheckOutput asks host::OutputProblem about each output, making the folders of the save and the
 * recording first.
 */
#include "OutputPath.h"

#include <filesystem>

#include "base/Error.h"
#include "base/OutputFile.h"
#include "base/Text.h"

namespace corvex {

namespace {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
    // An empty path is never the same file, so outputs and inputs that were not given are skipped.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // When both paths exist, they are compared by filesystem identity, which catches links.
    // Otherwise the paths are compared as weakly_canonical, which resolves their existing parts.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// what: "the save", "the replay". makeFolder: the folder is made if need be.
void CheckOutput(const std::string& output, const std::string& what, bool makeFolder) {
    if (output.empty()) return;
    const fs::path path(output);
    std::error_code ec;
    if (makeFolder && path.has_parent_path() && !fs::exists(path.parent_path(), ec) &&
        !fs::create_directories(path.parent_path(), ec))
        throw host::Error("cannot write " + what + " " + host::ShownFileName(output) + ": cannot make its folder: " + ec.message());
    if (const std::string problem = host::OutputProblem(path); !problem.empty())
        throw host::Error("cannot write " + what + " " + host::ShownFileName(output) + ": " + problem);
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
                    throw host::Error(host::ShownFileName(out.path) + ": " + out.what + " would overwrite " + in.what +
                                      " " + host::ShownFileName(in.path) + " (the same file); choose another name");
        for (const Named& other : outputs)
            if (&other < &out && SameFile(out.path, other.path))
                throw host::Error(host::ShownFileName(out.path) + ": " + out.what + " and " + other.what + " are the same file");
    }
    CheckOutput(files.save, "the save", true);
    CheckOutput(files.record, "the replay", true);
    // The screenshot and event log get no folder made, so their folder must already be there.
    CheckOutput(files.screenshot, "the screenshot", false);
    CheckOutput(files.eventLog, "the event log", false);
}

}  // namespace corvex
