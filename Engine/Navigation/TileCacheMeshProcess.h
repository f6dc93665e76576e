#pragma once
#include <DetourTileCache.h>

namespace engine {

// Area and flag values of the polygons the tile cache builds.
namespace navarea {
inline constexpr unsigned char kWalkable = 0;
inline constexpr unsigned short kWalkFlag = 0x01;
} // namespace navarea

// Gives every walkable polygon the walkable area and the walk flag the queries filter on.
class TileCacheMeshProcess : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

} // namespace engine
