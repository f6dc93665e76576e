/*
 * Builds game objects from JSON component lists and checks that the render components come out
 * with the right field values. Build parses a literal and places the object in the persistent
 * scene; the tests then read its components back with GetComponent. That scene is global state, so
 * the fixture shuts the scene manager down after each test and no component reaches the next one.
 * Incomplete or degenerate input is covered too: unknown presets and meshes, unusable clip planes,
 * and no render settings at all.
 */
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/RenderSettings.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderComponents : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Shutdown(); }
    GameObject* Build(const char* json) {
        return BuildObject(SceneManager::persistentScene(), nlohmann::json::parse(json), nullptr);
    }
};

TEST_F(RenderComponents, ReadFromObjectFilesWithMaterialPresets) {
    GameObject* g = Build(R"({"name": "w", "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder", "material": "Shop/Glass", "color": [1, 0, 0, 0.5], "castShadows": false},
        {"type": "Outline", "outlineColor": "#00ff00", "outlineWidth": 7, "mode": "OutlineVisible", "enabled": false},
        {"type": "Light", "color": [1, 0.5, 0, 1], "intensity": 2}]})");
    ASSERT_TRUE(g);
    auto* r = g->GetComponent<MeshRenderer>();
    // Asserts instead of expecting, because the lines below dereference r.
    ASSERT_TRUE(r && r->mesh());
    EXPECT_EQ(r->meshName(), "Cylinder");
    EXPECT_EQ(r->material.color, Vector4(1, 0, 0, 0.5f)) << "inline fields override the preset";
    EXPECT_FLOAT_EQ(r->material.specular, 1.f) << "preset field kept";
    EXPECT_TRUE(r->material.transparent());
    EXPECT_FALSE(r->castShadows);
    auto* o = g->GetComponent<Outline>();
    EXPECT_FALSE(o->enabled());
    // The six-digit hex string carries no alpha, so alpha has to come out as 1.
    EXPECT_EQ(o->outlineColor, Vector4(0, 1, 0, 1));
    EXPECT_EQ(o->mode, Outline::Mode::OutlineVisible);
    EXPECT_FLOAT_EQ(g->GetComponent<Light>()->intensity, 2.f);

    GameObject* tex =
        Build(R"({"components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Shop/FloorTiles"}]})");
    const Material& m = tex->GetComponent<MeshRenderer>()->material;
    EXPECT_EQ(m.texture, "Materials/Textures/FloorTiles.png");
    EXPECT_TRUE(m.worldUV);

    // A missing preset or mesh leaves usable data (nothing drawn for the mesh, defaults for the material).
    GameObject* bad =
        Build(R"({"components": [{"type": "MeshRenderer", "mesh": "Teapot", "material": "Nope/Nothing"}]})");
    EXPECT_EQ(bad->GetComponent<MeshRenderer>()->mesh(), nullptr);
    EXPECT_EQ(bad->GetComponent<MeshRenderer>()->material.color, Vector4(1.f));
}

TEST_F(RenderComponents, CameraFieldsAndClearFlags) {
    GameObject* g = Build(R"({"components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3,
        "farClipPlane": 40, "depth": 2, "clearFlags": "Depth"}]})");
    auto* c = g->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(c->fieldOfView, 50.f);
    EXPECT_FLOAT_EQ(c->farClipPlane, 40.f);
    EXPECT_FLOAT_EQ(c->depth, 2.f);
    EXPECT_EQ(c->clearFlags, Camera::ClearFlags::Depth);
    // Degenerate planes never produce a non-finite projection.
    c->nearClipPlane = 0.f;
    c->farClipPlane = -1.f;
    // The far plane lies before the near one and the argument is 0 as well, so the method itself
    // must keep its divisions finite.
    const Matrix4 p = c->projectionMatrix(0.f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(RenderComponents, RenderSettingsIsTheSceneSingletonWithDefaultsWithout) {
    // A default-constructed environment is the yardstick: current() must match it whenever no
    // settings component exists, both before the object is built and after the shutdown below.
    const RenderEnvironment defaults;
    EXPECT_EQ(RenderSettings::current().skyTop, defaults.skyTop);
    GameObject* g = Build(R"({"components": [{"type": "RenderSettings", "ambientColor": [0.1, 0.2, 0.3, 1],
        "fog": true, "fogMode": "ExponentialSquared", "fogDensity": 0.05, "skyTop": "#102030"}]})");
    ASSERT_EQ(RenderSettings::instance(), g->GetComponent<RenderSettings>());
    const RenderEnvironment& e = RenderSettings::current();
    EXPECT_EQ(e.ambientSky, Vector4(0.1f, 0.2f, 0.3f, 1));
    // The single ambientColor key fills both the sky and the ground value.
    EXPECT_EQ(e.ambientGround, e.ambientSky);
    EXPECT_TRUE(e.fog);
    EXPECT_EQ(e.fogMode, RenderEnvironment::FogMode::ExponentialSquared);
    RenderSettings::SetFog(false);
    EXPECT_FALSE(RenderSettings::current().fog);
    // Destroys the component in the middle of the test. The reference e may point into it, so
    // current() is called again below instead of reading e. TearDown then shuts down a second
    // time.
    SceneManager::Shutdown();
    EXPECT_EQ(RenderSettings::instance(), nullptr);
    EXPECT_EQ(RenderSettings::current().skyTop, defaults.skyTop);
}

} // namespace
