/*
 * Fills a mesh geometry with pseudo-random triangles, asks the grid which ones lie under 200
 * random rectangles in x and z, and checks each answer against a plain loop over the triangles'
 * bounding boxes. The lists are compared element by element, so the grid has to return ascending
 * indices without duplicates.
 */
#include "Engine/Navigation/TriangleGrid.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

// The grid must give exactly the triangles a scan of all of them finds, whatever their size.
TEST(TriangleGridTest, QueryMatchesAFullScan) {
    NavMeshGeometry g;
    uint32_t seed = 7;
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction runs
        // from 0 to just under 1.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Small pieces, long thin walls and one ground triangle over everything.
    for (int i = 0; i < 300; ++i) {
        const Vector3 a(rnd(-20, 20), rnd(0, 2), rnd(-20, 20));
        const float reach = i % 10 == 0 ? 15.f : 0.8f;
        const Vector3 b = a + Vector3(rnd(-reach, reach), 0, rnd(-0.3f, 0.3f));
        const Vector3 c = a + Vector3(rnd(-0.3f, 0.3f), 0, rnd(-reach, reach));
        g.AddTriangles(Matrix4(1.f), {a, b, c}, {0, 1, 2});
    }
    g.AddTriangles(Matrix4(1.f), {{-60, 0, -60}, {60, 0, -60}, {0, 0, 60}}, {0, 1, 2});
    const TriangleGrid grid(g, 3.2f);
    std::vector<int> got;
    for (int q = 0; q < 200; ++q) {
        // Some reach past the geometry's bounds.
        const float x = rnd(-70, 65), z = rnd(-70, 65), w = rnd(0, 8), d = rnd(0, 8);
        std::vector<int> want;
        for (int t = 0; t < g.triangleCount(); ++t) {
            float mnx = 1e30f, mxx = -1e30f, mnz = 1e30f, mxz = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const float* p = g.vertices.data() + g.triangles[static_cast<size_t>(t * 3 + k)] * 3;
                mnx = std::min(mnx, p[0]);
                mxx = std::max(mxx, p[0]);
                mnz = std::min(mnz, p[2]);
                mxz = std::max(mxz, p[2]);
            }
            // Strict comparisons make a triangle that only touches the rectangle's edge count as
            // found.
            if (!(mxx < x || mnx > x + w || mxz < z || mnz > z + d)) want.push_back(t);
        }
        // The same vector serves all queries, so Query must replace its old contents, not append
        // to them.
        grid.Query(x, z, x + w, z + d, got);
        ASSERT_EQ(got, want) << "query " << q;
    }
}
