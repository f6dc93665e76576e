#pragma once
#include <DetourTileCache.h>

namespace engine {

// Area and flag values of the polygons the tile cache builds: area k carries the flag 1 << k.
namespace navarea {
inline constexpr unsigned char kWalkable = 0;
inline constexpr unsigned short kWalkFlag = 0x01;
} // namespace navarea

// Gives every walkable polygon its area (plain floor: area 0) and that area's flag, which the query
// filters include or leave out.
class TileCacheMeshProcess : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

} // namespace engine
