/*
 * Records what happens during a run and tells it afterwards. Listen subscribes to the event bus,
 * appending each vessel creation or deletion, on-screen text and message line in arrival order
 * while tallying each class's creations and deletions. Print walks the entries, hides every entry
 * of a class whose tally ran high, lists at most kListedAtMost of the rest, then sums up the
 * hidden classes by count.
 */
#include "Timeline.h"

#include <fmt/core.h>

namespace corvex {

namespace {

// A class with more comings and goings than this (the gun's shells) is only counted.
constexpr int kListedPerClass = 12;
constexpr std::size_t kListedAtMost = 60;

}  // namespace

void Timeline::Listen(host::EventBus& events) {
    // The callback keeps this, so the Timeline must outlive every event the bus still sends.
    events.Subscribe([this](const host::Event& e) {
        using Kind = host::Event::Kind;
        switch (e.kind) {
            case Kind::VesselCreated:
                ++counts[e.className].created;
                entries.push_back({e.time, e.name + " (" + e.className + ") appears", e.className});
                break;
            case Kind::VesselDeleted:
                ++counts[e.className].deleted;
                entries.push_back({e.time, e.name + " (" + e.className + ") is gone", e.className});
                break;
            case Kind::AnnotationText:
                if (!e.name.empty()) entries.push_back({e.time, "on screen: " + e.name, ""});
                break;
            case Kind::Message: entries.push_back({e.time, e.name, ""}); break;
            default: break;
        }
    });
}

void Timeline::Print(std::FILE* out) const {
    if (entries.empty()) fmt::print(out, "  no vessel came or went, nothing was shown on screen\n");
    std::size_t listed = 0, unlisted = 0;
    for (const Entry& entry : entries) {
        const auto count = counts.find(entry.className);
        // Uses the run's final tallies: a class created 8 times and deleted 5 times (13 > 12) has
        // all its entries hidden, even its first.
        if (count != counts.end() && count->second.created + count->second.deleted > kListedPerClass) continue;
        if (listed == kListedAtMost) {
            ++unlisted;
            continue;
        }
        fmt::print(out, "  {:9.2f} s  {}\n", entry.time, entry.text);
        ++listed;
    }
    if (unlisted) fmt::print(out, "  ... and {} more\n", unlisted);
    for (const auto& [className, count] : counts)
        if (count.created + count.deleted > kListedPerClass)
            fmt::print(out, "  {}: {} appeared, {} gone\n", className, count.created, count.deleted);
}

}  // namespace corvex
