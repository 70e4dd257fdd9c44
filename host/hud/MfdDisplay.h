// One MFD's display as its mode draws it, recorded like a HUD frame, with its buttons' labels.
#pragma once

#include <string>
#include <vector>

#include "HudFrame.h"

namespace host {

class Host;

struct MfdDisplay {
    std::string mode;  // the mode's name; empty when the MFD shows none
    HudFrame frame;    // the mode's drawing on a size x size surface
    std::vector<std::string> labels;  // its buttons, down the left side and on down the right
};

constexpr int kMfdButtonsPerSide = 6;

MfdDisplay DrawMfd(Host& host, int mfd, int size);

}  // namespace host
