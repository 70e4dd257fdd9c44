// The corvex program as a player runs it: a scenario, a key script, and the event log telling
// what came of it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Command.h"

namespace {

using nlohmann::json;

// Runs the built program headless as a child command and checks what it reports: the JSON-lines
// event log it writes, parsed line by line, and the text it prints. The first test follows a
// scripted shot through the log: the bullet's creation, the frag annotation and replacement
// fighter created during the shell's step, then the wreck's deletion and the kill message. The
// second reads the score table printed at the end. The third runs the autopiloted battle twice and
// compares the two logs byte for byte.
std::string Data(const char* name) { return std::string(CORVEX_GAME_TEST_DATA) + "/" + name; }

// The log's line of an event about a vessel, or null.
const json* Find(const std::vector<json>& lines, const std::string& event, const std::string& name) {
    // Scans in log order and returns the first match, so an event that occurs twice yields its
    // earliest line; `contains` is checked first so that lines without a vessel are never indexed
    // for one.
    for (const json& line : lines)
        if (line["event"] == event && line.contains("vessel") && line["vessel"]["name"] == name) return &line;
    return nullptr;
}

TEST(HeadlessRun, AScriptedShotDownsTheFighterAheadAndTheLogTellsIt) {
    const std::string log = ::testing::TempDir() + "/duel-events.jsonl";
    const CommandOutcome run = RunCommand(std::string(CORVEX_PROGRAM) + " " + Data("duel.scn") +
                                          " -t 3 --no-save --keys " + Data("duel.keys") + " --event-log " + log);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<json> lines;
    std::ifstream in(log);
    // Each log line is a separate JSON document; a line that fails to parse throws and fails the
    // test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    std::filesystem::remove(log);

    const json* shot = Find(lines, "created", "bullet");
    ASSERT_NE(shot, nullptr) << run.output;
    EXPECT_EQ((*shot)["during"]["name"], "Player");
    const json shell = (*shot)["vessel"];

    // In the shell's step: the frag and the replacement.
    std::vector<std::string> inShellStep;
    for (const json& line : lines) {
        // `during` holds a whole vessel object and is compared in full against the shell, so a
        // different vessel with the same name does not match; lines without `during` yield null,
        // which never equals the shell.
        if (line.value("during", json()) != shell) continue;
        if (line["event"] == "annotation") inShellStep.push_back("text " + line["text"].get<std::string>());
        if (line["event"] == "created") inShellStep.push_back("created " + line["vessel"]["name"].get<std::string>());
    }
    EXPECT_EQ(inShellStep, (std::vector<std::string>{"text FRAGS: 1", "created Red*"}));

    const json* replaced = Find(lines, "created", "Red*");
    const json* wreckGone = Find(lines, "deleted", "Red");
    ASSERT_NE(replaced, nullptr);
    ASSERT_NE(wreckGone, nullptr);
    // Exact double equality: the wreck must go exactly 0.75 after the replacement appears, e.g.
    // created at 1.25 and deleted at 2.0.
    EXPECT_EQ((*wreckGone)["t"].get<double>(), (*replaced)["t"].get<double>() + 0.75);
    EXPECT_EQ((*wreckGone)["during"]["name"], "Red");
    EXPECT_NE(run.output.find("Red* (Corvex) appears"), std::string::npos) << run.output;
    // The message line a window shows is told headless too, in the log and the timeline.
    const json* message = nullptr;
    // There is no break, so the last message line is kept.
    for (const json& line : lines)
        if (line["event"] == "message") message = &line;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ((*message)["text"], "Red shot down by Player");
    EXPECT_NE(run.output.find("s  Red shot down by Player"), std::string::npos) << run.output;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    // Reads the raw bytes, newlines included; a missing file yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessRun, TheStoryAtTheEndCreditsTheKillToTheShooter) {
    const CommandOutcome run = RunCommand(std::string(CORVEX_PROGRAM) + " " + Data("duel.scn") +
                                          " -t 3 --no-save --keys " + Data("duel.keys"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Per team, then per fighter: fighters or team, shots, kills, own, crashes, losses, accuracy.
    EXPECT_NE(run.output.find("team 0                1      1     1     0       0      0    100.0%"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Red                   1      0     0     0       0      1      0.0%"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("gun kills: 1 (the first at"), std::string::npos) << run.output;
}

TEST(HeadlessRun, ASeededBattleGivesTheSameEventLogTwice) {
    std::string logs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string path = ::testing::TempDir() + "/battle-" + std::to_string(i) + ".jsonl";
        const CommandOutcome run =
            RunCommand(std::string(CORVEX_PROGRAM) + " -t 60 --autopilot --no-save --event-log " + path);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        logs[i] = ReadAll(path);
        std::filesystem::remove(path);
    }
    EXPECT_NE(logs[0].find(R"("event":"log","text":"team 1")"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(R"("class":"Pellix")"), std::string::npos) << "shots were fired";
    // The two finds above check that the log holds team lines and Pellix shots, so two nearly
    // empty logs cannot pass this equality.
    EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
