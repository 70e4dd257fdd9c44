#include "Command.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The command line as one word for `sh -c '...'`.
std::string SingleQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

CommandOutcome RunCommand(const std::string& commandLine, int seconds) {
    // No display unless the command starts its own (xvfb-run): the program would open a window.
    // timeout runs the command in a process group of its own and ends the whole group, X server
    // and all, when time runs out: a stuck child fails its test instead of holding up the run.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout --kill-after=10 " + std::to_string(seconds) +
                                " sh -c " + SingleQuoted(commandLine) + " 2>&1 </dev/null";
    CommandOutcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // 124: timeout stopped it; 137: it had to be killed after that.
    if (outcome.exitCode == 124 || outcome.exitCode == 137)
        outcome.output += "\n(stopped: the command ran past its " + std::to_string(seconds) + " s)\n";
    return outcome;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
