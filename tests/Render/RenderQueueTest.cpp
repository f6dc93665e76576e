/*
 * Checks how mesh renderers in the scene become sorted draw batches. The tests fill the persistent
 * scene through Add, call CollectFromScenes on the queue, and inspect its opaque, transparent and
 * outline lists; no window or GL context is created. Sorting is a separate step that has to follow
 * collection, since it reorders what was collected.
 */
#include "Engine/Render/RenderQueue.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderQueueTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Shutdown(); }
    MeshRenderer* Add(const std::string& name, const char* mesh, Vector4 color = {1, 1, 1, 1},
                      Transform* parent = nullptr) {
        GameObject* g = SceneManager::persistentScene().CreateGameObject(name, parent);
        auto* r = g->AddComponent<MeshRenderer>();
        r->setMesh(mesh);
        r->material.color = color;
        return r;
    }
    // Looks a batch up by mesh name and texture path together; the default empty path selects the
    // untextured batch. Returns null when nothing matches, and the pointer refers into the list,
    // so it must not be kept across another collection.
    static const DrawBatch* Find(const std::vector<DrawBatch>& list, const char* mesh,
                                 const std::string& tex = "") {
        for (auto& b : list)
            if (b.mesh->name == mesh && b.texture == tex) return &b;
        return nullptr;
    }
    RenderQueue q;
};

TEST_F(RenderQueueTest, GroupsByMeshTextureAndPassNotByColour) {
    for (int i = 0; i < 40; ++i)
        Add(std::string("c").append(std::to_string(i)), "Cube",
            i % 2 ? Vector4(1, 0, 0, 1) : Vector4(0, 1, 0, 1));
    Add("s", "Sphere");
    Add("t", "Cube")->material.texture = "Materials/Textures/Wood.png";
    Add("glass", "Cube", {1, 1, 1, 0.3f});
    Add("unknown", "NoSuchMesh");
    Add("off", "Cube")->setEnabled(false);
    Add("hidden", "Cube")->gameObject()->SetActive(false);

    q.CollectFromScenes();
    // Untextured cubes, the wood cube and the sphere. Forty cubes in two alternating colours still
    // share one batch, because colour travels with the instance.
    ASSERT_EQ(q.opaque.size(), 3u);
    ASSERT_TRUE(Find(q.opaque, "Cube"));
    EXPECT_EQ(Find(q.opaque, "Cube")->instances.size(), 40u);
    EXPECT_EQ(Find(q.opaque, "Sphere")->instances.size(), 1u);
    EXPECT_EQ(Find(q.opaque, "Cube", "Materials/Textures/Wood.png")->instances.size(), 1u);
    ASSERT_EQ(q.transparent.size(), 1u);
    EXPECT_FLOAT_EQ(q.transparent[0].instances[0].color.a, 0.3f);
    // 40 plain cubes, the sphere, the wood cube and the glass make 43. The unknown mesh, the
    // disabled renderer and the inactive object add nothing.
    EXPECT_EQ(q.instanceCount(), 43u);
}

TEST_F(RenderQueueTest, InstancesCarryWorldMatrixAndMaterial) {
    GameObject* parent = SceneManager::persistentScene().CreateGameObject("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    MeshRenderer* r = Add("child", "Cube", {0.2f, 0.4f, 0.6f, 1}, parent->transform());
    // Two units along the parent's turned Z axis, so the world x below is 10 + 2 = 12.
    r->transform()->setLocalPosition({0, 0, 2});
    r->transform()->setLocalScale({2, 1, 1});
    r->material.tiling = {3, 4};
    r->material.emission = 0.5f;
    r->material.worldUV = true;

    q.CollectFromScenes();
    const DrawInstance& i = q.opaque.at(0).instances.at(0);
    // Local +Z of a parent turned 90° about Y is world +X.
    EXPECT_NEAR(i.model[3].x, 12.f, 1e-5f);
    EXPECT_NEAR(i.model[3].z, 0.f, 1e-5f);
    // The first matrix column is the child's X axis, whose length is its x scale of 2; rotation
    // leaves that length alone.
    EXPECT_NEAR(glm::length(Vector3(i.model[0])), 2.f, 1e-5f);
    EXPECT_EQ(i.color, Vector4(0.2f, 0.4f, 0.6f, 1));
    // Tiling fills x and y, and emission fills z.
    EXPECT_EQ(i.params, Vector4(3, 4, 0.5f, 0));
    EXPECT_EQ(i.extra.x, 1.f);
}

TEST_F(RenderQueueTest, SortsOpaqueNearFirstAndTransparentFarFirst) {
    // Created in neither ascending nor descending order, so the sorted order cannot come from
    // creation order alone.
    for (float z : {5.f, 1.f, 9.f}) {
        Add("o", "Cube")->transform()->setPosition({0, 0, z});
        Add("t", "Sphere", {1, 1, 1, 0.5f})->transform()->setPosition({0, 0, z});
    }
    // Added last, yet at 20 it is farther away than the spheres, whose maximum is 9, so its batch
    // must move to the front.
    Add("far glass", "Cube", {1, 1, 1, 0.5f})->transform()->setPosition({0, 0, 20});
    q.CollectFromScenes();
    q.SortForCamera({0, 0, 0});
    const auto& o = q.opaque.at(0).instances;
    EXPECT_LT(o[0].model[3].z, o[1].model[3].z);
    EXPECT_LT(o[1].model[3].z, o[2].model[3].z);
    ASSERT_EQ(q.transparent.size(), 2u);
    EXPECT_EQ(q.transparent[0].mesh->name, "Cube") << "batch with the farthest instance first";
    const auto& t = q.transparent[1].instances;
    EXPECT_GT(t[0].model[3].z, t[1].model[3].z);
    EXPECT_GT(t[1].model[3].z, t[2].model[3].z);
}

TEST_F(RenderQueueTest, OutlineCoversObjectAndActiveChildren) {
    MeshRenderer* root = Add("box", "Cube");
    Add("lid", "Cylinder", {1, 1, 1, 1}, root->transform());
    Add("hiddenPart", "Sphere", {1, 1, 1, 1}, root->transform())->gameObject()->SetActive(false);
    auto* ol = root->gameObject()->AddComponent<Outline>();
    ol->outlineColor = {1, 0, 0, 1};
    Add("other", "Cube");

    q.CollectFromScenes();
    ASSERT_EQ(q.outlines.size(), 1u);
    // The box and its lid. The inactive child is left out, and so is the unrelated cube.
    EXPECT_EQ(q.outlines[0].parts.size(), 2u);
    EXPECT_EQ(q.outlines[0].color, Vector4(1, 0, 0, 1));

    ol->setEnabled(false);
    // Collecting again must replace the earlier result, or the old outline would still be listed.
    q.CollectFromScenes();
    EXPECT_TRUE(q.outlines.empty());
}

} // namespace
