#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/EngineContext.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UISystem.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include "WorldFixture.h"
#include <cstdlib>

namespace {

engine::Routine Forever(int& laps) {
    for (;;) {
        ++laps;
        co_await engine::WaitForSeconds(0.2);
    }
}

// A run of the gameplay scene that ends without any Shutdown call: its context goes out of scope,
// then the process exits. The child must exit cleanly.
TEST_F(WorldTest, ARunEndingWithoutShutdownExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                engine::EngineContext run;
                run.MakeCurrent();
                engine::Tween::Install();
                engine::PhysicsWorld::Install();
                engine::AudioSystem::Init({.device = engine::AudioSettings::Device::Silent});
                engine::UISystem::Install();
                AcceptPolicy();
                MonetizationInitializeOnLoad::Activate();
                if (!LoadGameplay()) std::exit(3);
                int laps = 0;
                engine::RoutineScheduler::Get().Start(nullptr, Forever(laps));
                Frames(120);
                if (laps < 2) std::exit(4);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
