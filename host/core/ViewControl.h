// Changes of input focus and camera, each told to the vessels concerned and to the event bus.
#pragma once

#include "HostTypes.h"

namespace host {

class Host;

// Gives the input focus to a vessel, or to none (null). The vessel that loses it and the one that
// gains it hear of it through clbkFocusChanged. The caller checks that the vessel may have it.
void SetFocus(Host& host, OBJHANDLE vessel);
// Gives the focus to a live vessel whose class lets it be flown; otherwise nothing changes and it
// returns false.
bool TakeFocus(Host& host, OBJHANDLE vessel);
// Points the camera at an object (null: none), in mode 0 cockpit or 1 external.
void AttachCamera(Host& host, OBJHANDLE target, int mode);
// Within kMinCameraDistance to kMaxCameraDistance however often it is scaled, so that neither a
// string of losses nor a spun wheel sends the camera out of sight or into its target.
void ScaleCameraDistance(Host& host, double factor);
void SetCameraDistance(Host& host, double distance);
constexpr double kMinCameraDistance = 0.5, kMaxCameraDistance = 8;
// The vessel after `current` in index order (wrapping round) that a player could fly, for
// watching the fighters one after another; null if there is none.
OBJHANDLE NextWatchable(const Host& host, OBJHANDLE current);
// Turns the external camera round its target and up or down, never below the target's horizon
// nor over the top.
void OrbitCamera(Host& host, double yaw, double pitch);

}  // namespace host
