/*
 * Turns level triangles into a tiled Detour mesh that can be carved at run time, and owns the
 * query and crowd working on it. Build sanitises the settings and runs Init, which voxelises each
 * tile with Recast into compressed layers, stores them in the tile cache and builds the mesh tiles
 * from there. Obstacles are only queued when added or removed; UpdateTileCache then rebuilds the
 * touched tiles. Area costs live in one table that is copied into the default filter and the
 * crowd's filters, so a cost change has to be pushed to all of them.
 */
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Navigation/TileCacheCompressor.h"
#include "Engine/Navigation/TileCacheMeshProcess.h"
#include "Engine/Navigation/TriangleGrid.h"
#include "Engine/Platform/Debug.h"
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {
// Sizes the tile cache and also limits how many layers RasterizeTile stores, so the two must stay
// equal.
constexpr int kLayersPerTile = 4;
// Size of the query's node pool, which bounds how far a single path search can spread.
constexpr int kQueryNodes = 2048;

// Smallest power of two that is not below `v`; 0 gives 1. Init passes at most 16384 * 4 = 65536.
unsigned int NextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
// Rounds down, which is exact for the powers of two NextPow2 returns: 32 gives 5.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// Voxelisation parameters shared by every tile.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    // Sizes in cells are rounded to the cautious side: height and radius up, climb down. With
    // cells 0.25 high, an agent 1.8 tall needs ceil(7.2) = 8 free cells, and a climb of 0.3
    // becomes floor(1.2) = 1 cell.
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The margin lets erosion and the span filters see the geometry beyond the tile's edge, so
    // neighbouring tiles agree along their seam. A radius of 3 cells gives a border of 6, and a
    // 128 cell tile is voxelised as 140 by 140.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

// Deleter for Recast objects, so that every early return in RasterizeTile releases what was
// allocated up to then.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr =
    std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;
} // namespace

// The crowd and the query point into the mesh and go first. The allocator, compressor and mesh
// process are members, destroyed only after this body, so they outlive the tile cache that refers
// to them. Detour's free functions accept null, which a build that stopped halfway leaves behind.
NavMeshData::~NavMeshData() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(navMesh_);
}

// Init divides by the cell sizes and derives grid sizes from the settings, so the copy is
// sanitised first. When Init fails, `data` goes out of scope and its destructor frees the parts
// already made.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry,
                                                const NavMeshBuildSettings& settings) {
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->settings_ = settings;
    data->settings_.Sanitize();
    if (geometry.empty()) {
        Debug::LogWarning("NavMesh: no walkable geometry to build from");
        return nullptr;
    }
    if (!data->Init(geometry)) return nullptr;
    return data;
}

// The steps depend on each other: tile cache and mesh first, then the tiles, then the costs and
// filters, and last the crowd, which needs the finished mesh and filter.
bool NavMeshData::Init(const NavMeshGeometry& geometry) {
    const NavMeshBuildSettings& s = settings_;
    const rcConfig cfg = MakeConfig(s);
    origin_ = geometry.boundsMin;
    const Vector3 bmax = geometry.boundsMax + Vector3(0.f, s.agentHeight, 0.f);
    int gw = 0, gh = 0;
    rcCalcGridSize(&origin_.x, &bmax.x, cfg.cs, &gw, &gh);
    // Rounds up so that a partly filled tile still counts: 300 cells at 128 per tile give (300 +
    // 127) / 128 = 3 tiles.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // The product is taken in 64 bits because huge bounds could overflow an int before the limit
    // is checked.
    if (tw <= 0 || th <= 0 || static_cast<long long>(tw) * th > 16384) {
        Debug::LogError("NavMesh: geometry bounds give an unusable tile grid");
        return false;
    }

    // The tile cache keeps plain pointers to these three, so they must exist before its init and
    // live as long as it does.
    alloc_ = std::make_unique<dtTileCacheAlloc>();
    compressor_ = std::make_unique<TileCacheCompressor>();
    meshProcess_ = std::make_unique<TileCacheMeshProcess>();

    // A 32-bit polygon reference holds salt, tile and polygon bits, and Detour wants at least 10
    // for the salt. Tile and polygon therefore share 22: a grid of 3 by 2 tiles needs 24 slots,
    // rounded to 32, so 5 bits go to tiles and 17 to polygons.
    const unsigned int tileBits =
        std::min(Log2(NextPow2(static_cast<unsigned>(tw * th * kLayersPerTile))), 14u);
    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof tcp);
    dtVcopy(tcp.orig, &origin_.x);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    // The tile cache takes the agent's size in world units, not in cells as the Recast config
    // does.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    tileCache_ = dtAllocTileCache();
    if (!tileCache_ ||
        dtStatusFailed(tileCache_->init(&tcp, alloc_.get(), compressor_.get(), meshProcess_.get()))) {
        Debug::LogError("NavMesh: could not create the tile cache");
        return false;
    }

    dtNavMeshParams np;
    std::memset(&np, 0, sizeof np);
    dtVcopy(np.orig, &origin_.x);
    np.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    navMesh_ = dtAllocNavMesh();
    if (!navMesh_ || dtStatusFailed(navMesh_->init(&np))) {
        Debug::LogError("NavMesh: could not create the navigation mesh");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(navMesh_, kQueryNodes))) {
        Debug::LogError("NavMesh: could not create the mesh query");
        return false;
    }

    // Sorts the triangles into tile-sized squares once, so each tile looks only at those near it.
    const TriangleGrid grid(geometry, static_cast<float>(cfg.tileSize) * cfg.cs);
    // The cache must hold a tile's layers before buildNavMeshTilesAt can turn them into mesh,
    // hence two passes. Whether the build worked is judged by the polygon count that follows.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            RasterizeTile(geometry, grid, tx, ty);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);
    tileCount_ = 0;
    for (int i = 0; i < navMesh_->getMaxTiles(); ++i) {
        // The cast selects the public const overload of getTile; the other one is private to
        // dtNavMesh. Unused slots have no header.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(navMesh_)->getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) ++tileCount_;
    }
    if (tileCount_ == 0) {
        Debug::LogWarning("NavMesh: nothing walkable in the geometry");
        return false;
    }

    // Filter copies this table, so it has to be filled before the first filter is made.
    for (int a = 0; a < NavMeshBuildSettings::kMaxAreas; ++a)
        areaCosts_[a] = s.AreaCost(a);
    filter_ = Filter(-1);

    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(s.maxAgents, s.maxAgentRadius, navMesh_)) {
        Debug::LogError("NavMesh: could not create the crowd");
        return false;
    }
    // Slot 0 is reserved for every area, which is why crowdFilters_ starts at 1. CrowdFilter falls
    // back on it.
    crowdFilterMasks_[0] = -1;
    *crowd_->getEditableFilter(0) = filter_;
    // Avoidance quality presets 0 (low) to 3 (high).
    dtObstacleAvoidanceParams ap;
    // Starts from Detour's own values, so fields not set below keep their defaults.
    std::memcpy(&ap, crowd_->getObstacleAvoidanceParams(0), sizeof ap);
    // Each row holds divisions, rings and depth of the velocity sampling; larger numbers search
    // more finely and cost more time.
    const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        ap.velBias = 0.5f;
        ap.adaptiveDivs = presets[i][0];
        ap.adaptiveRings = presets[i][1];
        ap.adaptiveDepth = presets[i][2];
        crowd_->setObstacleAvoidanceParams(i, &ap);
    }
    return true;
}

// Runs the Recast steps for one tile, from triangles to heightfield, compact heightfield and
// layers, and adds the layers to the tile cache. A tile without triangles is a success that adds
// nothing; false means that a step failed.
bool NavMeshData::RasterizeTile(const NavMeshGeometry& geometry, const TriangleGrid& grid, int tx, int ty) {
    rcConfig cfg = MakeConfig(settings_);
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Tile bounds grow by the border on each side. With 128 cells of 0.1 and a border of 6, tile 1
    // spans 12.8 to 25.6 from the origin and is voxelised from 12.2 to 26.2.
    cfg.bmin[0] = origin_.x + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = origin_.y;
    cfg.bmin[2] = origin_.z + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = origin_.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = geometry.boundsMax.y + settings_.agentHeight;
    cfg.bmax[2] = origin_.z + static_cast<float>(ty + 1) * tileWorld + border;

    // Triangles whose footprint touches this tile.
    const float* v = geometry.vertices.data();
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    std::vector<int> under;
    grid.Query(cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2], under);
    std::vector<int> tris;
    std::vector<unsigned char> canWalk;
    tris.reserve(under.size() * 3);
    canWalk.reserve(under.size());
    for (int ti : under) {
        const size_t t = static_cast<size_t>(ti);
        tris.insert(tris.end(), geometry.triangles.begin() + static_cast<long>(t * 3),
                    geometry.triangles.begin() + static_cast<long>(t * 3) + 3);
        // Triangles beyond the end of the `walkable` list count as walkable.
        canWalk.push_back(t >= geometry.walkable.size() || geometry.walkable[t]);
    }
    if (tris.empty()) return true;
    const int ntris = static_cast<int>(tris.size() / 3);

    rcContext ctx(false);
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nverts, tris.data(), ntris, areas.data());
    // Has to follow the slope test, which would mark flat blocking triangles walkable again. They
    // are still rasterised, so they remain solid and take up space.
    for (int i = 0; i < ntris; ++i)
        if (!canWalk[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, v, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return false;
    // This filter can make spans walkable, so the ledge and headroom filters run after it and can
    // still rule them out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // Pulls the floor back from walls and edges by the agent's radius, so that an agent's centre
    // can stand anywhere on what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Marking skips cells that are not walkable, so a volume relabels floor but never creates it.
    // Where volumes overlap, the later one wins.
    for (const NavMeshAreaVolume& vol : geometry.volumes) {
        float verts[12];
        for (int k = 0; k < 4; ++k) {
            // Corners are flat points: their y is the world's z.
            verts[k * 3] = vol.corners[k].x;
            verts[k * 3 + 1] = vol.minY;
            verts[k * 3 + 2] = vol.corners[k].y;
        }
        // Area 0 cannot be stored as 0, because Recast reads that as not walkable.
        const unsigned char id = vol.area == 0 ? RC_WALKABLE_AREA : static_cast<unsigned char>(vol.area);
        rcMarkConvexPolyArea(&ctx, verts, 4, vol.minY, vol.maxY, id, *chf);
    }
    LayerSetPtr lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset))
        return false;

    // Layers past the fourth are dropped, in line with the slots reserved per tile.
    for (int i = 0; i < std::min(lset->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof header);
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Layer sizes exclude the border, so they are at most 128 and fit a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* tileData = nullptr;
        int tileSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(compressor_.get(), &header, layer.heights, layer.areas,
                                                 layer.cons, &tileData, &tileSize)))
            return false;
        // On success the cache owns tileData and frees it; on failure ownership stays here.
        if (dtStatusFailed(tileCache_->addTile(tileData, tileSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(tileData);
            return false;
        }
    }
    return true;
}

// Only queues the obstacle; the mesh changes when UpdateTileCache runs. A full queue sets `retry`,
// whereas running out of obstacle slots does not, since waiting a frame would not free one.
unsigned int NavMeshData::AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yaw,
                                         bool& retry) {
    retry = false;
    dtObstacleRef ref = 0;
    const dtStatus st = tileCache_->addBoxObstacle(&center.x, &halfExtents.x, yaw, &ref);
    if (dtStatusFailed(st)) {
        retry = dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
        return 0;
    }
    return ref;
}

// Queued like a box, but positioned by the centre of its bottom instead of its middle.
unsigned int NavMeshData::AddCylinderObstacle(const Vector3& base, float radius, float height, bool& retry) {
    retry = false;
    dtObstacleRef ref = 0;
    const dtStatus st = tileCache_->addObstacle(&base.x, radius, height, &ref);
    if (dtStatusFailed(st)) {
        retry = dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
        return 0;
    }
    return ref;
}

// Failures other than a full queue return true, as trying again would not help.
bool NavMeshData::RemoveObstacle(unsigned int ref) {
    const dtStatus st = tileCache_->removeObstacle(ref);
    return !(dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL));
}

// Each update call rebuilds at most one tile. With three touched tiles and maxTiles 2, the first
// call returns false, and the next rebuilds the third tile and returns true. An error also returns
// false.
bool NavMeshData::UpdateTileCache(int maxTiles) {
    for (int i = 0; i < maxTiles; ++i) {
        bool upToDate = false;
        if (dtStatusFailed(tileCache_->update(0.f, navMesh_, &upToDate))) return false;
        if (upToDate) return true;
    }
    return false;
}

dtPolyRef NavMeshData::FindNearest(const Vector3& p, const Vector3& extents, Vector3& nearest,
                                   const dtQueryFilter* filter) const {
    dtPolyRef ref = 0;
    // Starts as `p`, so `nearest` gets a defined value even if the search succeeds without finding
    // a polygon.
    float out[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, filter ? filter : &filter_, &ref, out)))
        return 0;
    nearest = Vector3(out[0], out[1], out[2]);
    return ref;
}

void NavMeshData::ApplyCosts(dtQueryFilter& f) const {
    for (int a = 0; a < NavMeshBuildSettings::kMaxAreas; ++a)
        f.setAreaCost(a, areaCosts_[a]);
}

// Returns a copy, so later SetAreaCost calls do not reach it. Mask 5 admits areas 0 and 2; -1
// admits all 16.
dtQueryFilter NavMeshData::Filter(int areaMask) const {
    dtQueryFilter f;
    // Each area's polygons carry the flag 1 << area.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    ApplyCosts(f);
    return f;
}

// Agents with equal masks share a slot. Slots are not given back, so the number of different masks
// used over the crowd's life is what counts.
int NavMeshData::CrowdFilter(int areaMask) {
    // Any mask with all 16 area bits set becomes -1 and so matches slot 0, whatever its higher
    // bits are.
    areaMask = (areaMask & 0xffff) == 0xffff ? -1 : areaMask;
    for (int i = 0; i < crowdFilters_; ++i)
        if (crowdFilterMasks_[i] == areaMask) return i;
    if (crowdFilters_ >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Debug::LogWarning("NavMesh: too many different area masks; an agent walks every area");
        return 0;
    }
    const int slot = crowdFilters_++;
    crowdFilterMasks_[slot] = areaMask;
    *crowd_->getEditableFilter(slot) = Filter(areaMask);
    return slot;
}

float NavMeshData::AreaCost(int area) const {
    return area >= 0 && area < NavMeshBuildSettings::kMaxAreas ? areaCosts_[area] : 1.f;
}

// Takes effect at once for filter_ and the crowd slots in use; slots made later read the table
// through Filter. The costs in settings_ stay as built. Bad areas and costs that are not finite
// are ignored.
void NavMeshData::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= NavMeshBuildSettings::kMaxAreas || !std::isfinite(cost)) return;
    areaCosts_[area] = std::clamp(cost, 1.f, 1000.f);
    ApplyCosts(filter_);
    for (int i = 0; i < crowdFilters_; ++i)
        ApplyCosts(*crowd_->getEditableFilter(i));
}

int NavMeshData::AreaOf(dtPolyRef ref) const {
    unsigned char area = 0;
    // A reference from before its tile was rebuilt fails the lookup and gives -1, just like 0.
    if (!ref || dtStatusFailed(navMesh_->getPolyArea(ref, &area))) return -1;
    return area;
}

} // namespace engine
