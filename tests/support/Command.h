// Runs a command line as a user would from a shell without a display.
#pragma once

#include <filesystem>
#include <string>

struct CommandOutcome {
    int exitCode;        // -1 if it did not exit normally
    std::string output;  // stdout and stderr together
};

// Whether the program under test was built with the sanitizers: it then runs several times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Long enough for the longest battle a test runs; the test's own ctest limit is the backstop.
constexpr int kCommandSeconds = kSanitized ? 480 : 240;

// Runs the command line, stopped with its children once `seconds` have passed (exit code 124).
CommandOutcome RunCommand(const std::string& commandLine, int seconds = kCommandSeconds);

// The whole of a file a command wrote; empty if there is none.
std::string FileText(const std::filesystem::path& path);
