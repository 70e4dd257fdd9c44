/*
 * Turns each event from the bus into one compact JSON line on a stream. LogEvents subscribes a
 * handler that holds one EventWriter. The writer builds each line with its keys in insertion order
 * and numbers vessels in the order it first meets them. It asks findVessel for names and positions
 * the event does not carry. Each line is flushed as soon as it is written.
 */
#include "EventLog.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "FlightCommand.h"
#include "KeyNames.h"

namespace host {

namespace {

using json = nlohmann::ordered_json;

// Keeps the id table from event to event, so a single writer must serve the whole log for a
// vessel's id to stay the same.
class EventWriter {
public:
    explicit EventWriter(FindVessel findVessel) : findVessel(std::move(findVessel)) {}

    json Line(const Event& e) {
        json line = {{"t", e.time}};
        switch (e.kind) {
            case Event::Kind::VesselCreated:
            case Event::Kind::VesselDeleted:
                line["event"] = e.kind == Event::Kind::VesselCreated ? "created" : "deleted";
                line["vessel"] = Vessel(e.vessel, e.name, e.className);
                break;
            case Event::Kind::AnnotationText:
                line["event"] = "annotation";
                line["text"] = e.name;
                break;
            case Event::Kind::FocusChanged:
                line["event"] = "focus";
                line["vessel"] = Vessel(e.vessel, e.name, e.className);
                break;
            case Event::Kind::CameraChanged:
                line["event"] = "camera";
                line["target"] = Vessel(e.vessel, e.name, e.className);
                // Any value other than 0 is written as external.
                line["mode"] = e.value == 0 ? "cockpit" : "external";
                line["distance"] = e.distance;
                break;
            case Event::Kind::Log: {
                line["event"] = "log";
                line["text"] = e.name;
                // One look at the record gives both who the line is about and where it is.
                const std::optional<VesselName> who = e.vessel ? findVessel(e.vessel) : std::nullopt;
                // A handle that findVessel no longer knows is written as null, the same as no
                // handle.
                line["vessel"] = who ? Vessel(e.vessel, who->name, who->className) : json(nullptr);
                if (who && who->motion) line["at"] = At(*who->motion);
                break;
            }
            case Event::Kind::MeshesCleared:
                line["event"] = "meshes-cleared";
                line["vessel"] = Vessel(e.vessel, e.name, e.className);
                break;
            case Event::Kind::GameOver:
                line["event"] = "game over";
                break;
            case Event::Kind::Message:
                line["event"] = "message";
                line["text"] = e.name;
                // Message, key and control lines return here without "during". Only the cases that
                // break out of the switch reach the "during" field below.
                return line;
            case Event::Kind::KeyDelivered: {
                line["event"] = "key";
                const std::string_view name = KeyName(static_cast<DWORD>(e.value));
                // A code with no name leaves "key" null; "code" still carries the number.
                line["key"] = name.empty() ? json(nullptr) : json(name);
                line["code"] = e.value;
                line["down"] = e.down;
                if (e.repeat) line["repeat"] = true;
                line["vessel"] = Vessel(e.vessel, e.name, e.className);
                return line;
            }
            case Event::Kind::FlightCommanded:
                line["event"] = "control";
                line["control"] = FlightAxisName(static_cast<FlightAxis>(e.value));
                line["level"] = e.level;
                line["vessel"] = Vessel(e.vessel, e.name, e.className);
                return line;
        }
        line["during"] = During(e.during);
        return line;
    }

private:
    json Vessel(OBJHANDLE handle, const std::string& name, const std::string& className) {
        if (!handle) return nullptr;
        // The argument is evaluated before insertion, and emplace inserts only an unseen handle.
        // So the first vessel gets id 1, the next 2, and a handle seen again keeps its id. A null
        // handle returns above and never takes an id.
        const auto [it, added] = ids.emplace(handle, static_cast<int>(ids.size()) + 1);
        return {{"id", it->second}, {"name", name}, {"class", className}};
    }

    // A vessel by its record, or null. It is still on record while its callback runs, even if it
    // deleted itself.
    json During(OBJHANDLE handle) {
        const std::optional<VesselName> who = handle ? findVessel(handle) : std::nullopt;
        return who ? Vessel(handle, who->name, who->className) : json(nullptr);
    }

    static json At(const VesselMotion& m) {
        return {{"lat", m.lat}, {"lng", m.lng}, {"alt", m.alt}, {"east", m.east}, {"up", m.up}, {"north", m.north}};
    }

    FindVessel findVessel;
    std::map<OBJHANDLE, int> ids;
};

}  // namespace

void LogEvents(EventBus& events, FindVessel findVessel, std::ostream& out) {
    // Shared, because the subscribed handler may be copied, and every copy must use one id table.
    auto writer = std::make_shared<EventWriter>(std::move(findVessel));
    // out is captured by reference, so the stream must outlive the subscription.
    events.Subscribe([writer, &out](const Event& e) {
        // Names come from modules and files: bytes that are not UTF-8 are replaced, not fatal.
        out << writer->Line(e).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // Flushing each line keeps the file complete up to the last event, even if the run stops
        // abruptly.
        out.flush();
    });
}

}  // namespace host
