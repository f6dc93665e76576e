#pragma once
#include "Engine/Core/Math.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangle mesh kept on the CPU; the renderer uploads it on first use. Triangles wind counter-clockwise
// seen from the side their normals point to (world convention: left-handed, +Y up, +Z forward).
//
// Primitives are centred on the origin and fit a unit box unless noted:
//   Cube 1x1x1; Plane and Quad 1x1 (Plane lies in XZ facing +Y, Quad in XY facing -Z, i.e. towards a
//   viewer looking along +Z); Cylinder and Cone diameter 1, height 1 (Cone tip at +Y); Sphere diameter 1;
//   Capsule diameter 1, height 2.
class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0.f}, boundsMax{0.f};

    void RecalculateBounds();
    size_t triangleCount() const { return indices.size() / 3; }

    static Mesh Cube();
    static Mesh Plane();
    static Mesh Quad();
    static Mesh Cylinder(int segments = 24);
    static Mesh Cone(int segments = 24);
    static Mesh Sphere(int segments = 24, int rings = 12);
    static Mesh Capsule(int segments = 24, int rings = 12);
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Shared meshes by name ("Cube", "Plane", "Quad", "Cylinder", "Cone", "Sphere", "Capsule", or one added
// with Add). Unknown names yield null.
class Meshes {
public:
    static MeshPtr Get(const std::string& name);
    static void Add(const std::string& name, Mesh mesh);
    static bool IsKnown(const std::string& name) { return Get(name) != nullptr; }
};

} // namespace engine
