/*
 * Builds the primitive meshes and keeps a library of shared meshes by name. The shape helpers
 * append vertices through V and triangles through AddTri, which settles the winding from the
 * normals, so vertices need their final normals before they are indexed. Named then sets the name
 * and the bounds. The library is created on first use with the built-in shapes, and Get and Add
 * reach it under one mutex.
 */
#include "Engine/Render/Mesh.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle and flips it if its winding disagrees with the vertex normals, so every primitive
// obeys the same front-face rule without hand-checking each loop.
void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = m.vertices[a].position;
    const Vector3& pb = m.vertices[b].position;
    const Vector3& pc = m.vertices[c].position;
    const Vector3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Counter-clockwise seen from the normal side in a left-handed frame: cross(pc - pa, pb - pa) along n.
    const Vector3 face = glm::cross(pc - pa, pb - pa);
    // The squared length of the cross product is four times the squared area, so tiny slivers are
    // dropped along with exact zeros.
    if (glm::dot(face, face) < 1e-14f) return; // zero area (the cone's tip)
    // Side relies on this: at angle 0 its corner order gives a face vector towards -Z while the
    // normals point to +Z, so b and c swap.
    if (glm::dot(face, n) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners must follow the outline, since the quad is split along the diagonal from a to c.
    AddTri(m, a, b, c);
    AddTri(m, a, c, d);
}

uint32_t V(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Flat face with corners origin, origin+u, origin+u+v, origin+v.
void Face(Mesh& m, Vector3 origin, Vector3 u, Vector3 v, Vector3 n) {
    // Each face gets four vertices of its own, so neighbouring faces keep separate normals and
    // hard edges.
    const uint32_t a = V(m, origin, n, {0, 0});
    const uint32_t b = V(m, origin + u, n, {1, 0});
    const uint32_t c = V(m, origin + u + v, n, {1, 1});
    const uint32_t d = V(m, origin + v, n, {0, 1});
    AddQuad(m, a, b, c, d);
}

// Ring of side vertices from y0 to y1 with radii r0, r1; smooth normals tilted by the slope.
void Side(Mesh& m, int segments, float y0, float y1, float r0, float r1, float v0, float v1) {
    // How far the normal tilts up: the cone goes from radius 0.5 to 0 over height 1, a slope of
    // 0.5; a cylinder gives 0. The minimum avoids dividing by a zero height.
    const float slope = (r0 - r1) / std::max(1e-6f, y1 - y0);
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // One more step than segments: the last pair repeats the first position with u = 1, so the
    // texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(a), c = std::cos(a);
        const Vector3 n = glm::normalize(Vector3(s, slope, c));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        V(m, {s * r0, y0, c * r0}, n, {u, v0});
        V(m, {s * r1, y1, c * r1}, n, {u, v1});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices come in bottom and top pairs, so a + 1 is above a and a + 2 is the next bottom
        // one. At the cone's tip a + 1 and a + 3 coincide, and AddTri drops that half of the quad.
        const uint32_t a = base + 2 * i;
        AddQuad(m, a, a + 2, a + 3, a + 1);
    }
}

// A fan around the centre; ny is 1 for a top and -1 for a bottom. The same index order serves both
// because AddTri flips the top one.
void Cap(Mesh& m, int segments, float y, float r, float ny) {
    const Vector3 n(0, ny, 0);
    const uint32_t centre = V(m, {0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        V(m, {std::sin(a) * r, y, std::cos(a) * r}, n,
          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i)
        AddTri(m, centre, base + i, base + i + 1);
}

// Latitude rings of a sphere of radius r from polar angle t0 to t1, centre shifted by yOffset.
void SphereBand(Mesh& m, int segments, int rings, float r, float t0, float t1, float yOffset, float vScale,
                float vOffset) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const float t = t0 + (t1 - t0) * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            // t is measured from +Y, so 0 is the top pole and pi the bottom one. On a unit sphere
            // the normal equals the position, which is why the vertex below is just n * r plus the
            // shift.
            const Vector3 n(std::sin(t) * std::sin(a), std::cos(t), std::sin(t) * std::cos(a));
            V(m, n * r + Vector3(0, yOffset, 0), n,
              {static_cast<float>(i) / static_cast<float>(segments), vOffset + vScale * (1.f - t / kPi)});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + j * row + i;
            // Degenerate triangles at the poles are skipped.
            const bool topPole = j == 0 && t0 <= 0.f;
            const bool bottomPole = j == rings - 1 && t1 >= kPi;
            // In the top row a and a + 1 are the same pole point, in the bottom row a + row and a
            // + row + 1 are, so a polar cell keeps one triangle. A sphere of 24 by 12 has 576 - 48
            // = 528 triangles.
            if (!topPole) AddTri(m, a, a + 1, a + row + 1);
            if (!bottomPole) AddTri(m, a, a + row + 1, a + row);
        }
}

Mesh Named(Mesh m, const char* name) {
    m.name = name;
    m.RecalculateBounds();
    return m;
}

} // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        // An empty mesh gets a zero box at the origin, as there is no first vertex to start from.
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    boundsMin = boundsMax = vertices[0].position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

Mesh Mesh::Cube() {
    Mesh m;
    const float h = 0.5f;
    Face(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}); // front (-Z)
    Face(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});   // back (+Z)
    Face(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});   // right
    Face(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}); // left
    Face(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});   // top
    Face(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}); // bottom
    return Named(std::move(m), "Cube");
}

Mesh Mesh::Plane() {
    Mesh m;
    Face(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    return Named(std::move(m), "Plane");
}

Mesh Mesh::Quad() {
    Mesh m;
    Face(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return Named(std::move(m), "Quad");
}

Mesh Mesh::Cylinder(int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    Mesh m;
    Side(m, segments, -0.5f, 0.5f, 0.5f, 0.5f, 0.f, 1.f);
    Cap(m, segments, 0.5f, 0.5f, 1.f);
    Cap(m, segments, -0.5f, 0.5f, -1.f);
    return Named(std::move(m), "Cylinder");
}

Mesh Mesh::Cone(int segments) {
    segments = std::max(3, segments);
    Mesh m;
    Side(m, segments, -0.5f, 0.5f, 0.5f, 0.f, 0.f, 1.f);
    Cap(m, segments, -0.5f, 0.5f, -1.f);
    return Named(std::move(m), "Cone");
}

Mesh Mesh::Sphere(int segments, int rings) {
    Mesh m;
    SphereBand(m, std::max(3, segments), std::max(2, rings), 0.5f, 0.f, kPi, 0.f, 1.f, 0.f);
    return Named(std::move(m), "Sphere");
}

Mesh Mesh::Capsule(int segments, int rings) {
    segments = std::max(3, segments);
    // Rings are shared between the two halves: 12 gives 6 each, 5 gives 2 each.
    const int half = std::max(1, rings / 2);
    Mesh m;
    // The v ranges join up: this half runs from 1 at the pole to 0.75, the side from 0.75 to 0.25,
    // the lower half from 0.25 to 0.
    SphereBand(m, segments, half, 0.5f, 0.f, kPi / 2, 0.5f, 0.5f, 0.5f);
    Side(m, segments, -0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.75f);
    SphereBand(m, segments, half, 0.5f, kPi / 2, kPi, -0.5f, 0.5f, 0.f);
    return Named(std::move(m), "Capsule");
}

namespace {
std::mutex& LibraryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, MeshPtr>& Library() {
    // Runs once, inside the first call, when the caller already holds the mutex; calling
    // Meshes::Get or Add from here would lock it twice.
    static std::map<std::string, MeshPtr> lib = [] {
        std::map<std::string, MeshPtr> l;
        for (Mesh m : {Mesh::Cube(), Mesh::Plane(), Mesh::Quad(), Mesh::Cylinder(), Mesh::Cone(),
                       Mesh::Sphere(), Mesh::Capsule()}) {
            // The key is copied out first because the next line moves the mesh away.
            const std::string key = m.name;
            l[key] = std::make_shared<const Mesh>(std::move(m));
        }
        return l;
    }();
    return lib;
}
} // namespace

MeshPtr Meshes::Get(const std::string& name) {
    std::lock_guard lock(LibraryMutex());
    auto& lib = Library();
    auto it = lib.find(name);
    // The caller gets its own shared pointer, so the mesh outlives a later replacement in the
    // library.
    return it == lib.end() ? nullptr : it->second;
}

void Meshes::Add(const std::string& name, Mesh mesh) {
    mesh.name = name;
    mesh.RecalculateBounds();
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    std::lock_guard lock(LibraryMutex());
    // Replaces an entry of the same name, built-in ones included; holders of the old pointer keep
    // the old mesh.
    Library()[name] = std::move(shared);
}

} // namespace engine
