// One frame of the live window at common screen sizes, with the NR23 panel open, the game paused
// and the pilot's target behind (so the fighter draws its edge arrow and the tail warning shows):
// no two of the HUD's elements may overlap.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "HostFixture.h"
#include "core/Host.h"
#include "mission/Mission.h"
#include "scenario/Scenario.h"
#include "window/render/MfdPanel.h"
#include "window/render/Overlay.h"
#include "window/Window.h"

namespace {

// Tail scenario read from the directory the build passes in as CORVEX_WINDOW_TEST_DATA, joined by
// string-literal concatenation.
const std::string kTail = CORVEX_WINDOW_TEST_DATA "/tail.scn";

// One laid-out HUD piece. The label is printed in failure messages and matched by prefix in the
// presence checks.
struct Element {
    std::string what;
    host::OverlayBox box;
};

// Edges are compared strictly, so boxes that only touch do not overlap: a box ending at right=10
// and one starting at left=10 pass.
bool Overlap(const host::OverlayBox& a, const host::OverlayBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

host::OverlayBox Around(const std::vector<host::HudLine>& lines) {
    // Seeded inverted so the first endpoint replaces every side. With no lines the box stays
    // inverted, and Overlap never reports it against a normal box.
    host::OverlayBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const host::HudLine& l : lines) {
        for (const auto& [x, y] : {std::pair{l.x0, l.y0}, std::pair{l.x1, l.y1}}) {
            b.left = std::min(b.left, static_cast<float>(x));
            b.top = std::min(b.top, static_cast<float>(y));
            b.right = std::max(b.right, static_cast<float>(x));
            b.bottom = std::max(b.bottom, static_cast<float>(y));
        }
    }
    return b;
}

bool IsNumber(const std::string& text) { return text.find_first_not_of("-0123456789") == std::string::npos; }

// Queues a key-down then a key-up, so the window's event loop sees one whole press of the key.
void Tap(SDL_Scancode key) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
}

// What the frame shows, element by element: the world's marks (pitch ladder, boresight, hostile
// markers) are left out, as they stand where the world puts them.
std::vector<Element> ElementsOf(const host::FrameReport& r, const host::Host& host, int width, int height) {
    std::vector<Element> elements;
    // The fighter's edge arrow: the two strokes it draws from its tip, then its target's name.
    const std::vector<host::HudLine>& lines = r.hud->lines;
    std::size_t arrowName = r.hud->texts.size();
    // Two consecutive lines that start at the same point are taken as the arrow's two strokes from
    // its tip. The arrow's name is then taken to be the HUD's last text.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].x0 != lines[i + 1].x0 || lines[i].y0 != lines[i + 1].y0) continue;
        host::OverlayBox arrow = Around({lines[i], lines[i + 1]});
        arrowName = r.hud->texts.size() - 1;
        const host::OverlayBox name = host::TextBox(*r.hud, r.hud->texts[arrowName]);
        // The arrow's box is the union of both strokes and the name's text box.
        arrow = {std::min(arrow.left, name.left), std::min(arrow.top, name.top), std::max(arrow.right, name.right),
                 std::max(arrow.bottom, name.bottom)};
        elements.push_back({"edge arrow", arrow});
    }
    // The radar: its rim and all within it, and the texts outside it.
    const host::OverlayBox disc = Around(r.radar->lines);
    elements.push_back({"radar", disc});
    // Radar texts whose anchor lies within the rim's bounding box count as part of the radar
    // element. Number-only texts are skipped, and so is the arrow's name, which its box already
    // holds.
    for (const host::HudFrame* frame : {r.hud, r.radar}) {
        for (std::size_t i = 0; i < frame->texts.size(); ++i) {
            const host::HudText& t = frame->texts[i];
            const bool onRadar = frame == r.radar && t.x >= disc.left && t.x <= disc.right && t.y >= disc.top && t.y <= disc.bottom;
            if (onRadar || IsNumber(t.text) || (frame == r.hud && i == arrowName)) continue;
            // A boxed readout's frame stands a quarter line around it.
            const int pad = host::HudTextHeight(frame->spec) / 4;
            const bool boxed = std::any_of(frame->lines.begin(), frame->lines.end(), [&](const host::HudLine& l) {
                return l.y0 == l.y1 && l.y0 == t.y - pad && l.x0 == t.x - pad;
            });
            host::OverlayBox b = host::TextBox(*frame, t);
            if (boxed) b = {b.left - pad, b.top - pad, b.right + pad, b.bottom + pad};
            elements.push_back({"HUD text " + t.text, b});
        }
        for (const host::HudMark& m : frame->marks)
            if (m.shape == host::HudMark::Shape::None) elements.push_back({"HUD call " + m.label, host::LabelBox(*frame, m)});
    }
    // Both MFD slots are checked; an empty mode leaves that panel out.
    for (int mfd = 0; mfd < 2; ++mfd) {
        const host::MfdDisplay& display = (*r.mfds)[mfd];
        if (!display.mode.empty())
            elements.push_back({"MFD " + display.mode, host::MfdPanelBox(mfd, display.frame.spec.W, width, height)});
    }
    // Annotations with no text take no room and are skipped.
    for (const host::Annotation& note : host.screen.annotations)
        if (!note.text.empty()) elements.push_back({"annotation " + note.text, host::AnnotationBox(note, width, height)});
    for (const host::OverlayText& t : r.overlay->texts) elements.push_back({"overlay " + t.text, host::BoxOf(t)});
    return elements;
}

class HudLayoutTest : public HostTest {};

TEST_F(HudLayoutTest, NoTwoElementsOverlapAtCommonScreenSizes) {
    // The test drives a real SDL window, so it needs an X display.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; ctest runs these under xvfb-run";
    host.modules.SetPluginPath({CORVEX_PLUGIN_DIR});
    // Each size starts from a reset host with the scenario loaded fresh, so nothing carries over
    // from the last size.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        host.Reset();
        host::scenario::LoadScenario(host, kTail);
        host::WindowOptions options;
        options.width = width;
        options.height = height;
        // A fixed step of 1/64 s per frame.
        options.frameSeconds = 1.0 / 64;
        // A mission's objectives in the right-hand column, past its briefing.
        options.mission = host::mission::ReadMission(
            "MISSION\n  DESTROY 12 TEAM 1\n  DESTROY NAME Blue-1\n  SURVIVE 600\n  PROTECT Red-2\nEND\n", "tail.scn");
        std::vector<Element> elements;
        // Keys are tapped on frames 1, 2 and 4 and given until frame 8 to take effect. Frame 8
        // captures the elements and returns false, after which PlayInWindow returns and the checks
        // run.
        options.onFrame = [&](const host::FrameReport& r) {
            if (r.frame == 1) Tap(SDL_SCANCODE_ESCAPE);
            if (r.frame == 2) Tap(SDL_SCANCODE_Q);
            if (r.frame == 4) Tap(SDL_SCANCODE_P);
            if (r.frame < 8) return true;
            elements = ElementsOf(r, host, width, height);
            return false;
        };
        host::PlayInWindow(host, options);
        // Matches by prefix, so "HUD text SPD" also finds a longer SPD readout.
        const auto has = [&](const std::string& what) {
            return std::any_of(elements.begin(), elements.end(), [&](const Element& e) { return e.what.rfind(what, 0) == 0; });
        };
        // These must be present so the overlap check below is not passed by a frame that lacks
        // them.
        for (const char* what : {"edge arrow", "MFD NR23", "overlay PAUSED", "HUD call TAIL", "HUD text SPD", "annotation FRAGS",
                                 "overlay Shoot down 12 of team 1 (0/12)", "overlay Protect Red-2"})
            EXPECT_TRUE(has(what)) << width << " x " << height << ": no " << what;
        // Every unordered pair is compared once, and each overlap is reported with its screen
        // size.
        for (std::size_t i = 0; i < elements.size(); ++i)
            for (std::size_t j = i + 1; j < elements.size(); ++j)
                EXPECT_FALSE(Overlap(elements[i].box, elements[j].box))
                    << width << " x " << height << ": " << elements[i].what << " overlaps " << elements[j].what;
    }
}

}  // namespace
