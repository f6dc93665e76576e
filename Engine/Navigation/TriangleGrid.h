#pragma once
#include <vector>

namespace engine {

class NavMeshGeometry;

// Buckets the geometry's triangles by their footprint on a square grid over x/z, so a tile finds the
// triangles under it without looking at all of them.
class TriangleGrid {
public:
    TriangleGrid(const NavMeshGeometry& geometry, float cellSize);

    // Triangles whose footprint overlaps [minX, maxX] x [minZ, maxZ], each once, in ascending order.
    void Query(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const;

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    const NavMeshGeometry& geometry_;
    float originX_ = 0.f, originZ_ = 0.f, cellSize_ = 1.f;
    int width_ = 0, height_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> big_; // triangles over too many cells, checked one by one
};

} // namespace engine
