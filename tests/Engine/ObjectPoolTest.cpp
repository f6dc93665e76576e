/*
 * Checks how a pool of template instances hands objects out, takes them back and gives them up.
 * The fixture loads one small template into a pool, and a probe component on its root bumps
 * counters shared by all instances, which lets a test tell a reused object from a fresh one. The
 * tests pass objects through Get and Release, then read active state, pose, parent and counters.
 * Frames are run where a deferred step, such as the end of a Destroy, has to complete first.
 */
#include "Engine/Core/ObjectPool.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/PooledInstance.h"
#include "tests/Support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Counts its lifecycle calls across every instance.
struct Calls {
    int awake = 0, enable = 0, start = 0, disable = 0, destroy = 0;
};
// The counts sit in a function-local static, so they outlast a test and have to be cleared before
// the next one counts.
Calls& Seen() {
    static Calls c;
    return c;
}
class PoolProbe : public Component {
public:
    void Awake() override { ++Seen().awake; }
    void OnEnable() override { ++Seen().enable; }
    void Start() override { ++Seen().start; }
    void OnDisable() override { ++Seen().disable; }
    void OnDestroy() override { ++Seen().destroy; }
};
PIZZERIA_COMPONENT(PoolProbe);

class Pools : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Seen() = {};
        // Position and scale differ from zero and one, so a value put back from the template can
        // be told from an untouched default.
        WriteTemplate("Props/Customer", {{"name", "Customer"},
                                         {"position", {0, 1, 0}},
                                         {"scale", {2, 2, 2}},
                                         {"components", json::array({{{"type", "PoolProbe"}}})},
                                         {"children", json::array({{{"name", "Head"}}})}});
        scene = &EmptyScene();
        pool = std::make_unique<ObjectPool>(Resources::LoadTemplate("Props/Customer"));
    }
    void TearDown() override {
        // The pool goes before the engine is torn down, because its destructor still has waiting
        // instances to destroy. A test may have emptied the pointer already; resetting it again
        // does nothing.
        pool.reset();
        EngineFixture::TearDown();
    }
    Scene* scene = nullptr;
    std::unique_ptr<ObjectPool> pool;
};

TEST_F(Pools, ReleasedInstanceComesBackActiveAtTheNewPoseWithoutASecondAwake) {
    GameObject* holder = scene->CreateGameObject("holder");
    GameObject* a = pool->Get({5, 0, 5}, math::Euler({0, 90, 0}), holder->transform());
    ASSERT_NE(a, nullptr);
    RunFrames(1);
    // Spoils the scale so that the next Get has something to put back: 7 must become the
    // template's 2.
    a->transform()->setLocalScale({7, 7, 7});
    ASSERT_TRUE(pool->Release(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr) << "waits at the root, safe from its old parent";
    EXPECT_EQ(Seen().disable, 1);
    EXPECT_EQ(pool->pooledCount(), 1u);
    // The old parent dies while the instance waits. Had the instance stayed its child, it would
    // have gone too and could not be reused below.
    Destroy(holder);
    RunFrames(1);

    GameObject* b = pool->Get({1, 2, 3}, math::Euler({0, 0, 0}));
    EXPECT_EQ(b, a) << "reused";
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(pool->pooledCount(), 0u);
    EXPECT_NEAR(glm::distance(b->transform()->position(), Vector3(1, 2, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(b->transform()->eulerAngles().y, 0.f, 1e-3f);
    EXPECT_EQ(b->transform()->localScale(), Vector3(2, 2, 2)) << "the template's scale";
    EXPECT_NE(b->transform()->Find("Head"), nullptr);
    RunFrames(1);
    // Two Gets share one Awake and one Start but make two OnEnable calls, with the OnDisable from
    // Release between them.
    EXPECT_EQ(Seen().awake, 1);
    EXPECT_EQ(Seen().start, 1);
    EXPECT_EQ(Seen().enable, 2);

    // At the template's own pose under a parent.
    ASSERT_TRUE(pool->Release(b));
    GameObject* shelf = scene->CreateGameObject("shelf");
    shelf->transform()->setPosition({10, 0, 0});
    GameObject* c = pool->Get(shelf->transform());
    EXPECT_EQ(c, a);
    // With no pose given, the template's position is used as the local one: (0, 1, 0) under a
    // shelf at (10, 0, 0).
    EXPECT_EQ(c->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(c->transform()->parent(), shelf->transform());
}

TEST_F(Pools, ReleaseRefusesWhatIsNotItsOwn) {
    // Both pools share one template, so a refusal must rest on which pool handed the object out,
    // not on what it was made from.
    ObjectPool other(pool->source());
    GameObject* mine = pool->Get({0, 0, 0}, Quaternion(1, 0, 0, 0));
    GameObject* theirs = other.Get({0, 0, 0}, Quaternion(1, 0, 0, 0));
    GameObject* plain = Instantiate(pool->source());
    EXPECT_FALSE(pool->Release(theirs));
    EXPECT_FALSE(pool->Release(plain));
    EXPECT_FALSE(pool->Release(nullptr));
    EXPECT_TRUE(pool->Release(mine));
    EXPECT_FALSE(pool->Release(mine)) << "already back";
    GameObject* doomed = pool->Get({0, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(doomed, mine) << "reused";
    Destroy(doomed);
    // Destroy is deferred, so the pointer can still be passed here, but a pool that took the
    // object back would later hand out a dying one.
    EXPECT_FALSE(pool->Release(doomed)) << "being destroyed";
    EXPECT_EQ(pool->pooledCount(), 0u);
    EXPECT_TRUE(theirs->activeSelf());
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(Pools, WaitingInstancesGoWithTheirSceneAndWithThePool) {
    // A Ref tests false once its object is destroyed, so it can be checked afterwards where a raw
    // pointer would dangle.
    Ref<GameObject> a(pool->Get({0, 0, 0}, Quaternion(1, 0, 0, 0)));
    pool->Release(a.get());
    EmptyScene("Next");
    EXPECT_FALSE(a) << "destroyed with its scene";
    EXPECT_EQ(pool->pooledCount(), 0u);
    Ref<GameObject> b(pool->Get({0, 0, 0}, Quaternion(1, 0, 0, 0)));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->scene()->name(), "Next");
    pool->Release(b.get());
    pool.reset();
    RunFrames(1);
    EXPECT_FALSE(b) << "a pool that goes takes its waiting instances along";
}

} // namespace
