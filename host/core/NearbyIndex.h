// Which vessels are near a point: their centres hashed into cubic cells, so a module that asks
// every step (a shell looking for what it hits) pays for what is near it, not for every vessel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Registry.h"

namespace host {

class NearbyIndex {
public:
    // Positions or the vessel list changed: the cells are filled afresh at the next question.
    void MarkStale() { stale = true; }
    // The index-order positions of the live vessels whose centres lie closer than `radius` to
    // `point`, ascending.
    void Find(const Registry& vessels, const glm::dvec3& point, double radius, std::vector<std::size_t>& found);

private:
    void Rebuild(const Registry& vessels);

    bool stale = true;
    std::uint64_t bucketMask = 0;
    // Vessel indexes grouped by bucket, each group in index order; bucket b holds
    // entries[starts[b]] up to entries[starts[b + 1]].
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> entries;
    std::vector<std::uint64_t> bucketOf;     // per vessel index, while filling
    std::vector<std::uint32_t> bucketFill;   // the next free entry of each bucket, while filling
};

}  // namespace host
