// Loading a scenario: environment, then each vessel in file order, then the focus.
#include <algorithm>

#include "LoadContext.h"
#include "Scenario.h"
#include "Vessel.h"
#include "core/Host.h"
#include "core/VesselStatus.h"
#include "core/ViewControl.h"
#include "physics/Frames.h"
#include "base/Text.h"

namespace host::scenario {

namespace {

// Captures each tank's capacity and the thruster count from the vessel's definition, which Resolve
// later takes along with the placement the block gave.
VesselShape ShapeOf(const VesselRecord& rec) {
    VesselShape shape;
    for (const Tank& tank : rec.body.def.tanks) shape.tankCapacities.push_back(tank.capacity);
    shape.thrusterCount = rec.body.def.thrusters.size();
    return shape;
}

// Clears the active load however the module's callback ends.
struct ActiveLoadScope {
    // Sets the global active load and marks the host as inside this vessel's callback; the
    // destructor clears both even when clbkLoadStateEx throws.
    ActiveLoadScope(Host& host, LoadContext& load, OBJHANDLE vessel) : host(host) {
        ActiveLoad() = &load;
        host.inCallbackOf = vessel;
    }
    ~ActiveLoadScope() {
        ActiveLoad() = nullptr;
        host.inCallbackOf = nullptr;
    }
    Host& host;
};

// A vessel the physics left at rest lies within a hair of where Place settles it.
bool RestsWhereSettled(const RigidState& exact, const RigidState& settled) {
    // Position within 0.05, speed at most 0.1 and each rotation column within 0.01; any one beyond
    // means not at rest there.
    if (glm::length(exact.pos - settled.pos) > 0.05 || glm::length(exact.vel) > 0.1) return false;
    for (int c = 0; c < 3; ++c)
        if (glm::length(exact.rot[c] - settled.rot[c]) > 0.01) return false;
    return true;
}

void LoadVessel(Host& host, const Document& doc, const VesselBlock& block, std::vector<OBJHANDLE>& created,
                std::vector<std::string>& warnings) {
    VesselRecord* rec = nullptr;
    try {
        // Instantiate's error gains the block's file and line. The handle goes into created at
        // once, so Unmake removes this vessel if anything later fails.
        rec = &host.Instantiate(block.name, block.className);
    } catch (const Error& e) {
        throw Error(Where(doc.fileName, block.line) + ": " + e.what());
    }
    created.push_back(rec->handle);

    LoadContext load;
    load.doc = &doc;
    load.file.block = &block;
    load.vessel = rec->handle;
    load.shape = ShapeOf(*rec);
    load.status = host::StatusOf(*rec);
    load.warnings = &warnings;
    {
        ActiveLoadScope scope(host, load, rec->handle);
        rec->instance->clbkLoadStateEx(&load.file, &load.status);
    }
    // The callback reports problems through load.error, which becomes the load's exception here.
    if (!load.error.empty()) throw Error(load.error);
    // A vessel that deleted itself during its callback is not placed, yet stays in created.
    if (rec->deleted) return;

    const Setup setup = Resolve(load.placement, load.shape);
    int line = block.line;
    if (const std::string problem = GroundProblem(load.placement, setup.state, line); !problem.empty())
        throw Error(Where(doc.fileName, line) + ": " + problem);

    // Place it, then put back exactly what the status record cannot carry (the full rotation,
    // every tank, every thruster). A landed vessel keeps the place on the ground Place gave it,
    // unless the block had it there already, as a saved one does.
    ApplySetup(*rec, setup);
    // Taken after ApplySetup and before Place, so it holds the block's exact state to restore once
    // Place has settled the vessel.
    const VesselRecord exact = *rec;
    host.Place(*rec, host::StatusOf(exact));
    if (!exact.body.state.landed || RestsWhereSettled(exact.body.state, rec->body.state)) rec->body.state = exact.body.state;
    rec->body.def.tanks = exact.body.def.tanks;
    rec->body.def.thrusters = exact.body.def.thrusters;
}

void GiveFocus(Host& host, const Document& doc, const std::vector<OBJHANDLE>& created,
               std::vector<std::string>& warnings) {
    // Without FOCUS an existing focus is kept; otherwise created vessels are tried in file order
    // and the first to accept wins. If none accepts, the load still succeeds.
    if (doc.focus.empty()) {
        // Someone must have the controls: the first vessel that can take them.
        if (host.view.focus) return;
        for (OBJHANDLE h : created)
            if (TakeFocus(host, h)) return;
        return;
    }
    const VesselRecord* rec = host.vessels.FindByName(doc.focus);
    // A name matching no vessel fails the load; a vessel refusing the focus only adds a warning.
    if (!rec) throw Error(Where(doc.fileName, doc.focusLine) + ": FOCUS names no vessel " + Quote(doc.focus));
    if (!TakeFocus(host, rec->handle))
        warnings.push_back(Where(doc.fileName, doc.focusLine) + ": warning: vessel " + Quote(doc.focus) +
                           " cannot take the focus");
}

// A load that failed takes back what it made, the last first.
void Unmake(Host& host, const std::vector<OBJHANDLE>& created) {
    // Handles that Find no longer resolves, such as a vessel that deleted itself, are skipped.
    for (auto h = created.rbegin(); h != created.rend(); ++h)
        if (VesselRecord* rec = host.vessels.Find(*h)) host.Delete(*rec);
}

}  // namespace

LoadContext*& ActiveLoad() {
    // One pointer for the whole program, returned by reference so ActiveLoadScope can set and
    // clear it.
    static LoadContext* active = nullptr;
    return active;
}

void ApplySetup(VesselRecord& rec, const Setup& setup) {
    rec.body.state = setup.state;
    // Tank masses and thruster levels are copied index by index up to the shorter length. The
    // throttle comes last, so its main and hover levels override per-thruster levels for those
    // groups.
    if (setup.tankMasses)
        for (std::size_t i = 0; i < rec.body.def.tanks.size() && i < setup.tankMasses->size(); ++i)
            rec.body.def.tanks[i].mass = (*setup.tankMasses)[i];
    if (setup.thrusterLevels)
        for (std::size_t i = 0; i < rec.body.def.thrusters.size() && i < setup.thrusterLevels->size(); ++i)
            rec.body.def.thrusters[i].level = (*setup.thrusterLevels)[i];
    if (setup.throttle) {
        for (int i : rec.def.groups[THGROUP_MAIN]) rec.body.def.thrusters[i].level = setup.throttle->main;
        for (int i : rec.def.groups[THGROUP_HOVER]) rec.body.def.thrusters[i].level = setup.throttle->hover;
    }
}

LoadReport LoadScenarioText(Host& host, std::string_view content, const std::string& fileName) {
    // Parsing comes before any change to the host, so a malformed file leaves it untouched; after
    // that, clock and random state are saved for restoring on failure.
    const Document doc = ParseDocument(content, fileName);
    const Clock clockBefore = host.clock;
    const Random rngBefore = host.rng;
    LoadReport report;
    std::vector<OBJHANDLE> created;
    try {
        host.clock.start = doc.environment.time;
        host.clock.step = doc.environment.step;
        host.clock.steps = 0;
        host.rng.seed(doc.environment.seed);
        // Seeding and then discarding DRAWS numbers puts the generator where it stood: with DRAWS
        // 5 the next draw is the sixth.
        host.rng.discard(doc.environment.draws);
        for (const VesselBlock& block : doc.vessels) LoadVessel(host, doc, block, created, report.warnings);
        GiveFocus(host, doc, created, report.warnings);
    } catch (...) {
        Unmake(host, created);
        host.clock = clockBefore;
        host.rng = rngBefore;
        throw;
    }
    // Counts every vessel instantiated, including one that deleted itself while loading.
    report.vessels = created.size();
    return report;
}

LoadReport AddVesselsText(Host& host, std::string_view content, const std::string& fileName) {
    const Document doc = ParseDocument(content, fileName);
    LoadReport report;
    std::vector<OBJHANDLE> created;
    try {
        // Only the document's vessels are loaded; its environment and focus are ignored and clock
        // and random state left as they are. A failure removes only the vessels this call made.
        for (const VesselBlock& block : doc.vessels) LoadVessel(host, doc, block, created, report.warnings);
    } catch (...) {
        Unmake(host, created);
        throw;
    }
    report.vessels = created.size();
    return report;
}

LoadReport LoadScenario(Host& host, const std::filesystem::path& path) {
    return LoadScenarioText(host, ReadScenarioFile(path), path.string());
}

}  // namespace host::scenario
