#include "NearbyIndex.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Larger than a fighter and what a shell covers in a step, small beside the spacing of a battle.
constexpr double kCellSize = 64;  // m

// Clamped so that a vessel flung far out still has a cell; the order of cells is kept.
std::int64_t CellIndex(double coordinate) {
    constexpr double kLimit = 1e15;
    return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / kCellSize), -kLimit, kLimit));
}

// Cells far apart may share a bucket; the distance test sorts them out.
std::uint64_t CellHash(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

bool Finite(const glm::dvec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A vessel whose position is not finite is in no cell: it is near nothing.
constexpr std::uint64_t kNoBucket = ~std::uint64_t{0};

}  // namespace

void NearbyIndex::Rebuild(const Registry& vessels) {
    const std::size_t count = vessels.Count();
    std::size_t buckets = 16;
    while (buckets < 2 * count) buckets *= 2;
    bucketMask = buckets - 1;
    starts.assign(buckets + 1, 0);
    bucketOf.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::dvec3& p = vessels.At(i)->body.state.pos;
        bucketOf[i] = Finite(p) ? CellHash(CellIndex(p.x), CellIndex(p.y), CellIndex(p.z)) & bucketMask : kNoBucket;
        if (bucketOf[i] != kNoBucket) ++starts[bucketOf[i] + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
    entries.resize(starts[buckets]);
    std::vector<std::uint32_t>& next = bucketFill;
    next.assign(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        if (bucketOf[i] != kNoBucket) entries[next[bucketOf[i]]++] = static_cast<std::uint32_t>(i);
    stale = false;
}

void NearbyIndex::Find(const Registry& vessels, const glm::dvec3& point, double radius, std::vector<std::size_t>& found) {
    found.clear();
    if (!Finite(point) || !(radius > 0)) return;
    const auto near = [&](std::size_t i) { return glm::length(vessels.At(i)->body.state.pos - point) < radius; };
    const glm::dvec3 lo = point - radius, hi = point + radius;
    const double cellsAcross = std::floor(hi.x / kCellSize) - std::floor(lo.x / kCellSize) + 1;
    // Asked about a region of more cells than there are vessels, looking at each is cheaper.
    if (!std::isfinite(radius) || cellsAcross * cellsAcross * cellsAcross > static_cast<double>(vessels.Count())) {
        for (std::size_t i = 0; i < vessels.Count(); ++i)
            if (near(i)) found.push_back(i);
        return;
    }
    if (stale) Rebuild(vessels);
    for (std::int64_t x = CellIndex(lo.x); x <= CellIndex(hi.x); ++x)
        for (std::int64_t y = CellIndex(lo.y); y <= CellIndex(hi.y); ++y)
            for (std::int64_t z = CellIndex(lo.z); z <= CellIndex(hi.z); ++z) {
                const std::uint64_t b = CellHash(x, y, z) & bucketMask;
                for (std::uint32_t e = starts[b]; e < starts[b + 1]; ++e)
                    if (near(entries[e])) found.push_back(entries[e]);
            }
    // Two cells may share a bucket and so name a vessel twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace host
