// oapi functions for on-screen annotations, the MFDs and the host's log.
#include "HostAPI.h"
#include "base/Handles.h"
#include "core/Host.h"

namespace {

host::Host& H() { return host::Host::Instance(); }

}  // namespace

// Annotations are only appended here, never removed, so each handle stays tied to one position in
// the list.
NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& col) {
    host::Annotation note;
    note.exclusive = exclusive;
    note.size = size;
    note.colour = col;
    H().screen.annotations.push_back(note);
    // The handle encodes the new annotation's index: the first annotation made gets index 0, the
    // third index 2.
    return host::IndexHandle<NOTEHANDLE>(H().screen.annotations.size() - 1);
}

void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2) {
    if (host::Annotation* note = H().screen.FindAnnotation(hNote)) {
        note->left = x1;
        note->top = y1;
        note->right = x2;
        note->bottom = y2;
    }
}

void oapiAnnotationSetText(NOTEHANDLE hNote, const char* text) {
    host::Annotation* note = H().screen.FindAnnotation(hNote);
    if (!note) return;
    // A null text is treated as an empty string, so clearing with null and clearing with ""
    // compare equal and emit only one event between them.
    const std::string next = text ? text : "";
    // Modules rewrite their texts freely; only a change is news.
    if (note->text == next) return;
    note->text = next;
    host::Event e{host::Event::Kind::AnnotationText, H().clock.Now(), nullptr, H().inCallbackOf, next, {}, 0};
    // The annotation's index is taken back out of its handle and sent as the event's value, so a
    // listener can tell which annotation changed.
    e.value = static_cast<int>(host::HandleIndex(hNote));
    H().events.Emit(e);
}

int oapiRegisterMFDMode(const MFDMODESPEC& mode) {
    host::Screen& screen = H().screen;
    // A null or empty name registers nothing and yields 0, the id that no mode has.
    if (!mode.name || !mode.name[0]) return 0;
    // When ModeId already knows the name, that id is returned and this spec is dropped, so
    // registering a name twice keeps the first spec.
    if (const int id = screen.ModeId(mode.name)) return id;
    host::MfdMode& kept = screen.modes.emplace_back();
    kept.name = mode.name;
    kept.record = mode;
    // The stored record's name is pointed at the host's own string copy rather than at the
    // caller's buffer.
    kept.record.name = kept.name.c_str();
    // Ids are 1-based: the n-th mode registered gets id n, which is why every lookup indexes
    // modes[id - 1].
    return static_cast<int>(screen.modes.size());
}

int oapiRegisterMFDModeEx(const MFDMODESPEC& spec, const MFDMODECALLBACKS& callbacks) {
    const int id = oapiRegisterMFDMode(spec);
    // Callbacks are stored only when the registration yields an id; for a name already known they
    // replace that mode's callbacks.
    if (id) H().screen.modes[id - 1].callbacks = callbacks;
    return id;
}

int oapiGetMFDModeSpec(const char* name, MFDMODESPEC** record) {
    host::Screen& screen = H().screen;
    const int id = screen.ModeId(name);
    // An unknown name stores null in record, if one is given, and returns 0.
    if (record) *record = id ? &screen.modes[id - 1].record : nullptr;
    return id;
}

int oapiGetMFDMode(int mfd) {
    const host::Mfd* m = H().screen.FindMfd(mfd);
    return m ? m->mode : 0;
}

int oapiOpenMFD(int mode, int mfd) {
    host::Mfd* m = H().screen.FindMfd(mfd);
    if (!m) return 0;
    // Mode 0 closes the MFD. A mode that is not registered leaves the current mode as it is, and
    // the return value is whatever the MFD shows afterwards.
    if (mode == 0 || H().screen.IsMode(mode)) m->mode = mode;
    return m->mode;
}

int oapiSendMFDKey(int mfd, DWORD key) {
    host::Mfd* m = H().screen.FindMfd(mfd);
    // A missing MFD, or one with no mode open, takes no key and returns 0.
    if (!m || m->mode == 0) return 0;
    // The key is recorded even when the open mode has no consumeKey callback.
    m->keys.push_back(key);
    const MFDMODECALLBACKS& run = H().screen.modes[m->mode - 1].callbacks;
    if (run.consumeKey) run.consumeKey(mfd, key, run.context);
    return 1;
}

void oapiWriteLog(const char* line, OBJHANDLE about) {
    host::Host& h = H();
    const host::VesselRecord* rec = h.vessels.Find(about);
    // Find is used, not FindLive. An unknown handle gives an event with no vessel and an empty
    // class name, and a null line is logged as empty.
    h.events.Emit({host::Event::Kind::Log, h.clock.Now(), rec ? about : nullptr, h.inCallbackOf, line ? line : "",
                   rec ? rec->className : "", 0});
}
