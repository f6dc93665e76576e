#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include <gtest/gtest.h>

TEST(CoreSmoke, Builds) {
    engine::Scene s("t", 0);
    auto* g = s.CreateGameObject("a");
    EXPECT_EQ(g->name(), "a");
}
