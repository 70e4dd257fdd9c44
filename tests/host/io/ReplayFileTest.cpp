// Replay files: what they hold reads back exactly, and a damaged one says where and what.
#include <gtest/gtest.h>

#include "KeyCodes.h"
#include "base/Error.h"
#include "io/ReplayFile.h"

namespace {

// Holds a blank line and a comment, which must come back byte for byte.
const std::string kScenario = "ENVIRONMENT\n  SEED 7\nEND\n\n# a comment, kept\nVESSEL A:Corvex\nEND\n";

std::string Valid(const std::string& inputs, const std::string& end = "END 100\n") {
    return "CORVEX REPLAY 1\nFROM duel.scn\nSEED 7 3\nSCENARIO\n> ENVIRONMENT\n>   SEED 7\n> END\nEND SCENARIO\n" +
           inputs + end;
}

// What reading the text as a replay named "r" refuses it with, or "no error".
std::string ParseProblem(const std::string& text) {
    try {
        // The name "r" is the file that messages begin with.
        host::ParseReplay(text, "r");
    } catch (const host::Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    host::Replay replay;
    replay.from = "data/scenarios/skirmish.scn";
    replay.seed = 20060425;
    replay.draws = 12;
    replay.scenario = kScenario;
    host::ReplayInput key;
    // A single-step input has step equal to lastStep.
    key.step = key.lastStep = 96;
    key.key = OAPI_KEY_SPACE;
    host::ReplayInput odd = key;
    odd.key = 0xC8;  // a code without a name
    odd.down = false;
    host::ReplayInput pitch;
    pitch.step = 100;
    pitch.lastStep = 250;
    pitch.isKey = false;
    // Pitch is held at -1 from step 100 through step 250, both ends included.
    pitch.command = {host::FlightAxis::Pitch, -1};
    host::ReplayInput throttle = pitch;
    throttle.step = throttle.lastStep = 251;
    throttle.command = {host::FlightAxis::Throttle, 0.1 + 0.2};  // needs every digit
    host::ReplayInput hover = pitch;
    hover.step = hover.lastStep = 252;
    hover.command = {host::FlightAxis::Hover, 0.75};
    host::ReplayInput view;
    view.step = view.lastStep = 252;
    view.isKey = false;
    view.isView = true;
    view.view = {"Red-1", 1, 0.85 * 0.85};  // as the mouse wheel leaves it
    host::ReplayInput noTarget = view;
    // An empty target with mode 0 writes a cockpit view at distance 1 with no target name.
    noTarget.view = {"", 0, 1};
    replay.inputs = {key, odd, pitch, throttle, hover, view, noTarget};
    replay.steps = 7680;
    replay.watchFrom = 64;
    // The step length feeds only the "# t =" comments: 100 steps at 1/128 s is 0.78125, written
    // 0.781.
    replay.stepSeconds = 1.0 / 128;

    const std::string text = host::ReplayText(replay);
    const host::Replay back = host::ParseReplay(text, "game.replay");
    EXPECT_EQ(back.from, replay.from);
    EXPECT_EQ(back.seed, replay.seed);
    EXPECT_EQ(back.draws, replay.draws);
    EXPECT_EQ(back.scenario, kScenario);
    EXPECT_EQ(back.steps, replay.steps);
    EXPECT_EQ(back.watchFrom, replay.watchFrom);
    ASSERT_EQ(back.inputs.size(), replay.inputs.size());
    for (std::size_t i = 0; i < back.inputs.size(); ++i) {
        const host::ReplayInput &a = back.inputs[i], &b = replay.inputs[i];
        EXPECT_EQ(a.step, b.step);
        EXPECT_EQ(a.lastStep, b.lastStep);
        EXPECT_EQ(a.isKey, b.isKey);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.down, b.down);
        EXPECT_EQ(a.command.axis, b.command.axis);
        EXPECT_EQ(a.command.level, b.command.level);
        EXPECT_EQ(a.isView, b.isView);
        EXPECT_EQ(a.view.target, b.view.target);
        EXPECT_EQ(a.view.mode, b.view.mode);
        EXPECT_EQ(a.view.distance, b.view.distance);
    }
    // The scenario's lines stand in the file as they are, so its messages can name them.
    EXPECT_EQ(text.substr(0, text.find('\n')), "CORVEX REPLAY 3");
    EXPECT_NE(text.find("\n100..250 PITCH -1  # t = 0.781 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n96 KEY 0xC8 up"), std::string::npos) << text;
    // 0.85 × 0.85 is written with every digit the double needs to read back exactly.
    EXPECT_NE(text.find("\n252 VIEW external 0.7224999999999999 Red-1  #"), std::string::npos) << text;
    EXPECT_NE(text.find("\n252 VIEW cockpit 1  #"), std::string::npos) << text;
    EXPECT_NE(text.find("\nWATCH FROM 64  # t = 0.500 s\n"), std::string::npos) << text;
    // scenarioLine is the file line of the scenario's first line.
    EXPECT_EQ(back.scenarioLine, 8);
    // Parsing leaves stepSeconds unknown, so writing back matches writing the original with
    // stepSeconds 0.
    EXPECT_EQ(host::ReplayText(back), host::ReplayText([&] {
                  host::Replay same = replay;
                  same.stepSeconds = 0;
                  return same;
              }()));
}

TEST(ReplayFile, DamageIsReportedWithFileAndLine) {
    // Some cases show the rules: a range's last step counts, so 20..40 and step 40 overlap; a
    // WATCH past the end is named at the END line; 2^64 - 1 draws is refused as too many, not
    // wrapped; a 20-digit step is an unknown line.
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "r:1: an empty file"},
        {"CORVEX SAVE 1\n", "r:1: not a replay"},
        {Valid("", ""), "r:8: no END line"},
        {"CORVEX REPLAY 1\nEND 5\n", "r:2: no SCENARIO"},
        {"CORVEX REPLAY 1\nSCENARIO\n> ENVIRONMENT\n", "r:3: the scenario has no END SCENARIO"},
        {"CORVEX REPLAY 1\nSCENARIO\nENVIRONMENT\n", "r:3: a scenario line begins with '> '"},
        {Valid("SCENARIO\n"), "r:9: a second SCENARIO"},
        {Valid("", "END\n"), "r:9: expected END and the number of steps"},
        {Valid("", "END 100\n5 KEY Q down\n"), "r:10: nothing may follow the END line"},
        {Valid("SEED 7\n"), "r:9: expected SEED, then the seed and the draws"},
        {Valid("5 KEY Spacebar down\n"), "r:9: unknown key 'Spacebar'"},
        {Valid("5 KEY Q pressed\n"), "r:9: expected KEY, the key and down or up"},
        {Valid("5..9 KEY Q down\n"), "r:9: a key is pressed or released at one step, not over 5..9"},
        {Valid("9..5 PITCH 1\n"), "r:9: the steps 9..5 run backwards"},
        {Valid("5 ROLL 1\n"), "r:9: unknown input 'ROLL'"},
        {Valid("WATCH 5\n"), "r:9: expected WATCH FROM and a step"},
        {Valid("WATCH FROM 500\n"), "r:10: the replay ends after 100 steps, before line 9 would have it watched"},
        {Valid("5 PITCH\n"), "r:9: expected PITCH and a level"},
        {Valid("5 VIEW outside 1\n"), "r:9: expected VIEW, cockpit or external, a distance above 0"},
        {Valid("5 VIEW cockpit 0\n"), "r:9: expected VIEW, cockpit or external, a distance above 0"},
        {Valid("5 VIEW cockpit inf Red-1\n"), "r:9: expected VIEW, cockpit or external, a distance above 0"},
        {Valid("5 VIEW cockpit 1 Red 1\n"), "r:9: expected VIEW, cockpit or external, a distance above 0"},
        {Valid("5..9 VIEW cockpit 1\n"), "r:9: the camera changes at one step, not over 5..9"},
        {Valid("5 PITCH nan\n"), "r:9: expected PITCH and a level"},
        {Valid("5 YAW 1.5\n"), "r:9: the level 1.5 lies outside -1 to 1"},
        {Valid("5 THROTTLE -0.1\n"), "r:9: the level -0.1 lies outside 0 to 1"},
        {Valid("5 HOVER -0.5\n"), "r:9: the level -0.5 lies outside 0 to 1"},
        {Valid("5 KEY Q down\n4 KEY Q up\n"), "r:10: step 4 comes after step 5"},
        {Valid("-5 KEY Q down\n"), "r:9: unknown line '-5'"},
        {Valid("TEAM 3\n"), "r:9: unknown line 'TEAM'"},
        {Valid("5\n"), "r:9: step 5 has no input"},
        {Valid("20..100 BANK 1\n"), "r:10: the replay ends after 100 steps, but line 9 has inputs for step 100"},
        // An input past the end is found wherever it stands, not only last.
        {Valid("20..100 BANK 1\n30 KEY Q down\n"), "r:11: the replay ends after 100 steps, but line 9 has inputs"},
        {Valid("20..40 BANK 1\n30..50 BANK -1\n"), "r:10: steps 30..50 overlap line 9's BANK, which holds to step 40"},
        {Valid("20..40 BANK 1\n40 BANK 0\n"), "r:10: steps 40 overlap line 9's BANK"},
        {Valid("SEED 7 18446744073709551615\n"), "r:9: more than 1000000000 draws made"},
        {Valid("", "END 100"), "r:9: the file ends inside its END line"},
        {Valid("5 KEY " + std::string(1 << 20, 'x') + " down\n"),
         "r:9: unknown key 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        {Valid("99999999999999999999 KEY Q down\n"), "r:9: unknown line"},
    };
    // Each case needs only the head of its message, since the check is a starts-with test.
    for (const auto& c : cases) {
        const std::string message = ParseProblem(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\ngave: " << message;
    }
}

// A replay written today proves itself: its END line counts the inputs and hashes every byte above
// it, so a file cut, with a line lost or a byte changed, is refused where it shows.
TEST(ReplayFile, ADamagedReplayIsRefusedAtItsEndLine) {
    host::Replay replay;
    replay.scenario = kScenario;
    host::ReplayInput key;
    key.step = key.lastStep = 96;
    key.key = OAPI_KEY_SPACE;
    host::ReplayInput release = key;
    release.step = release.lastStep = 2000;
    release.down = false;
    replay.inputs = {key, release};
    replay.steps = 2560;
    // The state reads back as 16 hex digits after STATE.
    replay.endState = 0x0123456789abcdefull;
    const std::string text = host::ReplayText(replay);
    const host::Replay back = host::ParseReplay(text, "r");
    EXPECT_TRUE(back.endStateKnown);
    EXPECT_EQ(back.endState, replay.endState);
    EXPECT_EQ(back.endLine, 16);

    // rfind finds the last "END ", the END line, not the scenario's END.
    const std::size_t end = text.rfind("END ");
    // Only the first match is replaced.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // Cutting at end + 9 keeps "END 2560" and the space after it, so the line holds steps but no
    // INPUTS.
    const struct {
        std::string text, message;
    } cases[] = {
        {text.substr(0, end + 7), "r:16: the file ends inside its END line"},  // "END 256"
        {text.substr(0, end + 9) + "\n", "r:16: expected END, the steps, then INPUTS"},
        {replaced("2000 KEY Space up\n", ""), "r:15: the END line counts 2 inputs, but the file has 1"},
        {replaced("96 KEY Space down", "97 KEY Space down"), "r:16: the END line and the lines above do not match its HASH"},
        {replaced("A:Corvex", "B:Corvex"), "r:16: the END line and the lines above do not match its HASH"},
        // The END line's own numbers are covered too: a resume would go on from the wrong step.
        {replaced("END 2560", "END 2561"), "r:16: the END line and the lines above do not match its HASH"},
        {replaced("STATE 0123456789abcdef", "STATE 0123456789abcdee"), "r:16: the END line and the lines above"},
    };
    for (const auto& c : cases) {
        const std::string message = ParseProblem(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\ngave: " << message;
    }
}

// Written by the game before the END line's numbers were hashed: read as it was, its HASH over the
// lines above alone.
TEST(ReplayFile, AVersion2ReplayIsReadByItsOwnRule) {
    const std::string above = "CORVEX REPLAY 2\nFROM duel.scn\nSEED 7 3\nSCENARIO\n> VESSEL A:Corvex\n> END\nEND SCENARIO\n"
                              "96 KEY Space down\n";
    const std::string written = above + "END 100 INPUTS 1 HASH 00b33f0a085c07e4 STATE 00000000000000ff\n";
    const host::Replay replay = host::ParseReplay(written, "r");
    EXPECT_EQ(replay.steps, 100u);
    EXPECT_TRUE(replay.endStateKnown);
    EXPECT_EQ(replay.endState, 0xffu);
    std::string changed = written;
    changed.replace(changed.find("Space"), 5, "Q");
    EXPECT_EQ(ParseProblem(changed).rfind("r:9: the lines above do not match the END line's HASH", 0), 0u);
}

TEST(ReplayFile, AByteOrderMarkIsSkipped) {
    const host::Replay replay = host::ParseReplay("\xEF\xBB\xBF" + Valid("3 KEY Q down\n"), "r");
    EXPECT_EQ(replay.inputs.size(), 1u);
}

TEST(ReplayFile, CommentsBlankLinesAndOtherLineEndsAreRead) {
    // CRLF ends, a lone ">" scenario line, a lowercase throttle and 1e-1 are all read; 1e-1 gives
    // exactly the double 0.1.
    const host::Replay replay =
        host::ParseReplay("CORVEX REPLAY 1\r\n# made by hand\r\nSCENARIO\r\n> ENVIRONMENT\r\n>\r\n> END\r\nEND SCENARIO\r\n\r\n"
                          "  3 KEY space down   # fire\r\n4 throttle 1e-1\r\nEND 10\r\n",
                          "r");
    ASSERT_EQ(replay.inputs.size(), 2u);
    EXPECT_EQ(replay.inputs[0].key, static_cast<DWORD>(OAPI_KEY_SPACE));
    EXPECT_EQ(replay.inputs[1].command.level, 0.1);
    EXPECT_EQ(replay.scenarioLine, 4);
    EXPECT_EQ(replay.steps, 10u);
}

}  // namespace

namespace {

// A networked game's recording names each player's fighter by slot and keeps each input's slot; one
// player's flight control may hold while another's changes.
TEST(ReplayFile, SlotsOfANetworkedGameReadBackAndAreChecked) {
    const std::string slots = "SLOT 0 Player\nSLOT 1 Bob\n";
    const host::Replay replay = host::ParseReplay(
        Valid("3 S1 KEY Space down\n4 S0 PITCH 1\n4 S1 PITCH -1\n5 KEY N down\n").insert(39, slots), "r");
    EXPECT_EQ(replay.slots, (std::vector<std::string>{"Player", "Bob"}));
    ASSERT_EQ(replay.inputs.size(), 4u);
    EXPECT_EQ(replay.inputs[0].slot, 1);
    EXPECT_EQ(replay.inputs[1].slot, 0);
    // An input without an S prefix has slot -1.
    EXPECT_EQ(replay.inputs[3].slot, -1);
    EXPECT_NE(host::ReplayText(replay).find("SLOT 1 Bob\n"), std::string::npos);
    // Slots 0 and 1 both hold PITCH at step 4 without an overlap, since overlap is judged per
    // slot.
    EXPECT_EQ(host::ParseReplay(host::ReplayText(replay), "r").inputs[2].slot, 1);
    // SLOT lines must count up from 0, so a first SLOT 1 is refused at its own line, 4.
    const struct {
        std::string text, message;
    } cases[] = {
        {Valid("3 S2 KEY Space down\n").insert(39, slots), "r:11: slot 2 has no SLOT line (2 slots)"},
        {Valid("").insert(39, "SLOT 1 Bob\n"), "r:4: expected SLOT, the next slot's number (0)"},
        {Valid("4 S0 PITCH 1\n4 S0 PITCH -1\n").insert(39, slots), "r:12: steps 4 overlap line 11's PITCH"},
    };
    for (const auto& c : cases) {
        const std::string message = ParseProblem(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\ngave: " << message;
    }
}

// A player who joined the game under way takes the next slot at its step, with its fighter's block.
TEST(ReplayFile, PlayersJoiningUnderWayReadBackAndAreChecked) {
    const std::string slots = "SLOT 0 Player\n";
    // A JOIN line is followed by its fighter's block as "> " lines.
    const std::string join = "5 S1 JOIN\n> VESSEL Cid:Corvex\n>   TEAM 0\n> END\n";
    const host::Replay replay =
        host::ParseReplay(Valid("3 S0 KEY Space down\n" + join + "6 S1 KEY N down\n").insert(39, slots), "r");
    ASSERT_EQ(replay.joins.size(), 1u);
    EXPECT_EQ(replay.joins[0].step, 5u);
    EXPECT_EQ(replay.joins[0].slot, 1);
    // The block is kept without its "> " prefixes.
    EXPECT_EQ(replay.joins[0].block, "VESSEL Cid:Corvex\n  TEAM 0\nEND\n");
    EXPECT_EQ(replay.joins[0].line, 12);
    ASSERT_EQ(replay.inputs.size(), 2u);
    EXPECT_EQ(replay.inputs[1].slot, 1);
    const std::string written = host::ReplayText(replay);
    EXPECT_NE(written.find("3 S0 KEY Space down\n" + join + "6 S1 KEY N down\n"), std::string::npos) << written;
    EXPECT_EQ(host::ParseReplay(written, "r").joins[0].block, replay.joins[0].block);
    // A JOIN must take slot 1 next; slot 1 may not have inputs before its JOIN; a JOIN at step 5
    // is past the end of a 5-step replay.
    const struct {
        std::string text, message;
    } cases[] = {
        {Valid("5 S2 JOIN\n> VESSEL Cid:Corvex\n> END\n").insert(39, slots), "r:10: a JOIN takes the next slot, 1, not 2"},
        {Valid("5 S1 JOIN\n6 S1 KEY N down\n").insert(39, slots), "r:11: a JOIN without its fighter's block"},
        {Valid("5 S1 JOIN\n").insert(39, slots), "r:11: a JOIN without its fighter's block"},
        {Valid("5..7 S1 JOIN\n> VESSEL Cid:Corvex\n").insert(39, slots), "r:10: a player joins at one step"},
        {Valid("5 S1 JOIN\n> VESSEL Cid:Corvex\n3 S0 KEY N down\n").insert(39, slots), "r:12: step 3 comes after step 5"},
        {Valid("4 S1 KEY N down\n" + join).insert(39, slots), "r:10: slot 1 has no SLOT line (1 slots)"},
        {Valid(join, "END 5\n").insert(39, slots), "r:14: the replay ends after 5 steps, but line 10 has inputs for step 5"},
    };
    for (const auto& c : cases) {
        const std::string message = ParseProblem(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\ngave: " << message;
    }
}

}  // namespace
