/*
 * Indexes triangles by the x/z rectangle around them, so that a query looks at nearby cells
 * instead of the whole geometry. The constructor files a triangle either in the cells it covers
 * or, if it covers too many, in big_; Query gathers from both and tests the rectangles again. The
 * grid holds a reference and reads the vertices on each query, so the geometry must outlive it and
 * stay unchanged.
 */
#include "Engine/Navigation/TriangleGrid.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A triangle over more cells than this (the street's ground) goes on the short list instead.
constexpr long long kMaxCellsPerTriangle = 64;
constexpr int kMaxCellsPerSide = 1024;

struct Footprint {
    float minX, minZ, maxX, maxZ;
};

Footprint FootprintOf(const NavMeshGeometry& g, size_t tri) {
    // Starts inside out, so the first vertex sets all four sides.
    Footprint f{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t k = 0; k < 3; ++k) {
        const float* p = g.vertices.data() + static_cast<size_t>(g.triangles[tri * 3 + k]) * 3;
        f.minX = std::min(f.minX, p[0]);
        f.maxX = std::max(f.maxX, p[0]);
        f.minZ = std::min(f.minZ, p[2]);
        f.maxZ = std::max(f.maxZ, p[2]);
    }
    return f;
}
} // namespace

TriangleGrid::TriangleGrid(const NavMeshGeometry& geometry, float cellSize) : geometry_(geometry) {
    originX_ = geometry.boundsMin.x;
    originZ_ = geometry.boundsMin.z;
    const float spanX = geometry.boundsMax.x - geometry.boundsMin.x;
    const float spanZ = geometry.boundsMax.z - geometry.boundsMin.z;
    // Large scenes get larger cells rather than more: a span of 2048 with cellSize 1 gives cells
    // of 2. The small minimum keeps the divisions valid for a flat or empty span.
    cellSize_ = std::max({cellSize, spanX / kMaxCellsPerSide, spanZ / kMaxCellsPerSide, 1e-3f});
    width_ = std::max(1, static_cast<int>(std::ceil(spanX / cellSize_)));
    height_ = std::max(1, static_cast<int>(std::ceil(spanZ / cellSize_)));
    cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const size_t n = geometry.triangles.size() / 3;
    for (size_t t = 0; t < n; ++t) {
        const Footprint f = FootprintOf(geometry, t);
        const int x0 = CellX(f.minX), x1 = CellX(f.maxX), z0 = CellZ(f.minZ), z1 = CellZ(f.maxZ);
        // 8 x 8 = 64 cells still go in the grid; 9 x 8 = 72 go on the short list.
        if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerTriangle) {
            big_.push_back(static_cast<int>(t));
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cells_[static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x)]
                    .push_back(static_cast<int>(t));
    }
}

int TriangleGrid::CellX(float x) const {
    // Coordinates outside the grid land in the border cells, so indices stay valid for any query
    // rectangle near or beyond the edge.
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cellSize_)), 0, width_ - 1);
}

int TriangleGrid::CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - originZ_) / cellSize_)), 0, height_ - 1);
}

void TriangleGrid::Query(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const {
    out.clear();
    auto overlaps = [&](int t) {
        const Footprint f = FootprintOf(geometry_, static_cast<size_t>(t));
        // Rectangles that just touch count as overlapping. The test is needed because a cell can
        // hold triangles that miss the query.
        return !(f.maxX < minX || f.minX > maxX || f.maxZ < minZ || f.minZ > maxZ);
    };
    const int x0 = CellX(minX), x1 = CellX(maxX), z0 = CellZ(minZ), z1 = CellZ(maxZ);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (int t :
                 cells_[static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x)])
                if (overlaps(t)) out.push_back(t);
    for (int t : big_)
        if (overlaps(t)) out.push_back(t);
    // A triangle filed in several cells is found several times; sorting puts the copies side by
    // side for unique to drop.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace engine
