// The host's default behaviour for every VESSEL2 callback.
#include "HostAPI.h"
#include "Vessel.h"
#include "core/Host.h"
#include "hud/StandardHud.h"
#include "scenario/ScenarioFile.h"
#include "scenario/StandardLines.h"

namespace {

const host::VesselRecord* Rec(OBJHANDLE h) { return host::Host::Instance().vessels.Find(h); }

}  // namespace

VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {}

// Most defaults do nothing, and those that return a bool or an int return false or 0.
void VESSEL2::clbkSetClassCaps(FILEHANDLE) {}
void VESSEL2::clbkSaveState(FILEHANDLE scn) {
    const host::VesselRecord* rec = Rec(GetHandle());
    // The default save writes only the host's standard lines for this vessel. It writes nothing
    // when the file has no output or the vessel is unknown.
    if (scn && scn->out && rec) *scn->out += host::scenario::StandardLinesOf(*rec);
}
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}
void VESSEL2::clbkSetStateEx(const void*) {}
void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkFocusChanged(bool, OBJHANDLE, OBJHANDLE) {}
void VESSEL2::clbkPreStep(double, double, double) {}
void VESSEL2::clbkPostStep(double, double, double) {}
bool VESSEL2::clbkPlaybackEvent(double, double, const char*, const char*) { return false; }
void VESSEL2::clbkVisualCreated(VISHANDLE, int) {}
void VESSEL2::clbkVisualDestroyed(VISHANDLE, int) {}
void VESSEL2::clbkDrawHUD(int, const HUDPAINTSPEC* hps, HDC hDC) {
    // The HUD is left to the host's standard drawer, which is given the record, or null for an
    // unknown handle. Nothing is drawn without a paint spec.
    if (hps) host::DrawStandardHud(Rec(GetHandle()), *hps, hDC);
}
void VESSEL2::clbkRCSMode(int) {}
void VESSEL2::clbkADCtrlMode(DWORD) {}
void VESSEL2::clbkHUDMode(int) {}
void VESSEL2::clbkMFDMode(int, int) {}
void VESSEL2::clbkNavMode(int, bool) {}
void VESSEL2::clbkDockEvent(int, OBJHANDLE) {}
void VESSEL2::clbkAnimate(double) {}
// The key, panel and virtual-cockpit callbacks that follow return 0 or false by default.
int VESSEL2::clbkConsumeDirectKey(char*) { return 0; }
int VESSEL2::clbkConsumeBufferedKey(DWORD, bool, char*) { return 0; }
bool VESSEL2::clbkLoadGenericCockpit() { return false; }
bool VESSEL2::clbkLoadPanel(int) { return false; }
bool VESSEL2::clbkPanelMouseEvent(int, int, int, int) { return false; }
bool VESSEL2::clbkPanelRedrawEvent(int, int, SURFHANDLE) { return false; }
bool VESSEL2::clbkLoadVC(int) { return false; }
bool VESSEL2::clbkVCMouseEvent(int, int, VECTOR3&) { return false; }
bool VESSEL2::clbkVCRedrawEvent(int, int, SURFHANDLE) { return false; }
