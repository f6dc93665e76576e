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

// One built navigation world: the tiled mesh, its tile cache (for carving), a query object and the
// crowd that moves the agents on it.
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
    const dtQueryFilter& filter() const { return filter_; }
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
    dtPolyRef FindNearest(const Vector3& p, const Vector3& extents, Vector3& nearest) const;

private:
    NavMeshData() = default;
    bool Init(const NavMeshGeometry& geometry);
    bool RasterizeTile(const NavMeshGeometry& geometry, int tx, int ty);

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
    int tileCount_ = 0;
};

} // namespace engine
