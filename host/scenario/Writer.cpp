// Saving the running simulation as a scenario.
#include <cmath>

#include "Numbers.h"
#include "base/OutputFile.h"
#include "Scenario.h"
#include "ScenarioFile.h"
#include "Vessel.h"
#include "core/Host.h"
#include "base/Text.h"

namespace host::scenario {

namespace {

// A name that reads back the same from a VESSEL or FOCUS line.
bool NameFitsALine(const std::string& name) {
    // Tabs are allowed, but other control characters and DEL are not; blanks at the ends would be
    // lost when the line is trimmed on reading.
    if (name.empty() || name.size() > 1024) return false;
    for (char c : name)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return false;
    return Trim(name) == name;
}

bool Finite(const glm::dvec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const RigidState& s) {
    return Finite(s.pos) && Finite(s.vel) && Finite(s.angVel) && Finite(s.rot[0]) && Finite(s.rot[1]) &&
           Finite(s.rot[2]);
}

}  // namespace

std::string ScenarioText(Host& host, std::vector<std::string>& warnings) {
    std::string out = "# Corvex scenario\n";
    out += "ENVIRONMENT\n";
    out += "  TIME " + FormatNumber(host.clock.Now()) + "\n";
    out += "  STEP " + FormatNumber(host.clock.step) + "\n";
    out += "  SEED " + std::to_string(host.rng.Seed()) + "\n";
    out += "  DRAWS " + std::to_string(host.rng.Draws()) + "\n";
    out += "END\n";

    // Every name is checked before any module is called, so a bad name throws before any callback
    // runs.
    const std::vector<VesselRecord*> vessels = host.vessels.InOrder();
    for (std::size_t i = 0; i < vessels.size(); ++i)
        if (!NameFitsALine(vessels[i]->name))
            throw Error("cannot save vessel " + std::to_string(i + 1) + " of class " + vessels[i]->className +
                        ": its name " + Quote(vessels[i]->name) +
                        " is empty, too long, has blanks at its ends or holds control characters");

    // The focus is written only when the focused vessel exists and is not deleted.
    if (const VesselRecord* focus = host.vessels.Find(host.view.focus); focus && !focus->deleted) {
        out += "\nFOCUS " + focus->name + "\n";
        // A different record coming back means the names repeat; the warning says the earlier
        // vessel gets the focus on loading.
        if (host.vessels.FindByName(focus->name) != focus)
            warnings.push_back("the focus vessel shares its name " + Quote(focus->name) +
                               " with an earlier one, which gets the focus when the scenario is loaded");
    }

    for (const VesselRecord* rec : vessels) {
        // A non-finite state is only warned about; the vessel is still written.
        if (!Finite(rec->body.state))
            warnings.push_back("vessel " + Quote(rec->name) + ": its state is not finite, so the saved scenario will not load");
        // The block header holds the name and class, split at the colon.
        out += "\nVESSEL " + rec->name + ":" + rec->className + "\n";
        HostScenarioFile file;
        file.out = &out;
        file.warnings = &warnings;
        file.vesselName = rec->name;
        // Marks which vessel the module's save callback belongs to, cleared once it returns.
        host.inCallbackOf = rec->handle;
        rec->instance->clbkSaveState(&file);
        host.inCallbackOf = nullptr;
        out += "END\n";
    }
    return out;
}

void SaveScenario(Host& host, const std::filesystem::path& path, std::vector<std::string>& warnings) {
    // The whole text is built before the file is touched, so a throw from ScenarioText leaves the
    // file as it was.
    host::ReplaceFile(path, ScenarioText(host, warnings));
}

}  // namespace host::scenario
