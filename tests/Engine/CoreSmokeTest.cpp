/*
 * Runs a newly created object through its defaults, then through the calls a component gets on it.
 * Adding the component is enough for Awake and OnEnable, while Start and Update wait for the
 * scene's RunStarts and RunUpdate, called by hand here in that order without the player loop.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include <gtest/gtest.h>

namespace {
struct SmokeCounter : engine::Component {
    int awake = 0, enabled = 0, started = 0, updates = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enabled; }
    void Start() override { ++started; }
    void Update() override { ++updates; }
};
} // namespace

// A new object belongs to its scene, sits at the origin, is active, and wakes a component it is given.
TEST(CoreSmoke, ANewObjectIsLiveInItsScene) {
    engine::Scene s("t", 0);
    auto* g = s.CreateGameObject("a");
    // Stops the test before a null object is dereferenced.
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name(), "a");
    EXPECT_EQ(g->scene(), &s);
    EXPECT_EQ(g->tag(), "Untagged");
    EXPECT_EQ(g->layer(), 0);
    EXPECT_TRUE(g->activeSelf() && g->activeInHierarchy());
    EXPECT_EQ(g->transform()->position(), engine::Vector3(0.f));
    EXPECT_EQ(s.Find("a"), g);

    auto* c = g->AddComponent<SmokeCounter>();
    EXPECT_EQ(c->gameObject(), g);
    EXPECT_EQ(g->GetComponent<SmokeCounter>(), c);
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enabled, 1);
    s.RunStarts();
    s.RunUpdate();
    EXPECT_EQ(c->started, 1);
    EXPECT_EQ(c->updates, 1);
}
