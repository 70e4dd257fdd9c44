// The host functions a vessel module may call. All run on the simulation thread.
#pragma once

#include "HostTypes.h"

class VESSEL;

// Vessel life
OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status);
// The vessel's focus and camera go to the alternative vessel if there is one, else to none until
// a vessel is given them. The instance is released at the end of the step.
bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = nullptr);
VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
bool oapiIsVessel(OBJHANDLE hVessel);
DWORD oapiGetVesselCount();
OBJHANDLE oapiGetVesselByIndex(int index);
OBJHANDLE oapiGetVesselByName(const char* name);
// The vessels other than hRef whose centres lie closer than `radius` to hRef's, in index order:
// the first `max` go into `list` (which may be null when max is 0) and the number of all of them
// is returned; 0 for a stale handle. The host keeps the vessels in a grid of cells, so asking
// every step costs what is near, not what is in the world.
DWORD oapiGetVesselsNear(OBJHANDLE hRef, double radius, OBJHANDLE* list, DWORD max);

// State queries (global frame, SI units, radians)
void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos);
void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* vel);
bool oapiGetAirspeedVector(OBJHANDLE hVessel, VECTOR3* speedvec);
bool oapiGetHeading(OBJHANDLE hVessel, double* heading);
bool oapiGetAltitude(OBJHANDLE hVessel, double* alt);
bool oapiGetEquPos(OBJHANDLE hVessel, double* longitude, double* latitude, double* radius);
double oapiGetSize(OBJHANDLE hObj);

// Time and chance
double oapiGetSimTime();
double oapiRand();

// View
// The vessel that had the focus before; null also when hVessel cannot take the focus.
OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);
OBJHANDLE oapiGetFocusObject();
void oapiCameraAttach(OBJHANDLE hObj, int mode);  // mode 0 cockpit, 1 external
void oapiCameraScaleDist(double dscale);

// On-screen text; the rectangle is left, top, right, bottom in fractions of the window. A text
// stays until replaced.
NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& col);
void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2);
void oapiAnnotationSetText(NOTEHANDLE hNote, const char* note);

// MFDs: mode id 0 is no mode; MFD 0 is the left one, 1 the right one
// Ids count from 1; registering a name again gives its first id, a null or empty name gives 0.
int oapiRegisterMFDMode(const MFDMODESPEC& spec);
// The same for a mode that the host runs through the module's callbacks; registering a name again
// gives its first id and replaces its callbacks.
int oapiRegisterMFDModeEx(const MFDMODESPEC& spec, const MFDMODECALLBACKS& callbacks);
// The id of the mode registered under the name, and its record through the second argument if
// one is given; 0 (no mode) and a null record for a name nobody registered.
int oapiGetMFDModeSpec(const char* name, MFDMODESPEC** spec = nullptr);
int oapiGetMFDMode(int mfd);
// Shows the mode (0 closes the MFD) and returns the mode shown afterwards: an unregistered mode
// changes nothing, an MFD that does not exist gives 0.
int oapiOpenMFD(int mode, int mfd);
// 1 if a mode showing on the MFD received the key, 0 otherwise; a mode with callbacks gets it
// through its consumeKey at once.
int oapiSendMFDKey(int mfd, DWORD key);

// Scenario files
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string);
void oapiWriteScenario_int(FILEHANDLE scn, const char* item, int value);
void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double value);

// The host's log: a line of text, about a vessel if one is given, for whoever follows the run
// (the event log, the end-of-run story). The host adds the time and the vessel in whose callback
// it was written.
void oapiWriteLog(const char* line, OBJHANDLE about = nullptr);

// What the game means by its vessels, which the host cannot tell from their names or shapes. The
// host paints a vessel in its team's colour and tells friend from foe by it; draws a projectile as
// a tracer and the moment it loses its meshes as its burst; and, once the game is over, shows the
// result and offers a new game. A vessel nobody gave a team has none; teams 0 and below are the
// player's side.
void oapiSetVesselTeam(OBJHANDLE hVessel, int team);
void oapiSetVesselProjectile(OBJHANDLE hVessel);
void oapiEndGame();
// Whether the vessel's own autopilot flies it, said whenever that changes: the window tells the
// player when the autopilot flies the player's vessel. A vessel that never said is flown by hand.
void oapiSetVesselAutopilot(OBJHANDLE hVessel, bool on);

// Module frame
void InitLib(HINSTANCE hModule);
// "Mmm dd yyyy" as yyyymmdd; 0 for a malformed date.
int Date2Int(const char* date);
