/*
 * Keeps a record for each vessel of class "Corvex", built from the host's events, and prints it as
 * two tables. Listen subscribes one handler. A created "Corvex" gets a new record. A created
 * "Pellix" counts as a shot for the fighter in whose step it appeared, and the shell is remembered
 * as that fighter's. Log lines set a fighter's team or settle how it was destroyed. Sample adds
 * time after each step. Totals and Print only read the records, and Print groups them by team.
 */
#include "BattleStory.h"

#include <cstring>

#include <fmt/core.h>

#include "physics/Frames.h"

namespace corvex {

namespace {

constexpr double kLowAltitude = 50;  // m

// INT_MIN is FighterRecord's marker for a team the fighter never logged, and it is shown as "?".
std::string TeamName(int team) { return team == INT_MIN ? "?" : std::to_string(team); }

// A zero whole gives 0 instead of a division by zero, so a row without shots reads 0.0% accuracy.
// For example, 3 kills of 12 shots give 25.0.
double Percent(double part, double whole) { return whole > 0 ? 100 * part / whole : 0; }

// The numbers of one printed line, summed over one fighter or over all of a team's. It has no time
// above 50 m, because the tables do not print it.
struct Row {
    int fighters = 0, shots = 0, gunKills = 0, friendlyKills = 0, crashes = 0, losses = 0;
    double timeInPlay = 0, timeAirborne = 0;
    void Add(const FighterRecord& f) {
        ++fighters;
        shots += f.shots;
        gunKills += f.gunKills;
        friendlyKills += f.friendlyKills;
        crashes += f.crashes;
        losses += f.Losses();
        timeInPlay += f.timeInPlay;
        timeAirborne += f.timeAirborne;
    }
};

void PrintRow(std::FILE* out, const std::string& label, const std::string& second, const Row& r) {
    // Each percent column is 8 digits plus the sign, which fills the 9 characters that kHeader
    // gives it in Print.
    fmt::print(out, "  {:<18} {:>4} {:>6} {:>5} {:>5} {:>7} {:>6} {:>8.1f}% {:>8.1f}%\n", label, second, r.shots,
               r.gunKills, r.friendlyKills, r.crashes, r.losses, Percent(r.gunKills, r.shots),
               Percent(r.timeAirborne, r.timeInPlay));
}

}  // namespace

// The handler captures this, so the BattleStory must outlive the subscription.
void BattleStory::Listen(host::EventBus& events) {
    events.Subscribe([this](const host::Event& e) {
        using Kind = host::Event::Kind;
        if (e.kind == Kind::VesselCreated && e.className == "Corvex") {
            // Records are only ever appended, so an index into fighters stays valid. A pointer
            // from Find, though, can be moved by this push_back and must not be kept from one
            // event to the next.
            index[e.vessel] = fighters.size();
            fighters.push_back({});
            fighters.back().handle = e.vessel;
            fighters.back().name = e.name;
        } else if (e.kind == Kind::VesselCreated && e.className == "Pellix") {
            // e.during is the vessel whose step created the shell. A shell created outside a known
            // fighter's step counts for no one and gets no shooter.
            if (FighterRecord* shooter = Find(e.during)) {
                ++shooter->shots;
                shooterOf[e.vessel] = e.during;
            }
        } else if (e.kind == Kind::VesselDeleted) {
            // A deleted fighter is no longer sampled and can no longer be destroyed. Once a
            // shell's entry is erased, a destruction logged later for it counts as an other loss.
            if (FighterRecord* f = Find(e.vessel)) f->inPlay = false;
            shooterOf.erase(e.vessel);
        } else if (e.kind == Kind::Log) {
            OnLog(e);
        }
    });
}

FighterRecord* BattleStory::Find(OBJHANDLE h) {
    const auto it = index.find(h);
    return it == index.end() ? nullptr : &fighters[it->second];
}

void BattleStory::OnLog(const host::Event& e) {
    FighterRecord* subject = Find(e.vessel);
    if (!subject) return;
    int team = 0;
    // For example, "team 2" sets team 2 and ends the handling of that line.
    if (std::sscanf(e.name.c_str(), "team %d", &team) == 1) {
        subject->team = team;
        return;
    }
    // The inPlay check means a second "destroyed", or one logged after deletion, is not counted
    // again.
    if (e.name != "destroyed" || !subject->inPlay) return;
    subject->inPlay = false;
    // Destroyed within its own step means a crash.
    if (e.during == e.vessel) {
        ++subject->crashes;
        return;
    }
    // e.during is taken as the shell whose step did it. A step that was not a remembered shell's,
    // or a shell whose fighter is unknown, counts as an other loss.
    const auto shell = shooterOf.find(e.during);
    FighterRecord* shooter = shell == shooterOf.end() ? nullptr : Find(shell->second);
    if (!shooter) {
        ++subject->otherLosses;
        return;
    }
    // The victim's loss counts even for a friendly kill, but that kill is not a gun kill for the
    // shooter. Two fighters whose teams are both unknown share INT_MIN and so count as friends.
    ++subject->shotDown;
    if (shooter->team == subject->team) {
        ++shooter->friendlyKills;
        return;
    }
    ++shooter->gunKills;
    // Only the first enemy gun kill sets this, as event time, and -1 stays for a battle without
    // one.
    if (firstKill < 0) firstKill = e.time;
}

// Fighters out of play, or ones the host no longer holds or has marked deleted, add no time. The
// timeAbove50 figure uses the altitude of the body's position against kLowAltitude.
void BattleStory::Sample(const host::Host& host, double dt) {
    for (FighterRecord& f : fighters) {
        if (!f.inPlay) continue;
        const host::VesselRecord* rec = host.vessels.Find(f.handle);
        if (!rec || rec->deleted) continue;
        f.timeInPlay += dt;
        if (!rec->body.groundContact) f.timeAirborne += dt;
        if (host::physics::Altitude(rec->body.state.pos) > kLowAltitude) f.timeAbove50 += dt;
    }
}

// The same sums as Row, plus the time above 50 m and the first kill.
BattleTotals BattleStory::Totals() const {
    BattleTotals t;
    for (const FighterRecord& f : fighters) {
        ++t.fighters;
        t.shots += f.shots;
        t.gunKills += f.gunKills;
        t.friendlyKills += f.friendlyKills;
        t.crashes += f.crashes;
        t.losses += f.Losses();
        t.timeInPlay += f.timeInPlay;
        t.timeAirborne += f.timeAirborne;
        t.timeAbove50 += f.timeAbove50;
    }
    t.firstKill = firstKill;
    return t;
}

void BattleStory::Print(std::FILE* out) const {
    // With no fighters, nothing is printed, not even the headers.
    if (fighters.empty()) return;
    constexpr const char* kHeader = "  {:<18} {:>4} {:>6} {:>5} {:>5} {:>7} {:>6} {:>9} {:>9}\n";
    fmt::print(out, "the battle, team by team:\n");
    fmt::print(out, kHeader, "team", "ftrs", "shots", "kills", "own", "crashes", "losses", "accuracy", "airborne");
    std::map<int, Row> teams;
    // The std::map orders the teams by number, so the unknown team (INT_MIN) comes first.
    for (const FighterRecord& f : fighters) teams[f.team].Add(f);
    // In the team table, the second column is the number of fighters. In the fighter table, it is
    // the team.
    for (const auto& [team, row] : teams) PrintRow(out, "team " + TeamName(team), std::to_string(row.fighters), row);
    fmt::print(out, "fighter by fighter:\n");
    fmt::print(out, kHeader, "fighter", "team", "shots", "kills", "own", "crashes", "losses", "accuracy", "airborne");
    for (const FighterRecord& f : fighters) {
        Row row;
        row.Add(f);
        PrintRow(out, f.name, TeamName(f.team), row);
    }
    const BattleTotals t = Totals();
    // The note on the first kill appears only when firstKill was set.
    fmt::print(out, "gun kills: {}{}, kills of friends: {}, crashes: {}, shots: {}; airborne {:.1f}% of the time\n",
               t.gunKills, t.firstKill >= 0 ? fmt::format(" (the first at {:.1f} s)", t.firstKill) : "",
               t.friendlyKills, t.crashes, t.shots, Percent(t.timeAirborne, t.timeInPlay));
}

}  // namespace corvex
