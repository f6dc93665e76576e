/*
 * Checks footsteps from two sides: the walking controller's step count against the audio history,
 * and the step clips rendered straight from their recipes. Each walking case places the body, lets
 * it settle, applies the sound settings, clears the history and then holds the stick for a fixed
 * run. Distance covered, steps counted and clips recorded all span that same run, so they can be
 * compared with each other.
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipBank.h"
#include "Engine/Audio/Synth.h"
#include "Game/DataSaving/EconomyData.h"
#include "PlayerFixture.h"
#include <cmath>

using engine::AudioSystem;
using engine::Input;
using engine::Vector3;

namespace {

// Searching backwards from position 0 can only match at the start of the name, so this is a prefix
// test. History order is kept, which lets the caller compare neighbouring steps.
std::vector<std::string> FootStepsPlayed() {
    std::vector<std::string> out;
    for (const auto& r : AudioSystem::history())
        if (r.clip.rfind("FootStep", 0) == 0) out.push_back(r.clip);
    return out;
}

} // namespace

// A step sounds per stride while walking, in turn left and right, at the controller's volume; standing
// or pressing against a wall is silent, and the sound settings silence the steps but not their count.
TEST_F(PlayerWorld, FootStepsSoundPerStrideWhileWalking) {
    ASSERT_GE(fpc->footStepSounds.size(), 2u);
    ASSERT_GT(fpc->stepInterval, 0.f);
    struct Case {
        const char* what;
        Vector3 from;
        float yaw;
        float stick;
        bool audio, effectsMuted;
        bool sounds; // steps are heard
        bool steps;  // steps are counted
    } cases[] = {
        {"walking", {1.6f, 0, 4.5f}, 180.f, 1.f, true, false, true, true},
        {"walking slowly", {1.6f, 0, 4.5f}, 180.f, 0.5f, true, false, true, true},
        {"standing", {1.6f, 0, 4.5f}, 180.f, 0.f, true, false, false, false},
        {"against a wall", {-6.69f, 0, 2.f}, 270.f, 1.f, true, false, false, false},
        {"sounds off", {1.6f, 0, 4.5f}, 180.f, 1.f, false, false, false, true},
        {"effects muted", {1.6f, 0, 4.5f}, 180.f, 1.f, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fpc->setEnabled(false);
        body->setPosition(c.from);
        fpc->setEnabled(true);
        Face(c.yaw);
        Frame(20); // settled against the wall, if any
        EconomyData::Instance().Audio = c.audio;
        AudioSystem::SetGroupMuted(engine::AudioGroup::Effects, c.effectsMuted);
        AudioSystem::ClearHistory();
        // The counter is a running total, so only the difference over the run counts.
        const int before = fpc->footSteps();
        const Vector3 start = body->position();
        Input::SetVirtualAxis("Vertical", c.stick);
        Frame(180);
        Input::SetVirtualAxis("Vertical", 0.f);
        const Vector3 end = body->position();
        // Straight-line floor distance equals the path walked because the heading stays fixed.
        const float walked = glm::length(engine::Vector2(end.x - start.x, end.z - start.z));
        const int steps = fpc->footSteps() - before;
        const auto played = FootStepsPlayed();
        // Restored before any check, since a failing ASSERT leaves the test at once and would leak
        // the settings.
        AudioSystem::SetGroupMuted(engine::AudioGroup::Effects, false);
        EconomyData::Instance().Audio = true;
        if (c.steps) {
            // The count is whole but the quotient is not: 5 m at a 1.6 m interval gives 3.125, so
            // 3 or 4 steps pass and 2 fail.
            EXPECT_NEAR(steps, walked / fpc->stepInterval, 1.01f);
            EXPECT_GE(steps, 3);
        } else {
            EXPECT_EQ(steps, 0);
        }
        if (!c.sounds) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(static_cast<int>(played.size()), steps);
        for (size_t i = 1; i < played.size(); ++i)
            EXPECT_NE(played[i], played[i - 1]) << "left and right in turn";
        for (const auto& r : AudioSystem::history())
            if (r.clip.rfind("FootStep", 0) == 0) {
                EXPECT_FLOAT_EQ(r.volume, fpc->footStepVolume);
                EXPECT_EQ(r.group, engine::AudioGroup::Effects);
            }
    }
}

// The step clips are short, audible thumps.
TEST(FootStepClips, RenderShortAndAudible) {
    for (const char* name : {"FootStep1", "FootStep2"}) {
        SCOPED_TRACE(name);
        const auto recipe = engine::ClipBank::LoadRecipe(name);
        ASSERT_TRUE(recipe.has_value());
        const auto s = engine::Synth::Render(*recipe, 22050);
        // Samples over sample rate: the 0.3 s limit is 6615 samples.
        const float seconds = static_cast<float>(s.size()) / 22050.f;
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 0.3f) << "no longer than a step";
        float peak = 0.f;
        for (float x : s)
            peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.96f);
    }
}
