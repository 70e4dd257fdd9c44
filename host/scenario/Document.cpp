/*
 * Turns a scenario file's text into a Document in two passes. SplitLines numbers the lines and
 * rejects binary or overlong ones, then Parser walks them with a single cursor and hands each
 * top-level keyword to a reader that consumes its block up to END. Every failure throws Error
 * through Fail, prefixed by Where with file and line, so the first problem stops the parse.
 * ENVIRONMENT, MISSION and FOCUS may each appear once, with the first one's line kept so a repeat
 * can name it.
 */
#include "Document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "Numbers.h"
#include "base/Error.h"
#include "base/InputFile.h"
#include "base/Text.h"

namespace host::scenario {

namespace {

// Being noreturn lets NextInBlock end on a call to it without a return statement.
[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& problem) {
    throw Error(Where(fileName, line) + ": " + problem);
}

// Splits the content into lines, rejecting what no text editor would write.
std::vector<Line> SplitLines(std::string_view content, const std::string& fileName) {
    // A UTF-8 byte order mark at the very start is dropped, so the first line's keyword reads as
    // written.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::vector<Line> lines;
    int number = 0;
    while (!content.empty()) {
        ++number;
        // Each pass takes text up to the next newline, or the rest for a last line without one;
        // content ending in a newline yields no empty extra line, since the loop stops once
        // nothing is left.
        const std::size_t end = content.find('\n');
        std::string_view raw = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // The limit counts a trailing carriage return, as it is removed only after this check.
        if (raw.size() > kMaxLineLength)
            Fail(fileName, number, "line is longer than " + std::to_string(kMaxLineLength) + " characters");
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto c = static_cast<unsigned char>(raw[i]);
            // Control bytes other than tab, and DEL, are refused, a carriage return inside the
            // line included; bytes from 0x80 up pass, so UTF-8 text is accepted. The column is
            // 1-based: a NUL as the third byte reports column 3.
            if ((c < 0x20 && c != '\t') || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", c);
                Fail(fileName, number, "binary data (byte " + std::string(hex) + " in column " + std::to_string(i + 1) +
                                           "): not a scenario text file");
            }
        }
        // Stored trimmed, so keyword matches and the END test see no surrounding blanks.
        lines.push_back({number, std::string(Trim(raw))});
    }
    return lines;
}

// Blank lines and lines starting with # are passed over wherever lines are read, inside blocks
// too.
bool Skipped(const Line& line) { return line.text.empty() || line.text[0] == '#'; }

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find_first_of(" \t")); }

std::string_view AfterFirstWord(std::string_view text) {
    const std::size_t gap = text.find_first_of(" \t");
    // Empty for a one-word line; otherwise the remainder trimmed, so "FOCUS   Alpha " gives
    // "Alpha".
    return gap == std::string_view::npos ? std::string_view() : Trim(text.substr(gap));
}

class Parser {
public:
    // Run and every block reader share the cursor next, so lines a block reader consumes are never
    // seen again by Run.
    Parser(std::vector<Line> lines, const std::string& fileName) : lines(std::move(lines)) { doc.fileName = fileName; }

    Document Run() {
        while (next < lines.size()) {
            const Line& line = lines[next++];
            if (Skipped(line)) continue;
            const std::string_view key = FirstWord(line.text);
            // ENVIRONMENT and MISSION match only as bare words; with anything after them the line
            // falls through to the unknown-line error.
            if (key == "ENVIRONMENT" && AfterFirstWord(line.text).empty())
                ReadEnvironment(line);
            else if (key == "FOCUS")
                ReadFocus(line);
            else if (key == "VESSEL")
                ReadVessel(line);
            else if (key == "MISSION" && AfterFirstWord(line.text).empty())
                ReadMission(line);
            else
                Fail(doc.fileName, line.number,
                     "unknown line " + Quote(line.text) + " (expected ENVIRONMENT, FOCUS, MISSION or VESSEL)");
        }
        // Moving doc out leaves the parser spent: it serves one Run.
        return std::move(doc);
    }

private:
    void ReadEnvironment(const Line& header) {
        // Line numbers start at 1, so 0 in environmentLine means no block seen yet.
        if (environmentLine) Fail(doc.fileName, header.number, "second ENVIRONMENT (the first is on line " +
                                                                    std::to_string(environmentLine) + ")");
        environmentLine = header.number;
        // Each key's line, 0 until given. words[0] always exists, because NextInBlock returns only
        // trimmed lines that are neither blank nor comments.
        int seen[4] = {};  // line of TIME, STEP, SEED, DRAWS
        static const char* const keys[4] = {"TIME", "STEP", "SEED", "DRAWS"};
        Environment& env = doc.environment;
        while (const Line* line = NextInBlock(header, "ENVIRONMENT")) {
            const auto words = SplitWords(line->text);
            int k = 0;
            while (k < 4 && words[0] != keys[k]) ++k;
            if (k == 4) Fail(doc.fileName, line->number, "unknown environment line " + Quote(line->text) +
                                                              " (expected TIME, STEP, SEED or DRAWS)");
            if (seen[k]) Fail(doc.fileName, line->number, std::string(keys[k]) + " given twice (first on line " +
                                                               std::to_string(seen[k]) + ")");
            seen[k] = line->number;
            if (words.size() != 2) Fail(doc.fileName, line->number, std::string(keys[k]) + " expects one value");
            switch (k) {
                // Keys left out keep the Environment defaults. Bounds are TIME 0 to 1e10 s, STEP
                // 1e-4 to 0.1 s and DRAWS at most 1000000000; SEED takes any 64-bit value.
                case 0: env.time = Number(*line, words[1], "TIME", 0, 1e10, "s"); break;
                case 1: env.step = Number(*line, words[1], "STEP", 1e-4, 0.1, "s"); break;
                case 2: env.seed = Unsigned(*line, words[1], "SEED", UINT64_MAX); break;
                case 3: env.draws = Unsigned(*line, words[1], "DRAWS", 1000000000); break;
            }
        }
    }

    void ReadMission(const Line& header) {
        if (doc.missionLine) Fail(doc.fileName, header.number, "second MISSION (the first is on line " +
                                                                    std::to_string(doc.missionLine) + ")");
        // Lines up to END are kept as they are for the mission layer; only VESSEL and ENVIRONMENT
        // are refused, since either one there means the END was left out.
        doc.missionLine = header.number;
        while (const Line* line = NextInBlock(header, "MISSION")) {
            const std::string_view key = FirstWord(line->text);
            if (key == "VESSEL" || key == "ENVIRONMENT")
                Fail(doc.fileName, line->number, std::string(key) + " inside the MISSION section: its END is missing");
            doc.mission.push_back(*line);
        }
    }

    void ReadFocus(const Line& line) {
        if (doc.focusLine) Fail(doc.fileName, line.number, "second FOCUS (the first is on line " +
                                                                std::to_string(doc.focusLine) + ")");
        // Everything after FOCUS, inner blanks included; only stored here and matched against
        // vessels when the scenario loads.
        const std::string_view name = AfterFirstWord(line.text);
        if (name.empty()) Fail(doc.fileName, line.number, "FOCUS expects a vessel name");
        doc.focus = name;
        doc.focusLine = line.number;
    }

    void ReadVessel(const Line& header) {
        const std::string_view spec = AfterFirstWord(header.text);
        // The split is at the last colon, so "VESSEL Alpha:One:Craft" names "Alpha:One" of class
        // "Craft": names may hold colons, class names may not.
        const std::size_t colon = spec.rfind(':');
        if (colon == std::string_view::npos)
            Fail(doc.fileName, header.number, "VESSEL expects <name>:<class>, got " + Quote(header.text));
        VesselBlock block;
        block.name = Trim(spec.substr(0, colon));
        block.className = Trim(spec.substr(colon + 1));
        block.line = header.number;
        if (block.name.empty()) Fail(doc.fileName, header.number, "VESSEL has no name before ':'");
        if (block.className.empty()) Fail(doc.fileName, header.number, "VESSEL " + Shown(block.name) + " has no class after ':'");
        // Checked before the block is read, so the 10000th vessel is accepted and the header of
        // the 10001st fails.
        if (doc.vessels.size() == kMaxVessels)
            Fail(doc.fileName, header.number, "more than " + std::to_string(kMaxVessels) + " vessels");
        while (const Line* line = NextInBlock(header, "vessel " + Shown(block.name))) {
            const std::string_view key = FirstWord(line->text);
            if (key == "VESSEL" || key == "ENVIRONMENT")
                Fail(doc.fileName, line->number, key == "VESSEL" ? "VESSEL inside the block of vessel " + Shown(block.name) +
                                                                        " (line " + std::to_string(header.number) +
                                                                        "): its END is missing"
                                                                  : "ENVIRONMENT inside the block of vessel " +
                                                                        Shown(block.name) + ": its END is missing");
            block.lines.push_back(*line);
        }
        doc.vessels.push_back(std::move(block));
    }

    // The block's next line that counts, or null at its END.
    const Line* NextInBlock(const Line& header, const std::string& what) {
        // Only END closes a block; running out of lines first fails at the block's header.
        while (next < lines.size()) {
            const Line& line = lines[next++];
            if (Skipped(line)) continue;
            if (line.text == "END") return nullptr;
            return &line;
        }
        Fail(doc.fileName, header.number, "the block of " + what + " has no END");
    }

    double Number(const Line& line, std::string_view word, const char* key, double low, double high, const char* unit) {
        double value = 0;
        if (!ParseNumber(word, value)) Fail(doc.fileName, line.number, std::string(key) + " expects a number, got " + Quote(word));
        // Both ends are inclusive; unit only decorates the message.
        if (value < low || value > high)
            Fail(doc.fileName, line.number, std::string(key) + " " + Shown(word) + " is out of range [" +
                                                FormatForPeople(low) + ", " + FormatForPeople(high) + "] " + unit);
        return value;
    }

    std::uint64_t Unsigned(const Line& line, std::string_view word, const char* key, std::uint64_t high) {
        std::uint64_t value = 0;
        // One message covers a malformed word and one above high, such as DRAWS 2000000000.
        if (!ParseUnsigned(word, value) || value > high)
            Fail(doc.fileName, line.number, std::string(key) + " expects a whole number from 0 to " +
                                                std::to_string(high) + ", got " + Quote(word));
        return value;
    }

    std::vector<Line> lines;
    std::size_t next = 0;
    int environmentLine = 0;
    Document doc;
};

}  // namespace

std::string Where(const std::string& fileName, int line) {
    const std::string shown = ShownFileName(fileName);
    // A line of 0 or less gives the file's shown name alone, for problems of the whole file such
    // as its size.
    return line > 0 ? shown + ":" + std::to_string(line) : shown;
}

Document ParseDocument(std::string_view content, const std::string& fileName) {
    // Checked before any splitting; the message shows the limit in MiB by shifting off 20 bits.
    if (content.size() > kMaxInputFileSize)
        Fail(fileName, 0, "larger than " + std::to_string(kMaxInputFileSize >> 20) + " MiB, not a scenario");
    return Parser(SplitLines(content, fileName), fileName).Run();
}

std::string ReadScenarioFile(const std::filesystem::path& path) { return ReadInputFile(path, "a scenario file"); }

}  // namespace host::scenario
