// The skill ladder: 4 v 4 battles between two skills from five layouts, each flown with the
// skills on either side, and what a pilot would ask of them: who wins, how the kills were made
// (head-on, crossing or from behind, and from how far), how long the fight went quiet, how often a
// fighter sat on a hostile's tail without firing, how high the fight went.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ladder {

struct Layout {
    const char* name;
    // The scenario's vessel blocks for team 1 at skill `first` and team 2 at `second`.
    std::string (*vessels)(int first, int second, unsigned seed);
};

const std::vector<Layout>& Layouts();

struct Figures {
    int kills[2] = {0, 0};  // by the first skill, by the second
    int friendlyKills = 0, crashes = 0, shots = 0;
    int headOn = 0, crossing = 0, behind = 0;  // kills by aspect when the shell was fired
    std::vector<double> killRanges;            // m, shooter to victim when the shell was fired
    std::vector<double> quietSpells;           // s between kills, the start and the end counting
    int tailChases = 0;                        // 30 s or more 0.4-2.5 km behind a hostile without firing
    double fighterTime = 0, timeAbove6000 = 0; // s, summed over fighters in play
    double cpuSeconds = 0, simSeconds = 0;
    void Add(const Figures& other);
};

// One battle of `seconds` between the skills, from the layout, with the skill `first` on team 1.
Figures Fly(const Layout& layout, int first, int second, double seconds, unsigned seed);

// Every pair of skills, each over `battles` battles (the layouts in turn, sides swapped every
// other battle), printed as the skill matrix and the kill geometry. `onlyPairs` such as "32,21"
// flies only those pairs.
void PrintLadder(std::FILE* out, double seconds, int battles, const std::string& onlyPairs = "");

}  // namespace ladder
