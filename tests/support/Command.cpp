#include "Command.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

CommandOutcome RunCommand(const std::string& commandLine) {
    // No display unless the command starts its own (xvfb-run): the program would open a window.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + commandLine + " 2>&1 </dev/null";
    CommandOutcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
