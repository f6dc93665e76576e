#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshBuildSettings.h"
#include <DetourNavMeshQuery.h>
#include <memory>

class dtNavMesh;
class dtTileCache;
class dtCrowd;
struct dtTileCacheAlloc;

namespace engine {

class NavMeshGeometry;
class TileCacheCompressor;
class TileCacheMeshProcess;
class TriangleGrid;

// One built navigation world: the tiled mesh, its tile cache (for carving), a query object and the
// crowd that moves the agents on it. Private to Engine/Navigation: game code uses NavMesh.
class NavMeshData {
public:
    // Voxelises `geometry` into tiles; null (and logged) when nothing walkable comes out.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* navMesh() const { return navMesh_; }
    dtNavMeshQuery* query() const { return query_; }
    dtCrowd* crowd() const { return crowd_; }
    dtTileCache* tileCache() const { return tileCache_; }
    // Every area at its cost.
    const dtQueryFilter& filter() const { return filter_; }
    // The areas of `areaMask` (bit per area) at their costs.
    dtQueryFilter Filter(int areaMask) const;
    // The crowd's filter slot for `areaMask`; slot 0 (every area) when all slots are taken.
    int CrowdFilter(int areaMask);
    float AreaCost(int area) const;
    void SetAreaCost(int area, float cost);
    const NavMeshBuildSettings& settings() const { return settings_; }
    int tileCount() const { return tileCount_; }

    // Carving: a box turned `yaw` radians about Y. Returns the obstacle, 0 when the request queue is
    // full for this frame (`retry` set) or the obstacle cannot be placed.
    unsigned int AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yaw, bool& retry);
    unsigned int AddCylinderObstacle(const Vector3& base, float radius, float height, bool& retry);
    // False when the request queue is full (try again next frame).
    bool RemoveObstacle(unsigned int ref);
    // Takes the queued obstacle changes and rebuilds up to `maxTiles` touched tiles; true once
    // everything is up to date.
    bool UpdateTileCache(int maxTiles);

    // Nearest polygon within a box of half size `extents`; 0 when there is none.
    dtPolyRef FindNearest(const Vector3& p, const Vector3& extents, Vector3& nearest,
                          const dtQueryFilter* filter = nullptr) const;
    // Area of a polygon of the mesh (-1 for none).
    int AreaOf(dtPolyRef ref) const;

private:
    NavMeshData() = default;
    bool Init(const NavMeshGeometry& geometry);
    bool RasterizeTile(const NavMeshGeometry& geometry, const TriangleGrid& grid, int tx, int ty);
    void ApplyCosts(dtQueryFilter& f) const;

    NavMeshBuildSettings settings_;
    Vector3 origin_{0.f};
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<TileCacheCompressor> compressor_;
    std::unique_ptr<TileCacheMeshProcess> meshProcess_;
    dtQueryFilter filter_;
    float areaCosts_[NavMeshBuildSettings::kMaxAreas] = {};
    int crowdFilterMasks_[16] = {}; // the mask of each crowd filter slot in use (slot 0: every area)
    int crowdFilters_ = 1;
    int tileCount_ = 0;
};

} // namespace engine
