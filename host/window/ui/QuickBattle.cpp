/*
 * Rewrites a scenario's text for a quick battle. Parse splits the file into runs of text and
 * VESSEL...END blocks, noting each vessel's name, team and leader, whether it is a Corvex fighter,
 * and the FOCUS vessel. QuickBattleText marks surplus fighters dropped, working from the end, and
 * appends made-up wingmen, taking each team's first fighter in turn, until each side's count is
 * met. It then writes the blocks back in order, skipping dropped ones, replacing hostile SKILL
 * lines and removing TARGET lines that name a dropped vessel. SidesOf runs only the parse and the
 * counts.
 */
#include "QuickBattle.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace host {

namespace {

// Strips spaces, tabs and the CR of CRLF files from both ends; an all-blank line gives the empty
// string.
std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The key must be followed by the end or a blank, so "TEAM" matches "TEAM 2" but not "TEAMS".
bool Keyword(const std::string& trimmed, const char* key) {
    const std::string k(key);
    return trimmed.compare(0, k.size(), k) == 0 && (trimmed.size() == k.size() || trimmed[k.size()] == ' ' ||
                                                     trimmed[k.size()] == '\t');
}

// The index-th blank-separated word, counting from zero, so index 1 is the word after the keyword.
std::string Word(const std::string& trimmed, int index) {
    std::istringstream words(trimmed);
    std::string word;
    for (int i = 0; i <= index && words >> word;) ++i;
    return word;
}

// The file as text between vessel blocks, and the blocks.
struct Block {
    std::vector<std::string> lines;  // empty for the text between blocks
    std::string text;
    std::string name, relativeTo;
    // From the TEAM line; a vessel without one stays at 0, on the player's side.
    int team = 0;
    // Set only for vessels whose type after the colon is Corvex; only these are counted, dropped
    // or added.
    bool fighter = false;
    // Set by Drop; the block is left out of the output and its name goes into the set of gone
    // vessels.
    bool dropped = false;
};

std::vector<Block> Parse(const std::string& scenarioText, std::string& focus) {
    std::istringstream in(scenarioText);
    // Starts with one text block, so the lines before the first VESSEL have somewhere to go.
    std::vector<Block> blocks(1);
    bool inVessel = false;
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = Trimmed(line);
        if (!inVessel && Keyword(trimmed, "VESSEL")) {
            inVessel = true;
            Block block;
            // "VESSEL Red-1:Corvex" gives the name Red-1 and a fighter; the VESSEL line itself
            // falls through below and is kept in lines.
            const std::string spec = Word(trimmed, 1);
            block.name = spec.substr(0, spec.find(':'));
            block.fighter = spec.find(":Corvex") != std::string::npos;
            blocks.push_back(block);
        } else if (!inVessel) {
            if (Keyword(trimmed, "FOCUS")) focus = Word(trimmed, 1);
            // Text after a vessel opens a new text block, so each run of text stays in file order
            // between the vessels.
            if (blocks.back().fighter || !blocks.back().lines.empty()) blocks.emplace_back();
            blocks.back().text += line + "\n";
            continue;
        }
        Block& block = blocks.back();
        block.lines.push_back(line);
        // atoi skips the blanks after the four letters of TEAM, so "TEAM 2" gives 2.
        if (Keyword(trimmed, "TEAM")) block.team = std::atoi(trimmed.c_str() + 4);
        if (Keyword(trimmed, "RELATIVE")) block.relativeTo = Word(trimmed, 1);
        // Only a line that is exactly END closes the block; without one the rest of the file stays
        // in it.
        if (trimmed == "END") inVessel = false;
    }
    return blocks;
}

bool Hostile(const Block& b) { return b.fighter && b.team > 0; }
bool Friendly(const Block& b) { return b.fighter && b.team <= 0; }

int Count(const std::vector<Block>& blocks, bool (*side)(const Block&)) {
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [&](const Block& b) { return side(b) && !b.dropped; }));
}

// From the end of the file: the last fighters of the side that neither hold the focus nor lead another.
void Drop(std::vector<Block>& blocks, bool (*side)(const Block&), int count, const std::string& focus) {
    // One pass from the end, stopping once the side is down to count. A leader visited before its
    // followers are dropped stays, so the side can end above count.
    for (auto it = blocks.rbegin(); it != blocks.rend() && Count(blocks, side) > count; ++it) {
        if (!side(*it) || it->dropped || it->name == focus) continue;
        // Only kept blocks count as followers, so dropping a wingman earlier in this pass frees
        // its leader.
        const bool leads = std::any_of(blocks.begin(), blocks.end(),
                                       [&](const Block& b) { return !b.dropped && b.relativeTo == it->name; });
        if (!leads) it->dropped = true;
    }
}

// "Red-1" leads "Red-3"; "Player" leads "Player-2".
std::string WingmanName(const std::string& leader, std::set<std::string>& taken) {
    // Only an all-digit tail after the last dash is stripped: "Red-1" gives the stem Red and tries
    // Red-2, Red-3 and on; "Player" is its own stem.
    const std::size_t dash = leader.rfind('-');
    const bool numbered = dash != std::string::npos && dash + 1 < leader.size() &&
                          leader.find_first_not_of("0123456789", dash + 1) == std::string::npos;
    const std::string stem = numbered ? leader.substr(0, dash) : leader;
    for (int n = 2;; ++n) {
        const std::string name = stem + "-" + std::to_string(n);
        // Inserting into taken reserves the name, so the next wingman off the same stem gets the
        // next number.
        if (taken.insert(name).second) return name;
    }
}

// The n-th extra fighter off a leader: 300 m further out each, left and right in turn, and 100 m
// further back, clear of the battles' own wingmen at 150 m.
Block Wingman(const Block& leader, int n, std::set<std::string>& taken) {
    // n = 0, 1, 2, 3 give x = -300, 300, -600, 600 and z = -100, -200, -300, -400.
    const int side = n % 2 == 0 ? -1 : 1;
    const int out = (n / 2 + 1) * 300;
    Block b;
    b.fighter = true;
    b.team = leader.team;
    b.name = WingmanName(leader.name, taken);
    b.relativeTo = leader.name;
    b.lines = {"VESSEL " + b.name + ":Corvex",
               "  RELATIVE " + leader.name + " " + std::to_string(side * out) + " 0 " + std::to_string(-100 * (n + 1)),
               "  TEAM " + std::to_string(leader.team), "  AIMODE 1", "  SKILL 3", "END"};
    return b;
}

void Add(std::vector<Block>& blocks, bool (*side)(const Block&), int count, std::set<std::string>& taken) {
    std::vector<std::string> leaders;  // the first fighter of each team on the side, in file order
    std::set<int> teams;
    for (const Block& b : blocks)
        if (side(b) && !b.dropped && teams.insert(b.team).second) leaders.push_back(b.name);
    // A side with no fighter left has no leader, so it stays below count.
    if (leaders.empty()) return;
    std::map<std::string, int> added;
    for (std::size_t turn = 0; Count(blocks, side) < count; ++turn) {
        const std::string& name = leaders[turn % leaders.size()];
        // Copied, not referenced, because the push_back below may reallocate blocks.
        const Block leader = *std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.name == name; });
        // Each new wingman is on the side and kept, so Count rises by one each turn; added numbers
        // each leader's wingmen on their own.
        blocks.push_back(Wingman(leader, added[name]++, taken));
    }
}

}  // namespace

Sides SidesOf(const std::string& scenarioText) {
    std::string focus;
    const std::vector<Block> blocks = Parse(scenarioText, focus);
    // Nothing is dropped here, so these are the file's own counts.
    return {Count(blocks, Friendly), Count(blocks, Hostile)};
}

std::string QuickBattleText(const std::string& scenarioText, int skill, Sides wanted) {
    std::string focus;
    std::vector<Block> blocks = Parse(scenarioText, focus);
    Drop(blocks, Friendly, wanted.friends, focus);
    Drop(blocks, Hostile, wanted.enemies, focus);
    std::set<std::string> taken;
    // Dropped names stay taken, so no new wingman reuses a name that is in gone.
    for (const Block& b : blocks) taken.insert(b.name);
    // New blocks go on the end of blocks, so the added wingmen are written after the file's last
    // text.
    Add(blocks, Friendly, wanted.friends, taken);
    Add(blocks, Hostile, wanted.enemies, taken);
    std::set<std::string> gone;
    for (const Block& b : blocks)
        if (b.dropped) gone.insert(b.name);
    std::string out;
    for (const Block& b : blocks) {
        out += b.text;
        // Text blocks have no lines; a dropped vessel writes nothing, though the text around it
        // stays.
        if (b.lines.empty() || b.dropped) continue;
        for (const std::string& line : b.lines) {
            const std::string trimmed = Trimmed(line);
            if (Hostile(b) && Keyword(trimmed, "SKILL")) continue;
            // A fighter aimed at one that is gone picks its own target.
            if (Keyword(trimmed, "TARGET") && gone.count(Word(trimmed, 1))) continue;
            // The chosen SKILL goes in just before END, once per hostile fighter, after its own
            // SKILL lines were skipped.
            if (trimmed == "END" && Hostile(b)) out += "  SKILL " + std::to_string(skill) + "\n";
            out += line + "\n";
        }
    }
    return out;
}

}  // namespace host
