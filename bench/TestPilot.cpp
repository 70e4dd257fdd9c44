// A test pilot that plays the game as a person would: it sees only what a frame of the window
// shows (the aim marker and the nose's cross, the fighter's lead sight, the hostile marks and the
// radar's blips in their colours, the HUD's texts), reacts a quarter of a second late with an
// unsteady hand, and acts only through the window's mouse and keys. It flies duels against skilled
// pilots from five layouts, and three minutes of the furball, and prints its kills and losses.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/test_pilot [--time S] [--skills 1,3]
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <SDL2/SDL.h>
#include <fmt/core.h>

#include "core/Host.h"
#include "core/ModuleLoader.h"
#include "scenario/Scenario.h"
#include "scenario/Document.h"
#include "window/Window.h"

namespace {

constexpr double kReaction = 0.25;      // s between seeing and acting
constexpr double kHandNoise = 3;        // px: how unsteadily the mouse is put on a point
constexpr double kFireWithin = 10;      // px between the lead sight and the nose to press the trigger: the burst sweeps across
constexpr double kCannonReachKm = 1.5, kGunReachKm = 0.8;  // the NR23's 850 m/s shells, the gun's 350
constexpr double kSightFromKm = 0.5;    // beyond the reach: the lead sight followed from there in
constexpr double kMouseGain = 0.2;     // of the gap between the marker and the aim point, each frame
constexpr double kFineMouseGain = 0.12, kFineMovePx = 40;  // likewise within that gap
constexpr double kMouseStep = 40;       // px: the most the hand moves the mouse in a frame
constexpr double kFrameSeconds = 1.0 / 32;
// What a player learns of the window: the mouse turns the marker 0.002 rad a count, and the
// screen's height spans the 50-degree field of view.
constexpr double kMouseRadPerCount = 0.002;
constexpr double kFieldOfView = 50 * M_PI / 180;
constexpr double kEdge = 20;            // px from the screen's edge within which the marker is held there
constexpr double kRadarClimb = 0.35;    // rad above or below the horizon for a blip above or below
constexpr double kRadarClimbAhead = 0.7;  // likewise for one ahead
constexpr double kRangeLineConePx = 0.2;  // of the screen's height: a mark this near the nose is the range line's
constexpr double kPursuitWithinPx = 80;  // the mark this near the marker: the eye follows its drift
// Out of reach, a person puts the marker ahead of the hostile, where its drift across the sky
// takes it this many seconds on, so as to cut across its turns and close: on it, the chase only
// follows it round.
constexpr double kLeadAheadSeconds = 1.5, kLeadMostPx = 100;
constexpr double kPursuitSpan = 0.3;      // s of sights the drift is judged over
constexpr double kPursuitJumpPx = 30;     // a mark that moves this far in a frame is another mark
constexpr double kPursuitFastest = 150;   // px/s: the fastest drift a hand keeps pace with
constexpr double kTrimWithinPx = 60, kTrimGain = 1.5, kTrimMostPx = 40;  // px, 1/s, px
constexpr double kMarkWithinKm = 3;      // a hostile in view this near is worth marking
constexpr double kMarkEvery = 0.4;       // s between presses of N: long enough to see where the box went
constexpr double kBoxOnMarkPx = 25;     // the box is round a hostile's mark
constexpr double kBreakAcross = 0.4, kBreakUp = 0.05;  // of the screen's height: where the marker goes to break

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Where ahead of a chased mark the hand holds the marker: as far as the mark drifts in a while.
Point LeadAhead(const Point& drift) {
    const Point lead{drift.x * kLeadAheadSeconds, drift.y * kLeadAheadSeconds};
    const double px = std::hypot(lead.x, lead.y);
    return px > kLeadMostPx ? Point{lead.x * kLeadMostPx / px, lead.y * kLeadMostPx / px} : lead;
}

// What the pilot read off one frame.
struct Sight {
    double time = 0;
    std::optional<Point> marker, nose, leadSight, hostile;  // hostile: the one to go after
    std::optional<Point> targetBox;        // the box the fighter draws round the hostile it marks
    double hostileKm = 1e9;                // the one to go after (the marked one when near, else the nearest), by its label
    double rangeKm = 1e9;                  // the radar's range line: the fighter nearest the nose
    std::optional<double> hostileBearing;  // rad off the nose, right positive, from the radar
    int hostileHeight = 0;                 // its blip's tick: +1 above, -1 below
    double altitude = 1e9, pitch = 0;      // m and degrees, as the instruments read
    double horizonTilt = 0;                // rad the horizon leans on the screen, clockwise positive (pi: upside down)
    bool pullUp = false;
    int breakTurn = 0;                     // the tail warning's call: +1 break right, -1 left
    bool cannonShows = false;              // the NR23 on the left MFD
    int width = 0, height = 0;
};

Point Centre(const host::HudEllipse& e) { return {(e.left + e.right) / 2.0, (e.top + e.bottom) / 2.0}; }

// The radar's rim is the circle of the first segments drawn on it; its centre is the own fighter.
std::optional<Point> RadarCentre(const host::HudFrame& radar) {
    if (radar.lines.size() < 36) return std::nullopt;
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (std::size_t i = 0; i < 36; ++i) {
        left = std::min(left, static_cast<double>(radar.lines[i].x0));
        right = std::max(right, static_cast<double>(radar.lines[i].x0));
        top = std::min(top, static_cast<double>(radar.lines[i].y0));
        bottom = std::max(bottom, static_cast<double>(radar.lines[i].y0));
    }
    return Point{(left + right) / 2, (top + bottom) / 2};
}

// The fighter's target box: four sides drawn one after the other round a square.
std::optional<Point> TargetBox(const host::HudFrame& hud) {
    for (std::size_t i = 0; i + 3 < hud.lines.size(); ++i) {
        const host::HudLine &top = hud.lines[i], &right = hud.lines[i + 1], &bottom = hud.lines[i + 2],
                            &left = hud.lines[i + 3];
        const int side = top.x1 - top.x0;
        if (side > 0 && top.y0 == top.y1 && right.x0 == top.x1 && right.y0 == top.y1 && right.x1 == right.x0 &&
            right.y1 - right.y0 == side && bottom.x1 == top.x0 && bottom.y1 == right.y1 && left.x1 == top.x0 &&
            left.y1 == top.y0)
            return Point{top.x0 + side / 2.0, top.y0 + side / 2.0};
    }
    return std::nullopt;
}

// A hostile is a mark in another colour than the player's own side.
bool Hostile(const host::HudMark& m) { return m.team && *m.team > 0; }

double LabelKm(const std::string& label) {
    try {
        return label.empty() ? 1e9 : std::stod(label);
    } catch (...) {
        return 1e9;
    }
}

Sight Read(const host::FrameReport& r, int width, int height) {
    Sight s;
    s.time = r.simTime;
    s.width = width;
    s.height = height;
    if (r.overlay) {
        const host::HudFrame& aim = r.overlay->aimMarks;
        if (!aim.ellipses.empty()) s.marker = Centre(aim.ellipses[0]);
        // The nose's cross: the two diagonals after the marker's tick.
        if (aim.lines.size() >= 3)
            s.nose = Point{(aim.lines[1].x0 + aim.lines[1].x1) / 2.0, (aim.lines[1].y0 + aim.lines[1].y1) / 2.0};
    }
    if (r.hud) {
        // The pitch ladder's numbered rungs: two of them show which way the sky is, upside down
        // too (the horizon's line alone cannot tell).
        std::vector<std::pair<int, Point>> rungs;
        for (const host::HudText& t : r.hud->texts) {
            if (t.text.starts_with("ALT ")) s.altitude = std::atof(t.text.c_str() + 4);
            if (t.text.starts_with("PITCH ")) s.pitch = std::atof(t.text.c_str() + 6);
            if (t.text == "PULL UP") s.pullUp = true;
            int degrees = 0;
            const auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), degrees);
            if (error == std::errc{} && end == t.text.data() + t.text.size() && degrees % 10 == 0)
                rungs.emplace_back(degrees, Point{static_cast<double>(t.x), static_cast<double>(t.y)});
        }
        if (rungs.size() >= 2 && rungs[0].first != rungs[1].first) {
            const double per = rungs[1].first - rungs[0].first;
            const double skyX = (rungs[1].second.x - rungs[0].second.x) / per,
                         skyY = (rungs[1].second.y - rungs[0].second.y) / per;
            s.horizonTilt = std::atan2(skyX, -skyY);
        }
    }
    if (r.hud && !r.hud->ellipses.empty()) {
        // The fighter's lead sight is the one circle it draws; its frame starts at its area's corner.
        const Point c = Centre(r.hud->ellipses[0]);
        s.leadSight = Point{c.x, c.y};
    }
    if (r.hud) s.targetBox = TargetBox(*r.hud);
    if (r.radar)
        for (const host::HudText& t : r.radar->texts)
            if (const std::size_t km = t.text.find(" km  closing "); km != std::string::npos) {
                const std::size_t from = t.text.rfind("  ", km);
                if (from != std::string::npos) s.rangeKm = std::atof(t.text.c_str() + from + 2);
            }
    if (r.mfds) s.cannonShows = (*r.mfds)[0].mode == "NR23";
    if (r.radar) {
        double nearest = 1e18;
        std::optional<Point> boxed;
        double boxedKm = 1e9;
        for (const host::HudMark& m : r.radar->marks) {
            if (m.label.starts_with("TAIL ")) s.breakTurn = m.label.ends_with("BREAK LEFT") ? -1 : 1;
            if (m.shape != host::HudMark::Shape::Diamond || !Hostile(m)) continue;
            // The nearest by its label; a label the HUD left out near the nose is the range line's;
            // others by how far from the middle of the screen.
            const Point at{static_cast<double>(m.x), static_cast<double>(m.y)};
            const double off = std::hypot(at.x - width / 2.0, at.y - height / 2.0);
            const double km = m.label.empty() && off < kRangeLineConePx * height ? s.rangeKm : LabelKm(m.label);
            const double rank = km * 1e6 + off;
            if (rank < nearest) {
                nearest = rank;
                s.hostile = at;
                s.hostileKm = km;
            }
            if (s.targetBox && std::hypot(s.targetBox->x - at.x, s.targetBox->y - at.y) < kBoxOnMarkPx) {
                boxed = at;
                boxedKm = km;
            }
        }
        // The marked one, near enough, is the one to go after: pressing on through the others
        // loses the fight meanwhile.
        if (boxed && boxedKm < kMarkWithinKm) {
            s.hostile = boxed;
            s.hostileKm = boxedKm;
        }
        if (const std::optional<Point> centre = RadarCentre(*r.radar)) {
            double closest = 1e18;
            for (const host::HudMark& m : r.radar->marks) {
                if (m.shape == host::HudMark::Shape::Diamond || m.shape == host::HudMark::Shape::None || !Hostile(m))
                    continue;
                const double dx = m.x - centre->x, ahead = centre->y - m.y;
                if (std::hypot(dx, ahead) < closest) {
                    closest = std::hypot(dx, ahead);
                    s.hostileBearing = std::atan2(dx, ahead);
                    s.hostileHeight = m.shape == host::HudMark::Shape::Above   ? 1
                                      : m.shape == host::HudMark::Shape::Below ? -1
                                                                               : 0;
                }
            }
        }
    }
    return s;
}

void MoveMouse(double dx, double dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = static_cast<int>(std::lround(dx));
    e.motion.yrel = static_cast<int>(std::lround(dy));
    SDL_PushEvent(&e);
}

void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

class Pilot {
public:
    Pilot(unsigned seed, bool trace) : random(seed), trace(trace) {}

    void Act(const host::FrameReport& r, int width, int height) {
        seen.push_back(Read(r, width, height));
        while (seen.size() > 1 && seen[1].time <= r.simTime - kReaction) seen.pop_front();
        while (!moves.empty() && moves.front().time <= seen.front().time) moves.pop_front();
        if (seen.front().time > r.simTime - kReaction) return;  // nothing seen long enough ago yet
        // The sky is seen a reaction late, the marker with it; the hand knows what it has moved
        // the mouse since, and takes that off. (The target's place on the screen then, set against
        // the nose now, would chase the pilot's own pitching: a hand that does so oscillates.)
        const Sight& s = seen.front();
        const Sight& now = seen.back();
        if (!s.marker || !s.nose || !now.marker || !now.nose) return;
        // The cannon (Q, as the help says) fires its shells at 850 m/s, the gun's at 350: a person
        // opens it in each new fighter, and waits a moment to see it show.
        if (!s.cannonShows && r.simTime > lastQ + 1) {
            Key(SDL_SCANCODE_Q, true);
            Key(SDL_SCANCODE_Q, false);
            lastQ = r.simTime;
        }
        // Among many, a person marks the nearest hostile in view with N, press by press, until the
        // box is round it: the lead sight is drawn for the marked one only.
        const bool boxOnIt = s.targetBox && s.hostile &&
                             std::hypot(s.targetBox->x - s.hostile->x, s.targetBox->y - s.hostile->y) < kBoxOnMarkPx;
        if (s.hostile && s.hostileKm < kMarkWithinKm && !boxOnIt && r.simTime > lastN + kMarkEvery) {
            Key(SDL_SCANCODE_N, true);
            Key(SDL_SCANCODE_N, false);
            lastN = r.simTime;
        }
        if (trace && (r.frame % 16 == 0 || (s.leadSight && s.rangeKm < 2))) Trace(s);
        // The mouse turns the marker round the vertical and up or down as the horizon stands; the
        // screen leans with the bank, so a gap seen on it is turned upright first.
        const double pixelsPerRadian = s.height / kFieldOfView;
        const double pixelsPerCount = kMouseRadPerCount * pixelsPerRadian;
        // px the marker has moved since that sight, as the hand moved it; a marker the screen's edge
        // held was further out than it showed, so the hand just keeps moving it in.
        Point since;
        for (const HandMove& m : moves) since.x += m.dx * pixelsPerCount, since.y += m.dy * pixelsPerCount;
        const bool markerHeld = s.marker->x < kEdge || s.marker->x > s.width - kEdge || s.marker->y < kEdge ||
                                s.marker->y > s.height - kEdge;
        const Point moved = markerHeld ? Point{} : since;
        const double margin = 0.1 * s.height;
        std::optional<Point> aim = AimPoint(s);
        Trim(s, aim, r.simTime);
        if (aim) {
            // A marker the screen's edge holds is far enough: the fighter is turning to it already,
            // and a direction pushed on past it would swing round behind.
            aim->x = std::clamp(aim->x, margin, s.width - margin);
            aim->y = std::clamp(aim->y, margin, s.height - margin);
            std::normal_distribution<double> hand(0, kHandNoise);
            const double ex = aim->x + hand(random) - s.marker->x, ey = aim->y + hand(random) - s.marker->y;
            // Flying at the fighter itself: not yet at its lead sight, nor out to a radar blip's side.
            const bool chasing = s.hostile && *aim == *s.hostile;
            const Point drift = Pursue(s, *aim, since, chasing ? kLeadMostPx : 0);
            const double late = r.simTime - s.time;
            const Point gap = Upright(s, ex, ey);
            const Point lead = chasing ? LeadAhead(drift) : Point{};
            const double across = gap.x - moved.x + drift.x * late + lead.x,
                         down = gap.y - moved.y + drift.y * late + lead.y;
            // Near the mark the hand slows, as a person's does to lay a sight on: it would chase its
            // own late picture round the mark. It keeps pace with a mark that drifts, as an eye does.
            const double gain = std::hypot(across, down) < kFineMovePx ? kFineMouseGain : kMouseGain;
            Move(r.simTime, std::clamp((across * gain + drift.x * kFrameSeconds) / pixelsPerCount, -kMouseStep, kMouseStep),
                 std::clamp((down * gain + drift.y * kFrameSeconds) / pixelsPerCount, -kMouseStep, kMouseStep),
                 pixelsPerCount);
        }
        // A person holds fire until the target is as near as the shells reach surely.
        const bool onTarget = s.leadSight && s.rangeKm < (s.cannonShows ? kCannonReachKm : kGunReachKm) &&
                              std::hypot(s.leadSight->x - s.nose->x, s.leadSight->y - s.nose->y) < kFireWithin;
        if (onTarget != firing) {
            Key(SDL_SCANCODE_SPACE, onTarget);
            firing = onTarget;
        }
    }

private:
    // Where to put the marker: on the lead sight when the fighter draws one, else on the nearest
    // hostile in view, else out to the side the radar shows one on.
    static std::optional<Point> AimPoint(const Sight& s) {
        std::optional<Point> aim = Chase(s);
        // The ground comes first: pull up hard when the HUD says so or when low, and never follow a
        // hostile into a steep dive or, low down, into any dive.
        if (s.pullUp || s.altitude < 500) return Level(s, 0, -0.35 * s.height);
        // Told of a hostile on the tail, a person breaks the way the call says, hard and a little up.
        if (s.breakTurn != 0) return Level(s, s.breakTurn * kBreakAcross * s.height, -kBreakUp * s.height);
        if (aim && (s.pitch < -35 || (s.altitude < 800 && s.pitch < -5))) {
            // Not below a little above the nose, as the horizon stands.
            const Point off = Upright(s, aim->x - s.nose->x, aim->y - s.nose->y);
            return Level(s, off.x, std::min(off.y, -0.1 * s.height));
        }
        return aim;
    }

    // A point off the nose `across` to the right and `down` below as the horizon stands, on the
    // screen, which leans with the fighter's bank.
    static Point Level(const Sight& s, double across, double down) {
        const double c = std::cos(s.horizonTilt), sn = std::sin(s.horizonTilt);
        return {s.nose->x + c * across - sn * down, s.nose->y + sn * across + c * down};
    }

    // A gap seen on the screen, which leans with the bank, turned upright: across and down as the
    // horizon stands (the inverse of Level).
    static Point Upright(const Sight& s, double dx, double dy) {
        const double c = std::cos(s.horizonTilt), sn = std::sin(s.horizonTilt);
        return {c * dx + sn * dy, -sn * dx + c * dy};
    }

    // Where the fight is. A hostile only on the radar: the marker out to its side, as far as a
    // hard turn needs, and up or down as its blip says, else on the horizon.
    static std::optional<Point> Chase(const Sight& s) {
        // Far out the lead sight swings as the shell's drop changes with the range: the fighter
        // itself until it is nearly in reach.
        if (s.leadSight && (s.rangeKm < kCannonReachKm + kSightFromKm || !s.hostile)) return s.leadSight;
        if (s.hostile) return s.hostile;
        if (s.hostileBearing) {
            const double b = *s.hostileBearing;
            const double reach = 0.4 * s.height, pixelsPerRadian = s.height / kFieldOfView;
            const double horizon = s.pitch * M_PI / 180 * pixelsPerRadian;  // below the nose
            const double across = std::abs(b) > M_PI / 2 ? (b > 0 ? reach : -reach) : reach * std::sin(b);
            // Ahead but out of view, it is far above or below: up or down to it hard.
            const double climb = std::abs(b) < M_PI / 4 ? kRadarClimbAhead : kRadarClimb;
            return Level(s, across, horizon - climb * s.hostileHeight * pixelsPerRadian);
        }
        return s.nose;
    }

    // What the pilot went by, twice a second: to see why it flies as it does.
    void Trace(const Sight& s) const {
        std::fprintf(stderr, "%6.1f s  alt %5.0f  pitch %+3.0f  tilt %+4.0f%s%s  marker %4.0f,%4.0f  lead sight %s  hostile %s %.1f km%s  range %.1f  radar %s%s\n",
                     s.time, s.altitude, s.pitch, s.horizonTilt * 180 / M_PI, s.pullUp ? " PULL UP" : "", s.cannonShows ? " NR23" : "", s.marker->x, s.marker->y,
                     s.leadSight ? fmt::format("{:+.0f},{:+.0f} off the nose", s.leadSight->x - s.nose->x, s.leadSight->y - s.nose->y).c_str() : "no", s.hostile ? fmt::format("{:.0f},{:.0f}", s.hostile->x, s.hostile->y).c_str() : "-",
                     s.hostileKm, s.targetBox ? " boxed" : "", s.rangeKm,
                     s.hostileBearing ? fmt::format("{:+.0f} deg", *s.hostileBearing * 180 / M_PI).c_str() : "-",
                     firing ? "  FIRING" : "");
    }

    // The nose hangs a little short of the marker while it tracks: laying the lead sight on, a
    // person learns to hold the marker that much beyond it, and keeps the habit while the sight
    // stays near.
    void Trim(const Sight& s, std::optional<Point>& aim, double now) {
        const bool laying = aim && s.leadSight && aim->x == s.leadSight->x && aim->y == s.leadSight->y &&
                            std::hypot(s.leadSight->x - s.nose->x, s.leadSight->y - s.nose->y) < kTrimWithinPx;
        if (!laying) {
            trim = {};
            return;
        }
        const double dt = std::min(now - lastTrim, 2 * kFrameSeconds);
        trim.x = std::clamp(trim.x + kTrimGain * (s.leadSight->x - s.nose->x) * dt, -kTrimMostPx, kTrimMostPx);
        trim.y = std::clamp(trim.y + kTrimGain * (s.leadSight->y - s.nose->y) * dt, -kTrimMostPx, kTrimMostPx);
        lastTrim = now;
        aim->x += trim.x;
        aim->y += trim.y;
    }

    // px a second the mark the hand lays the marker on drifts across the sky (upright, as the
    // horizon stands), from the last few sights: where the mark was against the marker, and where
    // the hand had put the marker by then. Nothing while the hand is still swinging over to it.
    // `since`: px the hand has moved since that sight; `leadPx`: how far ahead of the mark the hand
    // may hold the marker.
    Point Pursue(const Sight& s, const Point& aim, const Point& since, double leadPx) {
        const double ex = aim.x - s.marker->x, ey = aim.y - s.marker->y;
        const Point gap = Upright(s, ex, ey);
        const Point mark{gap.x + handX - since.x, gap.y + handY - since.y};
        const bool jumped = !track.empty() && std::hypot(mark.x - track.back().mark.x, mark.y - track.back().mark.y) > kPursuitJumpPx;
        const double within = kPursuitWithinPx + leadPx;
        if (std::hypot(ex, ey) > within || jumped) track.clear();
        if (std::hypot(ex, ey) > within) return {};
        track.push_back({s.time, mark});
        while (track.size() > 1 && track.front().time < s.time - kPursuitSpan) track.pop_front();
        const double span = track.back().time - track.front().time;
        if (span < kPursuitSpan / 2) return {};
        Point drift{(track.back().mark.x - track.front().mark.x) / span, (track.back().mark.y - track.front().mark.y) / span};
        const double speed = std::hypot(drift.x, drift.y);
        if (speed > kPursuitFastest) drift = {drift.x * kPursuitFastest / speed, drift.y * kPursuitFastest / speed};
        return drift;
    }

    struct HandMove {
        double time, dx, dy;  // counts
    };
    // The mouse counts whole steps; a slow hand still gets there over several frames.
    void Move(double time, double dx, double dy, double pixelsPerCount) {
        const double x = std::round(dx + handLeftX), y = std::round(dy + handLeftY);
        handLeftX += dx - x;
        handLeftY += dy - y;
        MoveMouse(x, y);
        moves.push_back({time, x, y});
        handX += x * pixelsPerCount;
        handY += y * pixelsPerCount;
    }

    std::mt19937 random;
    bool trace;
    std::deque<Sight> seen;
    std::deque<HandMove> moves;  // since the sight acted on
    double handLeftX = 0, handLeftY = 0;  // counts of the hand's moves the mouse has not yet taken
    double handX = 0, handY = 0;          // px the hand has moved the marker in all
    struct Tracked {
        double time;
        Point mark;  // where the mark was on the sky, in px of the hand's moves
    };
    std::deque<Tracked> track;
    bool firing = false;
    double lastQ = -1e9, lastN = -1e9;
    Point trim;  // px the marker is held beyond the lead sight
    double lastTrim = 0;
};

struct Score {
    int kills = 0, losses = 0;
};

bool IsPlayers(const std::string& name) { return name == "Player" || name == "PLAYER"; }

// Counts, as a referee would, from the battle's message line: who shot whom, who crashed.
void Referee(host::Host& host, Score& score, bool trace) {
    host.events.Subscribe([&score, trace](const host::Event& e) {
        if (e.kind != host::Event::Kind::Message) return;
        const std::string& text = e.name;
        if (trace) std::fprintf(stderr, "%6.1f s  %s\n", e.time, text.c_str());
        const std::size_t by = text.find(" shot down by ");
        if (by != std::string::npos) {
            if (IsPlayers(text.substr(by + 14))) ++score.kills;
            if (IsPlayers(text.substr(0, by))) ++score.losses;
        } else if (text.size() > 8 && text.ends_with(" crashed") && IsPlayers(text.substr(0, text.size() - 8))) {
            ++score.losses;
        }
    });
}

// The player heading east at 3 km, and one enemy `distance` m off at a bearing from north,
// flying a heading of its own.
std::string Duel(int skill, double bearingDeg, double distance, double headingDeg) {
    constexpr double kLatitude = 46.5, kLongitude = 7.5, kRadius = 6371000;
    const double b = bearingDeg * M_PI / 180;
    const double latitude = kLatitude + distance * std::cos(b) / kRadius * 180 / M_PI;
    const double longitude =
        kLongitude + distance * std::sin(b) / (kRadius * std::cos(kLatitude * M_PI / 180)) * 180 / M_PI;
    return fmt::format(
        "ENVIRONMENT\n  SEED 7\nEND\nFOCUS Player\n"
        "VESSEL Red-1:Corvex\n  LATITUDE {}\n  LONGITUDE {}\n  ALTITUDE 3000\n  HEADING {}\n  AIRSPEED 190\n"
        "  THROTTLE 1\n  TEAM 1\n  AIMODE 1\n  SKILL {}\nEND\n"
        "VESSEL Player:Corvex\n  LATITUDE {}\n  LONGITUDE {}\n  ALTITUDE 3000\n  HEADING 90\n  AIRSPEED 200\n"
        "  THROTTLE 1\n  TEAM 0\n  TARGET Red-1\nEND\n",
        latitude, longitude, headingDeg, skill, kLatitude, kLongitude);
}

struct Layout {
    const char* name;
    double bearing, distance, heading;
};

constexpr Layout kLayouts[] = {
    {"ahead, flying away", 90, 800, 90},   {"head-on", 90, 3500, 270},  {"crossing left", 40, 2500, 180},
    {"on your tail", 270, 1800, 90},        {"crossing right", 140, 2500, 0},
};

Score Fly(host::Host& host, const std::string& scenario, const std::string& name, double seconds, unsigned seed,
          bool trace) {
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    host.modules.SetPluginPath({host::DefaultPluginDirectory()});
    host.meshes.SetDirectory(CORVEX_MESH_DIR);
    host::scenario::LoadScenarioText(host, scenario, name);
    Score score;
    Referee(host, score, trace);
    Pilot pilot(seed, trace);
    host::WindowOptions options;
    options.width = 800;
    options.height = 600;
    options.frameSeconds = kFrameSeconds;
    options.mouseAim = true;
    options.muted = true;
    options.vsync = false;
    options.endTime = host.clock.Now() + seconds;
    options.onFrame = [&](const host::FrameReport& r) {
        if (!r.gameOver) pilot.Act(r, options.width, options.height);
        return !r.gameOver;
    };
    host::PlayInWindow(host, options);
    return score;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A test pilot that plays through the window: kills and losses against skilled pilots"};
    double seconds = 300, furballSeconds = 180;
    std::vector<int> skills{1, 3};
    std::vector<int> layouts{1, 2, 3, 4, 5};
    bool trace = false;
    app.add_option("--time", seconds, "simulated seconds of each duel")->check(CLI::Range(1.0, 3600.0));
    app.add_option("--furball-time", furballSeconds, "simulated seconds of the furball (0: none)")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--skills", skills, "the enemy's skills to fly against")->check(CLI::Range(0, 3))->delimiter(',');
    app.add_option("--layouts", layouts, "the duels' layouts to fly, 1 to 5")->check(CLI::Range(1, 5))->delimiter(',');
    app.add_flag("--trace", trace, "print what the pilot sees twice a second, and the battle's messages");
    CLI11_PARSE(app, argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "test_pilot: needs a display; run it under xvfb-run\n");
        return 2;
    }

    host::Host& host = host::Host::Instance();
    fmt::print("{:<8} {:<20} {:>6} {:>7}\n", "skill", "layout", "kills", "losses");
    for (const int skill : skills) {
        Score total;
        for (const int layout : layouts) {
            const auto i = static_cast<std::size_t>(layout - 1);
            const Layout& l = kLayouts[i];
            const Score s = Fly(host, Duel(skill, l.bearing, l.distance, l.heading), "duel.scn", seconds,
                                static_cast<unsigned>(100 * skill + i), trace);
            fmt::print("{:<8} {:<20} {:>6} {:>7}\n", skill, l.name, s.kills, s.losses);
            total.kills += s.kills;
            total.losses += s.losses;
        }
        fmt::print("{:<8} {:<20} {:>6} {:>7}\n", skill, "all", total.kills, total.losses);
    }
    if (furballSeconds > 0) {
        const Score s = Fly(host, host::scenario::ReadScenarioFile(CORVEX_SCENARIO_DIR "/furball.scn"), "furball.scn",
                            furballSeconds, 7, trace);
        fmt::print("{:<8} {:<20} {:>6} {:>7}\n", "furball", fmt::format("{:.0f} s", furballSeconds), s.kills, s.losses);
    }
    return 0;
}

