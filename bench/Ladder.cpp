/*
 * Flies 4 v 4 battles between pairs of autopilot skills and tallies how they went. Fly loads one
 * seeded layout into the shared host with an Observer subscribed first; the Observer learns
 * fighters, shots and kills from host events and, every kSampleEvery seconds of stepping, samples
 * heights and tail chases. Finish turns kill times into quiet spells, Figures::Add pools battles,
 * and PrintLadder rotates layouts, swaps sides every other battle and prints one row per pair of
 * skills plus a skilled-on-skilled summary.
 */
#include "Ladder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include <fmt/core.h>

#include "BattleSetup.h"
#include "core/Host.h"
#include "physics/Frames.h"
#include "scenario/Scenario.h"

namespace ladder {

namespace {

constexpr int kPerTeam = 4;
// Each sample adds this much to fighterTime and timeAbove6000, so Fly samples at this spacing in
// steps.
constexpr double kSampleEvery = 0.125;  // s

// Headings come out of the layouts as any angle; a scenario holds them within 0 to 360.
double Heading(double degrees) { return std::fmod(degrees + 720, 360); }

// A team in a loose line abreast centred on a point, heading one way.
std::string Line(int team, int skill, double north, double east, double altitude, double heading, std::mt19937& rng) {
    std::uniform_real_distribution<double> jitter(-1, 1);
    // The line runs square to the heading, and the fighters spread along it.
    const double across = (heading + 90) * M_PI / 180;
    std::string text;
    for (int i = 0; i < kPerTeam; ++i) {
        // Centred on the point: offsets of -375, -125, 125 and 375 m, each ±60 m.
        const double offset = (i - (kPerTeam - 1) / 2.0) * 250 + jitter(rng) * 60;
        text += bench::FighterBlock(team, i + 1, skill, north + std::cos(across) * offset, east + std::sin(across) * offset,
                        altitude + jitter(rng) * 150, Heading(heading + jitter(rng) * 5));
    }
    return text;
}

// Each layout seeds its own generator, so a seed always gives the same layout; here the teams
// start 5 km apart, team 1 to the south heading north and team 2 to the north heading south.
std::string HeadOn(int first, int second, unsigned seed) {
    std::mt19937 rng(seed);
    return Line(1, first, -2500, 0, 2500, 0, rng) + Line(2, second, 2500, 0, 2500, 180, rng);
}

// Team 1 flies north from 3 km south and team 2 east from 3 km west, 100 m lower, so their paths
// cross over the centre.
std::string Crossing(int first, int second, unsigned seed) {
    std::mt19937 rng(seed);
    return Line(1, first, -3000, 0, 2500, 0, rng) + Line(2, second, 0, -3000, 2400, 90, rng);
}

// Head-on, but team 1 starts 2 km above team 2.
std::string HighLow(int first, int second, unsigned seed) {
    std::mt19937 rng(seed);
    return Line(1, first, -2500, 0, 3500, 0, rng) + Line(2, second, 2500, 0, 1500, 180, rng);
}

// Team 2 flies across team 1's path well ahead: team 1 comes in on its rear quarter.
std::string Bounce(int first, int second, unsigned seed) {
    std::mt19937 rng(seed);
    return Line(1, first, -3000, -1500, 2800, 20, rng) + Line(2, second, 0, 0, 2300, 60, rng);
}

// Pairs scattered over a circle 5 km across, each heading anywhere.
std::string Scattered(int first, int second, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::string text;
    for (int team = 1; team <= 2; ++team)
        for (int i = 0; i < kPerTeam; ++i) {
            // The square root spreads fighters evenly over the disc's area rather than bunching
            // them at the centre.
            const double r = 2500 * std::sqrt(unit(rng)), bearing = 2 * M_PI * unit(rng);
            // Altitudes fall between 1800 and 3200 m.
            text += bench::FighterBlock(team, i + 1, team == 1 ? first : second, r * std::cos(bearing), r * std::sin(bearing),
                            1800 + 1400 * unit(rng), Heading(360 * unit(rng)));
        }
    return text;
}

// Gives 0 for a zero-length vector; the clamp keeps rounding from pushing acos outside -1 to 1.
double AngleBetween(const glm::dvec3& a, const glm::dvec3& b) {
    const double la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0, 1.0));
}

// Where one fighter was and how it moved when a shell was fired.
struct Moment {
    glm::dvec3 pos, vel;
};

// Team is learned later from a log event, and inPlay goes false once the fighter is destroyed or
// deleted.
struct Fighter {
    OBJHANDLE handle;
    int team = 0;
    int shots = 0;
    bool inPlay = true;
};

// Listens to one battle: kills with their geometry at the shot, and samples the sky.
class Observer {
public:
    explicit Observer(host::Host& host) : host(host) {
        host.events.Subscribe([this](const host::Event& e) { OnEvent(e); });
    }

    void Sample(double now);
    Figures Finish(double seconds);

private:
    void OnEvent(const host::Event& e);
    // Null for any handle not created as a Corvex, such as a shell.
    Fighter* Find(OBJHANDLE h) {
        const auto it = index.find(h);
        return it == index.end() ? nullptr : &fighters[it->second];
    }
    // Null for a vessel the host doesn't know or has marked deleted.
    const host::physics::RigidState* State(OBJHANDLE h) const {
        const host::VesselRecord* rec = host.vessels.Find(h);
        return rec && !rec->deleted ? &rec->body.state : nullptr;
    }

    host::Host& host;
    std::vector<Fighter> fighters;
    std::map<OBJHANDLE, std::size_t> index;
    struct Shell {
        OBJHANDLE shooter;
        std::map<OBJHANDLE, Moment> sky;  // every fighter when it was fired
    };
    std::map<OBJHANDLE, Shell> shells;
    struct Chase {
        double since;
        int shots;  // the chaser's when it began: a shot ends the spell
    };
    // Keyed by ordered pair, so A chasing B and B chasing A are separate spells.
    std::map<std::pair<OBJHANDLE, OBJHANDLE>, Chase> chases;  // chaser, chased
    // Times of kills on the other side only, for the quiet spells.
    std::vector<double> killTimes;
    Figures f;
};

void Observer::OnEvent(const host::Event& e) {
    using Kind = host::Event::Kind;
    // Each fighter's slot in `fighters` is kept in `index` by handle.
    if (e.kind == Kind::VesselCreated && e.className == "Corvex") {
        index[e.vessel] = fighters.size();
        fighters.push_back({e.vessel});
    } else if (e.kind == Kind::VesselCreated && e.className == "Pellix") {
        Fighter* shooter = Find(e.during);
        if (!shooter) return;
        ++shooter->shots;
        ++f.shots;
        Shell shell{e.during, {}};
        // The snapshot covers every fighter in play, shooter included, so range and aspect at the
        // moment of firing can be worked out if this shell kills.
        for (const Fighter& other : fighters)
            if (const auto* s = other.inPlay ? State(other.handle) : nullptr) shell.sky[other.handle] = {s->pos, s->vel};
        shells[e.vessel] = std::move(shell);
    } else if (e.kind == Kind::VesselDeleted) {
        // A deleted shell drops its snapshot, so a kill is credited only while the shell that
        // caused it is still in the map.
        shells.erase(e.vessel);
        if (Fighter* gone = Find(e.vessel)) gone->inPlay = false;
    } else if (e.kind == Kind::Log) {
        Fighter* subject = Find(e.vessel);
        if (!subject) return;
        int team = 0;
        // A log of the form "team N" sets the subject's team.
        if (std::sscanf(e.name.c_str(), "team %d", &team) == 1) subject->team = team;
        // Only the first "destroyed" of a fighter counts; inPlay shuts out any later one.
        if (e.name != "destroyed" || !subject->inPlay) return;
        subject->inPlay = false;
        // Destroyed during its own step counts as a crash, not a kill.
        if (e.during == e.vessel) {
            ++f.crashes;
            return;
        }
        const auto shell = shells.find(e.during);
        Fighter* shooter = shell == shells.end() ? nullptr : Find(shell->second.shooter);
        if (!shooter) return;
        // Friendly kills stay out of kills, aspect shares and quiet spells.
        if (shooter->team == subject->team) {
            ++f.friendlyKills;
            return;
        }
        // kills[0] is team 1's and kills[1] any other team's.
        ++f.kills[shooter->team == 1 ? 0 : 1];
        killTimes.push_back(e.time);
        const auto& sky = shell->second.sky;
        const auto from = sky.find(shooter->handle), to = sky.find(subject->handle);
        if (from == sky.end() || to == sky.end()) return;
        // Aspect: 0 straight up the victim's tail, 180 nose to nose.
        const double aspect = AngleBetween(to->second.vel, to->second.pos - from->second.pos) * 180 / M_PI;
        (aspect > 135 ? f.headOn : aspect < 45 ? f.behind : f.crossing)++;
        // The range at firing, not at the hit.
        f.killRanges.push_back(glm::length(to->second.pos - from->second.pos));
    }
}

void Observer::Sample(double now) {
    for (const Fighter& a : fighters) {
        const auto* sa = a.inPlay ? State(a.handle) : nullptr;
        if (!sa) continue;
        f.fighterTime += kSampleEvery;
        if (host::physics::Altitude(sa->pos) > 6000) f.timeAbove6000 += kSampleEvery;
        // The body's z axis turned into global axes.
        const glm::dvec3 nose = sa->rot * glm::dvec3(0, 0, 1);
        for (const Fighter& b : fighters) {
            // Only enemies in play count; a fighter paired with itself or a team-mate gets null
            // and so ends any chase.
            const auto* sb = b.inPlay && b.team != a.team ? State(b.handle) : nullptr;
            const auto key = std::make_pair(a.handle, b.handle);
            const glm::dvec3 rel = sb ? sb->pos - sa->pos : glm::dvec3(0);
            const double range = glm::length(rel);
            // A sits on B's tail when B is 400 to 2500 m away, within 30 degrees of A's nose, and
            // flying within 60 degrees of straight away from A.
            const bool sitting = sb && range > 400 && range < 2500 && AngleBetween(nose, rel) < 30 * M_PI / 180 &&
                                 AngleBetween(sb->vel, rel) < 60 * M_PI / 180;
            auto it = chases.find(key);
            // A spell ends when the geometry breaks or when A has fired since it began.
            if (!sitting || (it != chases.end() && it->second.shots != a.shots)) {
                if (it != chases.end()) chases.erase(it);
                continue;
            }
            if (it == chases.end()) {
                chases[key] = {now, a.shots};
                continue;
            }
            const double since = now - it->second.since;
            // Counted once, on the sample where the spell first reaches 30 s: at 0.125 s spacing
            // only one sample lands in the window from 30 to 30.125.
            if (since >= 30 && since - kSampleEvery < 30) ++f.tailChases;
        }
    }
}

Figures Observer::Finish(double seconds) {
    // Quiet spells are the gaps from 0 to the first kill, between kills, and from the last to the
    // end: kills at 40 and 100 s in 300 s give 40, 60 and 200; with no kills there is one spell of
    // the whole battle.
    std::sort(killTimes.begin(), killTimes.end());
    double last = 0;
    for (double t : killTimes) {
        f.quietSpells.push_back(t - last);
        last = t;
    }
    f.quietSpells.push_back(seconds - last);
    return f;
}

// Takes the upper middle of an even count: {1, 2, 3, 4} gives 3; empty gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// Counts are summed and the range and spell lists joined, so medians come from every pooled
// battle.
void Figures::Add(const Figures& o) {
    kills[0] += o.kills[0];
    kills[1] += o.kills[1];
    friendlyKills += o.friendlyKills;
    crashes += o.crashes;
    shots += o.shots;
    headOn += o.headOn;
    crossing += o.crossing;
    behind += o.behind;
    killRanges.insert(killRanges.end(), o.killRanges.begin(), o.killRanges.end());
    quietSpells.insert(quietSpells.end(), o.quietSpells.begin(), o.quietSpells.end());
    tailChases += o.tailChases;
    fighterTime += o.fighterTime;
    timeAbove6000 += o.timeAbove6000;
    cpuSeconds += o.cpuSeconds;
    simSeconds += o.simSeconds;
}

// Built once; PrintLadder goes through the layouts in this order.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts{
        {"head-on", HeadOn}, {"crossing", Crossing}, {"high-low", HighLow}, {"bounce", Bounce}, {"scattered", Scattered}};
    return layouts;
}

Figures Fly(const Layout& layout, int first, int second, double seconds, unsigned seed) {
    host::Host& host = host::Host::Instance();
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    Figures figures;
    {
        // Made before the scenario loads, since fighters are registered only from their creation
        // events.
        Observer observer(host);
        // The seed goes both into the ENVIRONMENT block and into the layout's placement.
        const std::string text = fmt::format("ENVIRONMENT\n  SEED {}\nEND\n", seed) + layout.vessels(first, second, seed);
        host::scenario::LoadScenarioText(host, text, std::string(layout.name) + ".scn");
        const double began = bench::CpuSeconds();
        const auto steps = static_cast<long>(std::ceil(seconds / host.clock.step));
        const auto sampleSteps = static_cast<long>(std::lround(kSampleEvery / host.clock.step));
        for (long i = 1; i <= steps; ++i) {
            host.Step();
            if (i % sampleSteps == 0) observer.Sample(host.clock.Now());
        }
        // Quiet spells run to the requested length, not to simSeconds.
        figures = observer.Finish(seconds);
        figures.cpuSeconds = bench::CpuSeconds() - began;
        figures.simSeconds = static_cast<double>(steps) * host.clock.step;
    }
    // The observer's scope has closed before this reset.
    host.Reset();
    return figures;
}

void PrintLadder(std::FILE* out, double seconds, int battles, const std::string& onlyPairs) {
    // Mixed skills first, then each skill against itself.
    const std::pair<int, int> pairs[] = {{3, 2}, {2, 1}, {1, 0}, {3, 1}, {2, 0}, {3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};
    fmt::print(out, "4 v 4 battles of {:.0f} s, {} a pair (layouts in turn, sides swapped every other battle)\n",
               seconds, battles);
    fmt::print(out, "{:<6} {:>11} {:>6} {:>6} {:>6} {:>6} {:>7} {:>8} {:>7} {:>7} {:>7} {:>6} {:>6} {:>7}\n", "skills",
               "kills", "ratio", "wins", "head", "cross", "behind", "range", "quiet", "chases", ">6 km", "own", "crash",
               "x real");
    Figures skilled;  // skilled on skilled
    int skilledBattles = 0;
    for (const auto& [a, b] : pairs) {
        // Matched by substring: "32,21" selects 3 v 2 and 2 v 1.
        if (!onlyPairs.empty() && onlyPairs.find(fmt::format("{}{}", a, b)) == std::string::npos) continue;
        Figures total;
        int wins = 0;
        for (int i = 0; i < battles; ++i) {
            // i / 2 flies each layout twice, once each way round: battles 0 and 1 are head-on, 2
            // and 3 crossing, and battle 10 comes back to head-on.
            const Layout& layout = Layouts()[static_cast<std::size_t>(i / 2) % Layouts().size()];
            const bool swapped = i % 2 == 1;
            // The seed depends only on i, so every pair flies the same set of battles.
            Figures one = Fly(layout, swapped ? b : a, swapped ? a : b, seconds, 20261213u + static_cast<unsigned>(i));
            // Swapped back so kills[0] always belongs to skill a.
            if (swapped) std::swap(one.kills[0], one.kills[1]);
            // A win needs strictly more kills; draws count for neither side.
            if (one.kills[0] > one.kills[1]) ++wins;
            total.Add(one);
        }
        // Any pair with no skill 0, mixed ones such as 3 v 2 included, goes into the summary.
        if (a > 0 && b > 0) {
            skilled.Add(total);
            skilledBattles += battles;
        }
        // Only kills with both fighters in the snapshot have an aspect, so the shares are of these
        // and not of every kill.
        const int kills = total.headOn + total.crossing + total.behind;
        const auto share = [&](int n) { return kills > 0 ? fmt::format("{:.0f}%", 100.0 * n / kills) : "-"; };
        fmt::print(out, "{:<6} {:>11} {:>6} {:>6} {:>6} {:>6} {:>7} {:>7.0f}m {:>6.0f}s {:>7.1f} {:>6.1f}% {:>6} {:>6} {:>6.0f}x\n",
                   fmt::format("{} v {}", a, b), fmt::format("{}:{}", total.kills[0], total.kills[1]),
                   total.kills[1] > 0 ? fmt::format("{:.2f}", double(total.kills[0]) / total.kills[1]) : "-",
                   fmt::format("{}/{}", wins, battles), share(total.headOn), share(total.crossing), share(total.behind),
                   Median(total.killRanges), Median(total.quietSpells), double(total.tailChases) / battles,
                   total.fighterTime > 0 ? 100 * total.timeAbove6000 / total.fighterTime : 0.0, total.friendlyKills,
                   total.crashes, total.simSeconds / total.cpuSeconds);
        std::fflush(out);
    }
    const int kills = skilled.headOn + skilled.crossing + skilled.behind;
    // The summary line is skipped when no skilled pair was flown or no such kill had an aspect.
    if (kills > 0 && skilledBattles > 0)
        fmt::print(out, "skilled on skilled: {} kills, {:.0f}% head-on, {:.0f}% crossing, {:.0f}% from behind; "
                        "median range {:.0f} m; {:.1f} tail chases of 30 s without a shot a battle\n",
                   kills, 100.0 * skilled.headOn / kills, 100.0 * skilled.crossing / kills, 100.0 * skilled.behind / kills,
                   Median(skilled.killRanges), double(skilled.tailChases) / skilledBattles);
}

}  // namespace ladder
