/*
 * Loads the real shop and camera templates and checks the content itself: messages logged, object
 * count, free floor space and required objects. Space checks turn each mesh into a world-space box
 * and look for overlaps with a test volume. The debug sink is installed before the templates load,
 * because that is when problems are reported.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSettings.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Bounds {
    Vector3 min, max;
    // Strict comparisons mean that boxes which only touch do not overlap: 0 to 1 against 1 to 2
    // gives false.
    bool Overlaps(const Bounds& o) const {
        return glm::all(glm::lessThan(min, o.max)) && glm::all(glm::lessThan(o.min, max));
    }
};

// Transforms the eight corners of the mesh's box and takes their extremes. For a rotated object
// the result is larger than the mesh itself: a unit cube turned 45 degrees about Y becomes about
// 1.41 wide. The renderer must have a mesh.
Bounds WorldBounds(const MeshRenderer& r) {
    const Matrix4 m = r.transform()->localToWorldMatrix();
    // Starts inside out, so the first corner replaces both limits.
    Bounds b{Vector3(1e9f), Vector3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks minimum or maximum on one axis; i = 5 gives maximum x, minimum y and
        // maximum z.
        const Vector3 c((i & 1) ? r.mesh()->boundsMax.x : r.mesh()->boundsMin.x,
                        (i & 2) ? r.mesh()->boundsMax.y : r.mesh()->boundsMin.y,
                        (i & 4) ? r.mesh()->boundsMax.z : r.mesh()->boundsMin.z);
        const Vector3 w = Vector3(m * Vector4(c, 1));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

class ShopContent : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = Debug::AddSink([this](Debug::Level l, const std::string& m) {
            if (l != Debug::Level::Info) problems_.push_back(m);
        });
        shop_ = Instantiate(Resources::LoadTemplate("Shop/Shop"));
        rig_ = Instantiate(Resources::LoadTemplate("Shop/ShopCamera"));
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        Debug::RemoveSink(sink_);
        SceneManager::Shutdown();
    }
    std::vector<std::string> BlockersAt(const Bounds& space) const {
        std::vector<std::string> out;
        for (MeshRenderer* r : SceneManager::persistentScene().FindObjectsOfType<MeshRenderer>())
            if (r->mesh() && WorldBounds(*r).Overlaps(space)) out.push_back(r->gameObject()->name());
        return out;
    }
    int sink_ = 0;
    std::vector<std::string> problems_;
    GameObject* shop_ = nullptr;
    GameObject* rig_ = nullptr;
};

TEST_F(ShopContent, LoadsCleanlyWithinBudget) {
    ASSERT_TRUE(shop_);
    ASSERT_TRUE(rig_);
    // The streamed message is evaluated only on failure, when the list has at least one entry, so
    // front() is valid.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    EXPECT_LT(SceneManager::persistentScene().objects().size(), 400u);
    for (MeshRenderer* r : SceneManager::persistentScene().FindObjectsOfType<MeshRenderer>())
        EXPECT_TRUE(r->mesh()) << r->gameObject()->name();
}

TEST_F(ShopContent, SavedFurnitureSpotsDoorAndDeliveryAreaAreFree) {
    ASSERT_TRUE(shop_);
    struct Spot {
        const char* what;
        Vector3 at;
        float halfWidth;
    } spots[] = {
        {"heated rack", {4.23f, 0, -5.6f}, 0.5f},
        {"kitchen shelf", {-1.9f, 0, -5.6f}, 0.5f},
        {"starter oven box", {1.6f, 0, 8.44f}, 0.4f},
    };
    for (const Spot& s : spots) {
        // Starts 0.03 above the ground so that a floor with its top at 0 does not count as a
        // blocker. The heated rack, for example, needs x 3.73 to 4.73 and z -6.1 to -5.1 clear.
        const Bounds space{s.at + Vector3(-s.halfWidth, 0.03f, -s.halfWidth),
                           s.at + Vector3(s.halfWidth, 1.8f, s.halfWidth)};
        const auto blockers = BlockersAt(space);
        EXPECT_TRUE(blockers.empty()) << s.what << " blocked by " << blockers.front();
        // Floor right under the spot.
        EXPECT_FALSE(
            BlockersAt({s.at + Vector3(-0.05f, -0.05f, -0.05f), s.at + Vector3(0.05f, 0.0f, 0.05f)}).empty())
            << s.what << " has no floor";
    }
    // Walking from the pavement through the door into the shop at eye height.
    const auto door = BlockersAt({{1.3f, 0.05f, 5.5f}, {1.9f, 2.0f, 9.5f}});
    EXPECT_TRUE(door.empty()) << "door blocked by " << door.front();
    const Transform* points = shop_->transform()->Find("DeliveryPoints");
    ASSERT_TRUE(points);
    ASSERT_TRUE(points->Find("DeliveryPoint_0"));
    // Compared exactly, without a tolerance: this is the same place as the starter oven box above.
    EXPECT_EQ(points->Find("DeliveryPoint_0")->position(), Vector3(1.6f, 0, 8.44f));
}

TEST_F(ShopContent, GrowthSectionsAndCameraRig) {
    ASSERT_TRUE(shop_ && rig_);
    for (const char* path : {"GrowthSections/GrowthStage_1/Closed_1/Partition",
                             "GrowthSections/GrowthStage_1/Closed_2/Partition",
                             "GrowthSections/GrowthStage_2/Closed_2/Partition",
                             "GrowthSections/GrowthStage_3/Open_2/WalkableFloor"})
        EXPECT_TRUE(shop_->transform()->Find(path)) << path;
    // Only the two templates have been loaded, so the camera, light and settings checked here must
    // come from them.
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->gameObject()->CompareTag("MainCamera"));
    EXPECT_NEAR(cam->transform()->position().y, 1.6f, 1e-4f);
    EXPECT_FALSE(SceneManager::persistentScene().FindObjectsOfType<Light>().empty());
    EXPECT_TRUE(RenderSettings::instance());
}

} // namespace
