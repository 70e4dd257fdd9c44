/*
 * Reads and writes replay files. A file holds a versioned header; FROM, SEED, SLOT and WATCH FROM
 * lines; the scenario quoted after '> '; inputs in step order with JOIN blocks among them; and a
 * closing END line. Parser makes one pass over the lines, tracking the scenario block, an open
 * JOIN block and whether END was seen. Fail throws Error with the file and line at the first
 * problem. ReplayText writes the same form and seals it with a hash over all lines above END,
 * chained over END's own numbers, which Check recomputes according to the header's version.
 */
#include "ReplayFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <charconv>
#include <cstdio>

#include "KeyNames.h"
#include "base/Error.h"
#include "base/FiniteNumber.h"
#include "base/InputFile.h"
#include "base/Text.h"

namespace host {

namespace {

// ReplayText writes this header; reading accepts any entry of kHeaders.
constexpr std::string_view kHeader = "CORVEX REPLAY 3";
// Each version is read by its own rule: 1 had no proof, 2's HASH covered the lines above the END
// line but not the END line's own numbers.
constexpr std::string_view kHeaders[] = {"CORVEX REPLAY 1", "CORVEX REPLAY 2", kHeader};
// As many as a scenario's DRAWS may make.
constexpr std::uint64_t kMostDraws = 1000000000;

// Always 16 lowercase hexadecimal digits, zero-padded, which is exactly the width ParseHex
// demands.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// from_chars takes digits of either case but no "0x" prefix or sign. The length check and the end
// check together demand exactly 16 digits and nothing else.
bool ParseHex(std::string_view text, std::uint64_t& value) {
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return text.size() == 16 && ec == std::errc() && stop == text.data() + text.size();
}

// to_chars without a format gives the shortest text that reads back as the same double, such as
// 0.5 or 1. A failed conversion gives an empty string.
std::string Number(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
}

// Strips spaces, tabs and CR at both ends; a text of blanks only gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits at runs of the same blanks. The views point into text, so text must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0;;) {
        at = text.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        // min turns npos for the last word into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// The END line's numbers as its HASH covers them, after the lines above.
std::string EndNumbers(std::uint64_t steps, std::uint64_t inputs, std::uint64_t state) {
    // HASH is left out, as a hash cannot cover itself. The time comment ReplayText appends is not
    // covered either, since only these numbers are rebuilt from their values.
    return "END " + std::to_string(steps) + " INPUTS " + std::to_string(inputs) + " STATE " + Hex(state) + "\n";
}

// Decimal only, with no sign. An empty field, or a value too large for 64 bits, fails.
bool ParseCount(std::string_view text, std::uint64_t& value) {
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && stop == text.data() + text.size();
}

// Use one Parser for one text only: its members carry state from line to line and are not reset.
class Parser {
public:
    explicit Parser(std::string fileName) : fileName(std::move(fileName)) {}

    Replay Parse(std::string_view text) {
        std::size_t at = 0;
        bool inScenario = false, sawScenario = false, ended = false;
        line = 1;
        // The BOM is dropped first, so the hash Check recomputes covers the text from the header
        // line on, as ReplayText writes it.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (text.empty()) Fail("an empty file, not a replay");
        // line is incremented after every line, the last included. The --line after the loop
        // undoes this, so end-of-file messages name the last line.
        for (; at < text.size(); ++line) {
            const std::size_t lineStart = at;
            // A last line without a newline ends at text.size(). at then passes the end, and the
            // loop stops.
            const std::size_t newline = std::min(text.find('\n', at), text.size());
            const std::string_view raw = text.substr(at, newline - at);
            at = newline + 1;
            if (line == 1) {
                // Trim lets trailing spaces or a CR follow the header. The header's index in
                // kHeaders plus 1 is the version, 1 to 3.
                const auto known = std::find(std::begin(kHeaders), std::end(kHeaders), Trim(raw));
                if (known == std::end(kHeaders)) Fail("not a replay: its first line must be '" + std::string(kHeader) + "'");
                version = static_cast<int>(known - std::begin(kHeaders)) + 1;
                continue;
            }
            // Lines starting with '>' after a JOIN belong to its block. The first other line
            // closes the block and is then handled like any other line below.
            if (joining) {
                if (raw.starts_with('>')) {
                    // Records where the block begins: the first quoted line, not the JOIN line.
                    if (joining->line == 0) joining->line = line;
                    // Drops "> ", or a lone '>', which is how Quoted writes an empty line.
                    joining->block.append(raw.substr(raw.starts_with("> ") ? 2 : 1)).append("\n");
                    continue;
                }
                if (joining->block.empty()) Fail("a JOIN without its fighter's block, each line after '> '");
                joining = nullptr;
            }
            if (inScenario) {
                // Inside the scenario, '#' is not a comment: each quoted line is kept whole.
                if (Trim(raw) == "END SCENARIO") {
                    inScenario = false;
                } else if (raw.starts_with('>')) {
                    if (replay.scenarioLine == 0) replay.scenarioLine = line;
                    const std::string_view content = raw.substr(raw.starts_with("> ") ? 2 : 1);
                    replay.scenario.append(content).append("\n");
                } else {
                    Fail("a scenario line begins with '> '; END SCENARIO closes the scenario");
                }
                continue;
            }
            std::string_view content = raw;
            // Outside the scenario, '#' starts a comment, which also removes the time comments
            // ReplayText writes.
            if (const auto hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
            const std::vector<std::string_view> words = Words(content);
            if (words.empty()) continue;
            // Only blank or comment lines may come after END.
            if (ended) Fail("nothing may follow the END line");
            if (words[0] == "FROM") {
                // The name is the rest of the line after FROM, trimmed, so it may contain spaces.
                // A later FROM overwrites an earlier one.
                replay.from = std::string(Trim(Trim(content).substr(4)));
            } else if (words[0] == "SEED") {
                if (words.size() != 3 || !ParseCount(words[1], replay.seed) || !ParseCount(words[2], replay.draws))
                    Fail("expected SEED, then the seed and the draws made, both whole numbers");
                // A draw count above kMostDraws is refused even though it parses.
                if (replay.draws > kMostDraws)
                    Fail("more than " + std::to_string(kMostDraws) + " draws made, as no scenario may have");
            } else if (words[0] == "SLOT") {
                std::uint64_t slot = 0;
                // Slots must be numbered 0, 1, 2 and so on in order: the number must equal the
                // count already read. The name is a single word.
                if (words.size() != 3 || !ParseCount(words[1], slot) || slot != replay.slots.size())
                    Fail("expected SLOT, the next slot's number (" + std::to_string(replay.slots.size()) +
                         ") and its fighter's name");
                if (!replay.inputs.empty()) Fail("a SLOT after the inputs: the slots come before");
                replay.slots.emplace_back(words[2]);
            } else if (words[0] == "WATCH") {
                if (words.size() != 3 || words[1] != "FROM" || !ParseCount(words[2], replay.watchFrom))
                    Fail("expected WATCH FROM and a step");
                // Kept only so that a later END ending before the watched step can name this line.
                watchLine = line;
            } else if (words[0] == "SCENARIO") {
                if (sawScenario) Fail("a second SCENARIO: a replay starts from one");
                if (words.size() != 1) Fail("SCENARIO stands alone on its line; the scenario follows");
                inScenario = sawScenario = true;
            } else if (words[0] == "END") {
                if (words.size() < 2 || !ParseCount(words[1], replay.steps))
                    Fail("expected END and the number of steps the replay lasts");
                // ReplayText ends the END line with a newline, so a missing one means the file was
                // cut.
                if (newline == text.size()) Fail("the file ends inside its END line: it is cut short");
                // The text passed runs from the header through the line before END.
                if (version > 1) Check(words, text.substr(0, lineStart));
                else if (words.size() != 2) Fail("expected END and the number of steps the replay lasts");
                replay.endLine = line;
                // Every input must reach only steps below END's count. With END 100, an input
                // reaching step 100 is refused, while step 99 is accepted.
                if (latestLine > 0 && latestStep >= replay.steps)
                    Fail("the replay ends after " + std::to_string(replay.steps) + " steps, but line " +
                         std::to_string(latestLine) + " has inputs for step " + std::to_string(latestStep));
                // watchFrom may equal steps.
                if (replay.watchFrom > replay.steps)
                    Fail("the replay ends after " + std::to_string(replay.steps) + " steps, before line " +
                         std::to_string(watchLine) + " would have it watched");
                ended = true;
            } else {
                Input(words);
            }
        }
        --line;
        // A JOIN on the last line with no quoted line after it is caught here, because no later
        // line closes it.
        if (joining && joining->block.empty()) Fail("a JOIN without its fighter's block, each line after '> '");
        if (inScenario) Fail("the scenario has no END SCENARIO");
        if (!sawScenario) Fail("no SCENARIO: a replay holds the scenario it starts from");
        if (!ended) Fail("no END line: the replay is cut short");
        // replay is moved out, so the Parser is spent after one Parse.
        return std::move(replay);
    }

private:
    // Uses the line member, so it names the line being read, or the last line after the loop.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw Error(ShownFileName(fileName) + ":" + std::to_string(line) + ": " + problem);
    }

    // The END line's proof that nothing above it was lost or changed.
    void Check(const std::vector<std::string_view>& words, std::string_view above) {
        std::uint64_t inputs = 0, hash = 0;
        // END lines of version 2 and 3 have eight words: END, the steps, INPUTS, the count, HASH,
        // the hash, STATE and the state.
        if (words.size() != 8 || words[2] != "INPUTS" || !ParseCount(words[3], inputs) || words[4] != "HASH" ||
            !ParseHex(words[5], hash) || words[6] != "STATE" || !ParseHex(words[7], replay.endState))
            Fail("expected END, the steps, then INPUTS and their count, HASH and STATE, each 16 hexadecimal digits");
        // The count covers input lines only; JOIN lines are not counted.
        if (inputs != replay.inputs.size())
            Fail("the END line counts " + std::to_string(inputs) + " inputs, but the file has " +
                 std::to_string(replay.inputs.size()) + ": it is damaged");
        const std::uint64_t aboveHash = ContentHash(above);
        // Version 2 hashed only the lines above. Version 3 continues the same hash over the END
        // numbers, so changing the steps, the count or the state also breaks the match.
        if (version == 2 ? hash != aboveHash
                         : hash != ContentHash(EndNumbers(replay.steps, inputs, replay.endState), aboveHash))
            Fail(version == 2 ? "the lines above do not match the END line's HASH: the file is damaged or was changed"
                              : "the END line and the lines above do not match its HASH: the file is damaged or was changed");
        // Only a checked END line makes the end state known; a version 1 file leaves endStateKnown
        // as it is.
        replay.endStateKnown = true;
    }

    void Input(const std::vector<std::string_view>& words) {
        ReplayInput input;
        const std::string_view steps = words[0];
        // A range is FIRST..LAST, such as 100..200. Without "..", substr(0, npos) is the whole
        // word and the input covers one step.
        const std::size_t dots = steps.find("..");
        const bool range = dots != std::string_view::npos;
        if (!ParseCount(steps.substr(0, dots), input.step) ||
            (range && !ParseCount(steps.substr(dots + 2), input.lastStep)))
            Fail("unknown line " + Quote(steps) +
                 " (expected FROM, SEED, SCENARIO, END or an input: a step, or FIRST..LAST, then KEY or a flight control)");
        if (!range) input.lastStep = input.step;
        if (input.lastStep < input.step) Fail("the steps " + Shown(steps) + " run backwards");
        // Order is checked by first step only. Equal first steps are allowed, and a range may
        // still be running when the next line starts.
        if (input.step < lastStepSeen)
            Fail("step " + std::to_string(input.step) + " comes after step " + std::to_string(lastStepSeen) +
                 ": inputs go in step order");
        lastStepSeen = input.step;
        std::vector<std::string_view> rest(words.begin(), words.end());
        std::uint64_t slot = 0;
        const std::size_t slots = replay.slots.size() + replay.joins.size();
        // A second word of S followed by digits, such as S2, picks a slot; a lone S does not. The
        // slot count includes the SLOT lines and the joins so far.
        if (rest.size() >= 2 && rest[1].size() > 1 && rest[1][0] == 'S' && ParseCount(rest[1].substr(1), slot)) {
            rest.erase(rest.begin() + 1);
            // Exactly "STEP Sn JOIN" starts a join. It is taken before the range check, because a
            // join claims the slot just past the current count.
            if (rest.size() == 2 && rest[1] == "JOIN") return Join(input, slot, range);
            if (slot >= slots)
                Fail("slot " + std::to_string(slot) + " has no SLOT line (" + std::to_string(slots) + " slots)");
            input.slot = static_cast<int>(slot);
        }
        // Without a slot word, input.slot keeps the value ReplayInput gives it.
        InputOf(rest, input, range);
    }

    void Join(const ReplayInput& input, std::uint64_t slot, bool range) {
        if (range) Fail("a player joins at one step, not over a range");
        const std::size_t next = replay.slots.size() + replay.joins.size();
        // Joins extend the slot list. With two SLOT lines and one earlier join, the next JOIN must
        // be S3.
        if (slot != next) Fail("a JOIN takes the next slot, " + std::to_string(next) + ", not " + std::to_string(slot));
        replay.joins.push_back({input.step, static_cast<int>(slot), {}, 0});
        // joining points into replay.joins. It is cleared at the first line not starting with '>',
        // before any later JOIN can push_back and move the vector's elements.
        joining = &replay.joins.back();
        // Joins count towards the last step that is checked against END.
        if (latestLine == 0 || input.step > latestStep) {
            latestStep = input.step;
            latestLine = line;
        }
    }

    void InputOf(const std::vector<std::string_view>& words, ReplayInput& input, bool range) {
        const std::string_view steps = words[0];
        if (words.size() < 2) Fail("step " + Shown(steps) + " has no input");
        if (words[1] == "VIEW") {
            if (range) Fail("the camera changes at one step, not over " + Shown(steps));
            input.isKey = false;
            input.isView = true;
            // A VIEW line takes the mode, a distance above 0 and an optional one-word target, such
            // as "120 VIEW external 500 PLAYER".
            if ((words.size() != 4 && words.size() != 5) || (words[2] != "cockpit" && words[2] != "external") ||
                ParseFiniteNumber(words[3], input.view.distance) != NumberProblem::None || !(input.view.distance > 0))
                Fail("expected VIEW, cockpit or external, a distance above 0 and the target's name if any");
            // 0 is cockpit and 1 is external, which is how ReplayText writes them back.
            input.view.mode = words[2] == "external" ? 1 : 0;
            if (words.size() == 5) input.view.target = std::string(words[4]);
        } else if (words[1] == "KEY") {
            if (range) Fail("a key is pressed or released at one step, not over " + Shown(steps));
            if (words.size() != 4 || (words[3] != "down" && words[3] != "up"))
                Fail("expected KEY, the key and down or up");
            // Key names and codes go through ParseKey, as in key scripts.
            if (!ParseKey(words[2], input.key)) Fail("unknown key " + Quote(words[2]));
            input.down = words[3] == "down";
        } else {
            input.isKey = false;
            const std::string name(words[1]);
            // Axis names match in any case, so PITCH and pitch both parse.
            if (!ParseFlightAxis(name.c_str(), input.command.axis))
                Fail("unknown input " + Quote(name) + " (KEY, PITCH, YAW, BANK, THROTTLE or HOVER)");
            double& level = input.command.level;
            const std::string_view text = words.size() == 3 ? words[2] : std::string_view();
            if (ParseFiniteNumber(text, level) != NumberProblem::None) Fail("expected " + name + " and a level");
            // Engines run from 0 to 1 and attitude axes from -1 to 1. THROTTLE -0.2 is refused;
            // PITCH -0.2 is accepted.
            const double low = LowestLevel(input.command.axis);
            if (level < low || level > 1)
                Fail("the level " + Shown(text) + " lies outside " + Number(low) + " to 1");
            // Two levels of one control at once: which would hold?
            Held& held = heldUntil[{input.slot, static_cast<int>(input.command.axis)}];
            if (held.line > 0 && input.step <= held.lastStep)
                Fail("steps " + Shown(steps) + " overlap line " + std::to_string(held.line) + "'s " + name +
                     ", which holds to step " + std::to_string(held.lastStep));
            held = {input.lastStep, line};
        }
        replay.inputs.push_back(input);
        // A range counts by its last step for the END check.
        if (latestLine == 0 || input.lastStep > latestStep) {
            latestStep = input.lastStep;
            latestLine = line;
        }
    }

    struct Held {
        std::uint64_t lastStep = 0;
        int line = 0;
    };

    std::string fileName;
    Replay replay;
    int version = 0;  // of the file's first line
    int line = 0;
    std::uint64_t latestStep = 0;  // the last step any input reaches, and the line of that input
    int latestLine = 0;
    std::map<std::pair<int, int>, Held> heldUntil;  // by slot and axis
    std::uint64_t lastStepSeen = 0;      // of the latest input or join, which the next may not precede
    ReplayJoin* joining = nullptr;       // whose block the lines after '> ' are
    int watchLine = 0;
};

// Empty unless the replay knows its step length. With startTime 0 and stepSeconds 1/128, step 256
// gives "  # t = 2.000 s". Parse drops it as a comment.
std::string TimeComment(const Replay& replay, std::uint64_t step) {
    if (!(replay.stepSeconds > 0)) return {};
    char text[48];
    std::snprintf(text, sizeof text, "  # t = %.3f s", replay.startTime + static_cast<double>(step) * replay.stepSeconds);
    return text;
}

// Each line of the text after "> ".
std::string Quoted(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, newline);
        out += line.empty() ? ">\n" : "> " + std::string(line) + "\n";
        text.remove_prefix(std::min(newline + 1, text.size()));
    }
    return out;
}

}  // namespace

// Writes the lines in the order Parse demands: slots before inputs, and joins placed among the
// inputs by step.
std::string ReplayText(const Replay& replay) {
    std::string out(kHeader);
    out += "\n# A game to replay (corvex --replay FILE): the scenario it starts from, then every input the\n"
           "# host handed on, by step (one step lasts the scenario's STEP, 1/128 s unless it says otherwise).\n";
    // FROM is written only when set, and WATCH FROM only when above 0; SEED is always written.
    if (!replay.from.empty()) out += "FROM " + replay.from + "\n";
    out += "SEED " + std::to_string(replay.seed) + " " + std::to_string(replay.draws) + "\n";
    if (replay.watchFrom > 0)
        out += "WATCH FROM " + std::to_string(replay.watchFrom) + TimeComment(replay, replay.watchFrom) + "\n";
    for (std::size_t slot = 0; slot < replay.slots.size(); ++slot)
        out += "SLOT " + std::to_string(slot) + " " + replay.slots[slot] + "\n";
    out += "SCENARIO\n" + Quoted(replay.scenario) + "END SCENARIO\n";
    std::size_t join = 0;
    // Writes every join not yet written whose step is at most the given step. join persists across
    // calls, so each join is written once.
    auto joinsBefore = [&](std::uint64_t step) {
        for (; join < replay.joins.size() && replay.joins[join].step <= step; ++join) {
            const ReplayJoin& j = replay.joins[join];
            out += std::to_string(j.step) + " S" + std::to_string(j.slot) + " JOIN" + TimeComment(replay, j.step) + "\n";
            out += Quoted(j.block);
        }
    };
    for (const ReplayInput& input : replay.inputs) {
        // A join at the same step as an input is written before that input.
        joinsBefore(input.step);
        out += std::to_string(input.step);
        if (input.lastStep != input.step) out += ".." + std::to_string(input.lastStep);
        if (input.slot >= 0) out += " S" + std::to_string(input.slot);
        if (input.isView) {
            out += std::string(" VIEW ") + (input.view.mode == 0 ? "cockpit " : "external ") + Number(input.view.distance);
            if (!input.view.target.empty()) out += " " + input.view.target;
        } else if (input.isKey) {
            const std::string_view name = KeyName(input.key);
            char code[8];
            // A key without a name is written as a code such as 0x39, which ParseKey accepts back.
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(input.key));
            out += " KEY " + (name.empty() ? std::string(code) : std::string(name)) + (input.down ? " down" : " up");
        } else {
            std::string axis = FlightAxisName(input.command.axis);
            // Written in upper case; ParseFlightAxis reads it in any case.
            for (char& c : axis) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out += " " + axis + " " + Number(input.command.level);
        }
        out += TimeComment(replay, input.step) + "\n";
    }
    // UINT64_MAX writes the joins after the last input, or all joins when there are no inputs.
    joinsBefore(UINT64_MAX);
    // The same chain Check uses for version 3: the hash over everything written so far, continued
    // over the END numbers.
    const std::uint64_t hash =
        ContentHash(EndNumbers(replay.steps, replay.inputs.size(), replay.endState), ContentHash(out));
    out += "END " + std::to_string(replay.steps) + " INPUTS " + std::to_string(replay.inputs.size()) + " HASH " +
           Hex(hash) + " STATE " + Hex(replay.endState) + TimeComment(replay, replay.steps) + "\n";
    return out;
}

// Passing an earlier result as hash continues it. Hashing A, and then B starting from A's hash,
// equals hashing A followed by B.
std::uint64_t ContentHash(std::string_view text, std::uint64_t hash) {
    // FNV-1a: enough to tell a damaged file, not meant against forgery.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

// A fresh Parser for each call, since its state is not reset.
Replay ParseReplay(std::string_view text, const std::string& fileName) { return Parser(fileName).Parse(text); }

Replay ReadReplay(const std::filesystem::path& file) {
    // Messages name the file by its path as given.
    return ParseReplay(ReadInputFile(file, "a replay"), file.string());
}

}  // namespace host
