// The NR23 plug-in: registers the MFD mode "NR23" with the host and runs the cannon behind it.
#include "Cannon.h"
#include "HostAPI.h"
#include "ModuleExports.h"

namespace {

nr23::Cannon cannon;  // the plug-in's one cannon state, for the vessel whose MFD shows it

bool ConsumeKey(int, DWORD key, void*) { return nr23::ConsumeKey(cannon, oapiGetFocusObject(), key); }
void Update(int, HDC hdc, int width, int, void*) { nr23::DrawDisplay(cannon, hdc, width); }
const char* Label(int, int button, void*) { return nr23::ButtonLabel(button); }

}  // namespace

DLLCLBK void InitModule(HINSTANCE) {
    cannon = nr23::Cannon{};
    oapiRegisterMFDModeEx({"NR23", 0}, {nullptr, ConsumeKey, Update, Label});
}
