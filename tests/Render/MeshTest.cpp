/*
 * Checks the built-in meshes for valid indices, unit normals, winding, size and centring, and the
 * lookup of meshes by name. One parameterised test runs over a table of primitives; a separate
 * test covers facing directions, sharing and adding a mesh.
 */
#include "Engine/Render/Mesh.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PrimitiveCase {
    // Serves as the lookup key and as the test's name suffix, so it may hold only characters that
    // GoogleTest accepts there.
    const char* name;
    Vector3 size;
    bool closed; // a solid whose faces all point away from its centre
};

class MeshPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitives, WellFormedOutwardFacingAndSized) {
    const PrimitiveCase& c = GetParam();
    MeshPtr m = Meshes::Get(c.name);
    ASSERT_TRUE(m) << c.name;
    ASSERT_FALSE(m->indices.empty());
    // These checks stop the test on failure, because the loops below read indices in threes and
    // use them to reach vertices.
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (uint32_t i : m->indices)
        ASSERT_LT(i, m->vertices.size());
    for (const auto& v : m->vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);

    // For a triangle (0,0,0), (2,0,0), (0,3,0) the cross product below is (0,0,-6), along a normal
    // of (0,0,-1).
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const MeshVertex& a = m->vertices[m->indices[t]];
        const MeshVertex& b = m->vertices[m->indices[t + 1]];
        const MeshVertex& d = m->vertices[m->indices[t + 2]];
        // Front faces wind counter-clockwise seen from the normal side (left-handed world).
        const Vector3 face = glm::cross(d.position - a.position, b.position - a.position);
        const Vector3 n = a.normal + b.normal + d.normal;
        ASSERT_GT(glm::dot(face, n), 0.f) << c.name << " triangle " << t / 3;
        if (c.closed) {
            // Works because the solids are centred on the origin. A flat mesh through the origin
            // would give 0, hence the closed flag.
            const Vector3 centroid = (a.position + b.position + d.position) / 3.f;
            EXPECT_GT(glm::dot(face, centroid), 0.f) << c.name << " triangle " << t / 3 << " faces inwards";
        }
    }
    const Vector3 size = m->boundsMax - m->boundsMin;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(size[k], c.size[k], 1e-4f) << c.name << " axis " << k;
    EXPECT_NEAR(glm::length((m->boundsMax + m->boundsMin) * 0.5f), 0.f, 1e-4f) << "centred";
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshPrimitives,
    ::testing::Values(PrimitiveCase{"Cube", {1, 1, 1}, true}, PrimitiveCase{"Plane", {1, 0, 1}, false},
                      PrimitiveCase{"Quad", {1, 1, 0}, false}, PrimitiveCase{"Cylinder", {1, 1, 1}, true},
                      PrimitiveCase{"Cone", {1, 1, 1}, true}, PrimitiveCase{"Sphere", {1, 1, 1}, true},
                      PrimitiveCase{"Capsule", {1, 2, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Meshes, FacingDirectionsAndLibrary) {
    // Plane faces up; Quad faces a viewer looking along +Z.
    EXPECT_EQ(Meshes::Get("Plane")->vertices[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(Meshes::Get("Quad")->vertices[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(Meshes::Get("NoSuchMesh"), nullptr);
    // Compares pointers, so both lookups must return the same mesh object.
    EXPECT_EQ(Meshes::Get("Cube"), Meshes::Get("Cube")) << "shared, uploaded once";

    Mesh tri;
    tri.vertices = {
        {{0, 0, 0}, {0, 0, -1}, {0, 0}}, {{2, 0, 0}, {0, 0, -1}, {1, 0}}, {{0, 3, 0}, {0, 0, -1}, {0, 1}}};
    tri.indices = {0, 1, 2};
    // The test sets neither name nor bounds; the checks below expect both to be filled in by
    // adding the mesh.
    Meshes::Add("TestTriangle", tri);
    MeshPtr got = Meshes::Get("TestTriangle");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, "TestTriangle");
    EXPECT_EQ(got->boundsMax, Vector3(2, 3, 0));
}

} // namespace
