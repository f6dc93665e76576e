/*
 * Checks which voice clip a customer's reaction plays, when and how loudly, by reading the audio
 * system's play history. The fixture builds an audio manager from a JSON description and a
 * customer linked to an outfit, then clears the history so that counts start at zero. The tests
 * switch global state, namely the time scale and the saved sound setting, so the tear-down puts
 * both back.
 */
#include "../DataSaving/RecordFixture.h"
#include "../Support/EngineFixture.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomerOutfit.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/AudioManager.h"
#include <functional>
#include <string>

namespace {

// An audio manager with every clip kind at its own volume, and one customer wearing an outfit.
class CustomerVoices : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAllRecords();
        engine::AudioSystem::Init();
        engine::Scene& scene = EmptyScene("Customers");
        nlohmann::json desc = {{"name", "Audio"},
                               {"components", {{{"type", "AudioManager"}, {"defaultEntries", true}}}}};
        // The manager is built from a description so that its default entries are filled in; the
        // loop below then needs them to exist.
        audio = engine::BuildObject(scene, desc, nullptr)->GetComponent<AudioManager>();
        ASSERT_TRUE(audio);
        // The volume is derived from the clip's enum value, so different clips get different
        // volumes and a wrong lookup shows: value 3 gives 0.08, value 4 gives 0.09.
        for (auto& entry : audio->m_AudioData)
            entry.Volume = 0.05f + 0.01f * static_cast<float>(entry.ClipName);
        engine::GameObject* body = scene.CreateGameObject("Customer");
        outfit = body->AddComponent<CustomerOutfit>();
        customer = body->AddComponent<CustomerController>();
        customer->customerOutfit_Script = outfit;
        // One frame lets the new components start; anything it plays is dropped by the clear that
        // follows.
        RunFrames(1);
        engine::AudioSystem::ClearHistory();
    }
    void TearDown() override {
        // The time scale is global and a test may leave it at 0, which would freeze game time for
        // whichever test runs next.
        engine::Time::setTimeScale(1.f);
        ResetAllRecords();
        EngineFixture::TearDown();
    }
    // Counts what has been played since the last ClearHistory.
    static size_t Played() { return engine::AudioSystem::history().size(); }

    AudioManager* audio = nullptr;
    CustomerOutfit* outfit = nullptr;
    CustomerController* customer = nullptr;
};

} // namespace

// Each reaction picks its voice by the outfit's flag, plays it once at that clip's volume, and the
// good and normal ones only after 800 ms of real time (game time may stand still meanwhile).
TEST_F(CustomerVoices, ReactionsPickTheirVoiceDelayAndVolume) {
    struct Case {
        const char* what;
        std::function<void(CustomerController&)> play;
        bool male;
        ClipType clip;
        // True for voices that wait, false for those that must be heard at once.
        bool delayed;
    } cases[] = {
        {"good, male", [](CustomerController& c) { c.PlayGoodReactionSound(); }, true,
         ClipType::MaleGoodReaction, true},
        {"good, female", [](CustomerController& c) { c.PlayGoodReactionSound(); }, false,
         ClipType::FemaleGoodReaction, true},
        {"normal, male", [](CustomerController& c) { c.PlayNormalReactionSound(); }, true,
         ClipType::MaleNormalReaction, true},
        {"normal, female", [](CustomerController& c) { c.PlayNormalReactionSound(); }, false,
         ClipType::FemaleNormalReaction, true},
        {"bad, male", [](CustomerController& c) { c.PlayBadReactionSound(); }, true,
         ClipType::MaleBadReaction, false},
        {"bad, female", [](CustomerController& c) { c.PlayBadReactionSound(); }, false,
         ClipType::FemaleBadReaction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, clips from the previous row would count towards this one.
        engine::AudioSystem::ClearHistory();
        outfit->isMale = c.male;
        // The voice follows the outfit, not the figure's gender.
        customer->Gender =
            c.male ? CustomerController::GenderType::Female : CustomerController::GenderType::Male;
        // With game time stopped, a delay measured in scaled time would never end.
        engine::Time::setTimeScale(0.f);
        c.play(*customer);
        if (c.delayed) {
            RunFrames(45); // 750 ms
            EXPECT_EQ(Played(), 0u);
            // 51 frames in all, or 850 ms, just past the 800 ms delay that 750 ms had not reached.
            RunFrames(6);
        }
        ASSERT_EQ(Played(), 1u);
        const auto& played = engine::AudioSystem::history().back();
        EXPECT_EQ(played.clip, ToString(c.clip));
        EXPECT_FLOAT_EQ(played.volume, audio->Find(c.clip)->Volume);
        // Another second would reveal a delayed voice that fires twice.
        RunFrames(60);
        EXPECT_EQ(Played(), 1u) << "played once";
    }
}

TEST_F(CustomerVoices, ReactionsFollowTheSoundSetting) {
    // The bad reaction plays at once and is therefore lost while sound is off, so only the good
    // one can appear in the history.
    EconomyData::Instance().Audio = false;
    customer->PlayBadReactionSound();
    customer->PlayGoodReactionSound();
    // Switched on during the delay: the delayed voice is heard.
    RunFrames(30);
    EconomyData::Instance().Audio = true;
    // The setting came on at 500 ms and the voice is due at 800 ms, so it is consulted when the
    // clip plays and not when it is requested.
    RunFrames(30);
    ASSERT_EQ(Played(), 1u);
    EXPECT_EQ(engine::AudioSystem::history().back().clip, ToString(ClipType::MaleGoodReaction));
}
