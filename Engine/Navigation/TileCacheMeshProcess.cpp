/*
 * Converts the area values of tile-cache polygons into the areas and flags that path queries
 * filter by.
 */
#include "Engine/Navigation/TileCacheMeshProcess.h"
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

void TileCacheMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                   unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // The tile cache's own walkable value lies outside 1 to 15, so it needs its own case.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = navarea::kWalkable;
            polyFlags[i] = navarea::kWalkFlag;
        } else if (polyAreas[i] > 0 && polyAreas[i] < 16) {
            // Flags have 16 bits, hence the limit: area 3 gives 8 and area 15 gives 32768.
            polyFlags[i] = static_cast<unsigned short>(1u << polyAreas[i]);
        } else {
            // With no flag set, no include mask can match the polygon.
            polyFlags[i] = 0;
        }
    }
}

} // namespace engine
