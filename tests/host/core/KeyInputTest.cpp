// Buffered keys reach the focus vessel at the start of the step they fall due in; focus and
// camera changes are told to the vessels and to the event bus.
#include <cmath>

#include "HostFixture.h"
#include "Probe.h"

namespace {

// Goes through VESSEL2 before Probe because the interface pointer is a VESSEL*; valid only for a
// live vessel of the Probe class.
Probe& ProbeOf(OBJHANDLE h) { return *static_cast<Probe*>(static_cast<VESSEL2*>(oapiGetVesselInterface(h))); }

// Fixture that records every event the host publishes, in publication order, for the tests to
// filter by kind.
class KeyInputTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Subscribes only after the base SetUp has built the host, so nothing from earlier tests
        // is recorded.
        host.events.Subscribe([this](const host::Event& e) { seen.push_back(e); });
    }

    // Keeps publication order, so index 0 is the earliest event of that kind.
    std::vector<host::Event> Seen(host::Event::Kind kind) const {
        std::vector<host::Event> found;
        for (const host::Event& e : seen)
            if (e.kind == kind) found.push_back(e);
        return found;
    }

    std::vector<host::Event> seen;
};

// All three keys are due at time 0, so one step delivers them in push order; stateDown is the key
// state at delivery, which is up again for the second SPACE.
TEST_F(KeyInputTest, KeysGoToTheFocusVesselOnlyWithTheKeyState) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    OBJHANDLE b = Create("B", "Probe", StatusAt(100));
    oapiSetFocusObject(b);
    host.keyboard.Push({0, OAPI_KEY_SPACE, true});
    host.keyboard.Push({0, OAPI_KEY_Q, true});
    host.keyboard.Push({0, OAPI_KEY_SPACE, false});
    host.Step();
    // A is not the focus, so it receives none of the keys.
    EXPECT_TRUE(ProbeOf(a).keys.empty());
    const auto& keys = ProbeOf(b).keys;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, OAPI_KEY_SPACE);
    EXPECT_TRUE(keys[0].down);
    EXPECT_TRUE(keys[0].stateDown);
    EXPECT_EQ(keys[1].key, OAPI_KEY_Q);
    EXPECT_EQ(keys[2].key, OAPI_KEY_SPACE);
    EXPECT_FALSE(keys[2].down);
    EXPECT_FALSE(keys[2].stateDown);
    // The high bit of a key's state byte marks it held; Q was pressed and never released.
    EXPECT_TRUE(host.keyboard.State()[OAPI_KEY_Q] & 0x80) << "Q is still held";
    // Each delivery is also published, with the key code carried in value.
    const auto delivered = Seen(host::Event::Kind::KeyDelivered);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].vessel, b);
    EXPECT_EQ(delivered[0].value, static_cast<int>(OAPI_KEY_SPACE));
    EXPECT_TRUE(delivered[0].down);
}

// Keys are pushed out of time order; delivery follows due time, and keys due at the same time keep
// their push order.
TEST_F(KeyInputTest, EachKeyWaitsForTheFirstStepAtOrAfterItsTime) {
    oapiSetFocusObject(Create("A", "Probe", StatusAt(100)));
    host.keyboard.Push({0.5, OAPI_KEY_M, true});
    host.keyboard.Push({0.1, OAPI_KEY_N, true});
    host.keyboard.Push({0.1, OAPI_KEY_N, false});
    host.keyboard.Push({0, OAPI_KEY_Q, true});
    while (!host.keyboard.Empty()) host.Step();
    const auto delivered = Seen(host::Event::Kind::KeyDelivered);
    struct Expected {
        double time;
        DWORD key;
        bool down;
    };
    // With steps of 1/128 s, as these times assume, 0.1 falls between 12/128 = 0.09375 and 13/128
    // = 0.1015625, so both N events arrive at 13/128; 0.5 is exactly 64/128.
    const Expected expected[] = {
        {0, OAPI_KEY_Q, true}, {13 / 128.0, OAPI_KEY_N, true}, {13 / 128.0, OAPI_KEY_N, false}, {0.5, OAPI_KEY_M, true}};
    ASSERT_EQ(delivered.size(), std::size(expected));
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact comparison is sound because multiples of 1/128 are exact in binary.
        EXPECT_EQ(delivered[i].time, expected[i].time);
        EXPECT_EQ(delivered[i].value, static_cast<int>(expected[i].key));
        EXPECT_EQ(delivered[i].down, expected[i].down);
    }
}

// SPACE is held over steps 0 to 3 and 5 to 10; it repeats two steps after each press and every two
// steps after that until released, while Q, held throughout, never repeats.
TEST_F(KeyInputTest, AHeldFireKeyRepeatsEveryOtherStepFromItsPressAndTogglesDoNot) {
    oapiSetFocusObject(Create("A", "Probe", StatusAt(100)));
    host.keyboard.Push({0, OAPI_KEY_SPACE, true});
    host.keyboard.Push({0, OAPI_KEY_Q, true});
    host.keyboard.Push({3 / 128.0, OAPI_KEY_SPACE, false});
    host.keyboard.Push({5 / 128.0, OAPI_KEY_SPACE, true});
    host.keyboard.Push({10 / 128.0, OAPI_KEY_SPACE, false});
    // Fourteen steps run steps 0 to 13, past the last release at step 10.
    for (int step = 0; step < 14; ++step) host.Step();
    struct Expected {
        int step;
        bool down, repeat;
    };
    // Traced: press 0, repeat 2, release 3; press 5, repeats 7 and 9, release 10. The repeat count
    // restarts at each press rather than running on from step 0.
    const Expected expected[] = {{0, true, false}, {2, true, true},  {3, false, false}, {5, true, false},
                                 {7, true, true},  {9, true, true}, {10, false, false}};
    std::vector<host::Event> space;
    for (const host::Event& e : Seen(host::Event::Kind::KeyDelivered))
        if (e.value == static_cast<int>(OAPI_KEY_SPACE)) space.push_back(e);
    ASSERT_EQ(space.size(), std::size(expected));
    for (std::size_t i = 0; i < space.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(space[i].time, expected[i].step / 128.0);
        EXPECT_EQ(space[i].down, expected[i].down);
        EXPECT_EQ(space[i].repeat, expected[i].repeat);
    }
    // Only one KeyDelivered event is not SPACE: Q's single press.
    EXPECT_EQ(Seen(host::Event::Kind::KeyDelivered).size(), space.size() + 1) << "Q, held all along, came once";
}

// Without a focus the key is still published, with a null vessel, and no vessel receives it.
TEST_F(KeyInputTest, KeysWithoutAFocusVesselGoNowhere) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    host.keyboard.Push({0, OAPI_KEY_SPACE, true});
    host.Step();
    EXPECT_TRUE(ProbeOf(a).keys.empty());
    ASSERT_EQ(Seen(host::Event::Kind::KeyDelivered).size(), 1u);
    EXPECT_EQ(Seen(host::Event::Kind::KeyDelivered)[0].vessel, nullptr);
    oapiSetFocusObject(a);
    // Due at the current clock time, so it is delivered in the very next step.
    host.keyboard.Push({host.clock.Now(), OAPI_KEY_SPACE, true});
    host.Step();
    EXPECT_EQ(ProbeOf(a).keys.size(), 1u);
}

// A deletes itself on the first of three keys due together; the other two are still published but
// with a null vessel, and focus passes to nobody.
TEST_F(KeyInputTest, AVesselThatDeletesItselfOnAKeyGetsNoMoreKeys) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    OBJHANDLE b = Create("B", "Probe", StatusAt(100));
    oapiSetFocusObject(a);
    ProbeOf(a).deleteSelfOnKey = true;
    for (DWORD key : {OAPI_KEY_1, OAPI_KEY_2, OAPI_KEY_3}) host.keyboard.Push({0, key, true});
    host.Step();
    EXPECT_FALSE(oapiIsVessel(a));
    EXPECT_EQ(oapiGetFocusObject(), nullptr) << "nobody takes the focus until the game gives it";
    const auto delivered = Seen(host::Event::Kind::KeyDelivered);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].vessel, a);
    EXPECT_EQ(delivered[1].vessel, nullptr);
    EXPECT_EQ(delivered[2].vessel, nullptr);
    EXPECT_TRUE(ProbeOf(b).keys.empty());
    // The step carried on after the deletion: B's pre-step still ran once.
    EXPECT_EQ(ProbeOf(b).preSteps, 1);
}

// oapiSetFocusObject returns the previous focus; setting the current focus again changes nothing
// and tells no vessel.
TEST_F(KeyInputTest, FocusChangesAreToldToBothVessels) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    OBJHANDLE b = Create("B", "Probe", StatusAt(100));
    EXPECT_EQ(oapiSetFocusObject(a), nullptr);
    EXPECT_EQ(oapiSetFocusObject(b), a);
    EXPECT_EQ(oapiSetFocusObject(b), b) << "no change";
    // A hears that it gained focus and later that it lost it; each call names the new and old
    // vessel.
    const auto& callsA = ProbeOf(a).focusCalls;
    const auto& callsB = ProbeOf(b).focusCalls;
    ASSERT_EQ(callsA.size(), 2u);
    EXPECT_TRUE(callsA[0].gained);
    EXPECT_EQ(callsA[0].newVessel, a);
    EXPECT_EQ(callsA[0].oldVessel, nullptr);
    EXPECT_FALSE(callsA[1].gained);
    EXPECT_EQ(callsA[1].newVessel, b);
    EXPECT_EQ(callsA[1].oldVessel, a);
    ASSERT_EQ(callsB.size(), 1u);
    EXPECT_TRUE(callsB[0].gained);
    // Two changes only: the repeated set of B published no event.
    const auto changes = Seen(host::Event::Kind::FocusChanged);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].vessel, b);
    EXPECT_EQ(changes[1].name, "B");
}

// Each refused handle returns null and leaves A in focus without telling anyone.
TEST_F(KeyInputTest, FocusIsRefusedToVesselsThatCannotTakeIt) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    OBJHANDLE shy = Create("Shy", "Probe", StatusAt(100));
    OBJHANDLE gone = Create("Gone", "Probe", StatusAt(100));
    ProbeOf(shy).SetEnableFocus(false);
    oapiDeleteVessel(gone);
    oapiSetFocusObject(a);
    // Clears the events from the successful set above, so only those the refusals produce are
    // counted.
    seen.clear();
    // A vessel that disabled focus, a deleted vessel, null, and the planet handle, which is no
    // vessel.
    for (OBJHANDLE h : {shy, gone, static_cast<OBJHANDLE>(nullptr), host::Registry::PlanetHandle()}) {
        EXPECT_EQ(oapiSetFocusObject(h), nullptr);
        EXPECT_EQ(oapiGetFocusObject(), a);
    }
    EXPECT_TRUE(seen.empty());
}

// The alternative named when the focus vessel is deleted: none clears focus and camera; a
// focusable one takes both; one with focus disabled takes only the camera; the deleted vessel
// itself counts as none.
TEST_F(KeyInputTest, DeletingTheFocusVesselHandsFocusAndCameraToTheAlternative) {
    enum Alternative { None, Focusable, Shy, Itself };
    struct Case {
        Alternative alternative;
        bool focusMoves, cameraMoves;
    };
    const Case cases[] = {{None, false, false}, {Focusable, true, true}, {Shy, false, true}, {Itself, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternative);
        // Each case starts from a fresh host, with the module directories set again so that Create
        // can load Probe.
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
        OBJHANDLE player = Create("Player", "Probe", StatusAt(100));
        OBJHANDLE other = Create("Other", "Probe", StatusAt(100));
        if (c.alternative == Shy) ProbeOf(other).SetEnableFocus(false);
        oapiSetFocusObject(player);
        oapiCameraAttach(player, 1);
        const OBJHANDLE alternative = c.alternative == None ? nullptr : c.alternative == Itself ? player : other;
        ASSERT_TRUE(oapiDeleteVessel(player, alternative));
        EXPECT_EQ(oapiGetFocusObject(), c.focusMoves ? other : nullptr);
        EXPECT_EQ(host.view.cameraTarget, c.cameraMoves ? other : nullptr);
        // A step does not pick a new focus on its own.
        host.Step();
        EXPECT_EQ(oapiGetFocusObject(), c.focusMoves ? other : nullptr);
    }
}

// Camera events: attaching in mode 1 starts at distance 1, scaling by 2 keeps mode 1 at distance
// 2, switching to mode 0 keeps distance 2.
TEST_F(KeyInputTest, CameraChangesCarryTargetModeAndDistance) {
    OBJHANDLE a = Create("A", "Probe", StatusAt(100));
    oapiCameraAttach(a, 1);
    oapiCameraScaleDist(2);
    oapiCameraAttach(a, 0);
    // Attaching to the same target in the same mode publishes nothing.
    oapiCameraAttach(a, 0);  // no change
    // Zero, negative, NaN and infinite factors are ignored without an event.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) oapiCameraScaleDist(bad);
    // A null target is ignored, so the camera stays on A and no fourth event appears.
    oapiCameraAttach(nullptr, 1);
    const auto changes = Seen(host::Event::Kind::CameraChanged);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].vessel, a);
    EXPECT_EQ(changes[0].value, 1);
    EXPECT_EQ(changes[0].distance, 1);
    EXPECT_EQ(changes[1].value, 1);
    EXPECT_EQ(changes[1].distance, 2);
    EXPECT_EQ(changes[2].value, 0);
    EXPECT_EQ(changes[2].distance, 2);
    EXPECT_EQ(host.view.cameraTarget, a);
}

}  // namespace
