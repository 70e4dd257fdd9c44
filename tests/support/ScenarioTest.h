// Loading scenario text into a fresh host, for the scenario tests.
#pragma once

#include <string>

#include "Corvex.h"
#include "HostFixture.h"
#include "scenario/Scenario.h"

class ScenarioTest : public HostTest {
protected:
    host::scenario::LoadReport Load(const std::string& text) {
        return host::scenario::LoadScenarioText(host, text, "test.scn");
    }
    std::string Save() {
        std::vector<std::string> warnings;
        std::string text = host::scenario::ScenarioText(host, warnings);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // called only on a non-empty list; only the first warning is shown.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return text;
    }
    static Corvex& Fighter(OBJHANDLE vessel) {
        // No null check: the handle must name a live Corvex.
        return *static_cast<Corvex*>(static_cast<VESSEL2*>(oapiGetVesselInterface(vessel)));
    }
    static Corvex& Fighter(const char* name) { return Fighter(oapiGetVesselByName(name)); }
};
