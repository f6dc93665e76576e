/*
 * Runs the start-up sequence with the privacy policy first unaccepted, then already accepted. In
 * the first case the splash has to stay until the panel's button is pressed; in the second no
 * panel may appear and the game goes on to the shop. Both tests share the monetization start-up,
 * which is shut down after each.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include "WorldFixture.h"

namespace {
std::string LoadedSceneName() {
    auto* s = engine::SceneManager::activeScene();
    return s ? s->name() : "";
}
// Start-up as the executable does it, without --accept-policy.
void StartLikeTheGame() {
    // Activation comes before the splash loads and the initialised call after it, so the latter
    // finds a scene in place.
    MonetizationInitializeOnLoad::Activate();
    engine::SceneManager::LoadSceneNow("Splash");
    MonetizationInitializeOnLoad::OnGameInitialized();
}
} // namespace

class PrivacyPanelWorld : public WorldTest {
protected:
    void TearDown() override {
        MonetizationInitializeOnLoad::Shutdown();
        WorldTest::TearDown();
    }
};

TEST_F(PrivacyPanelWorld, FirstRunShowsThePanelAndAcceptingReachesTheShop) {
    StartLikeTheGame();
    auto* panel = engine::SceneManager::activeScene()->FindObjectOfType<PrivacyPolicyPanel>();
    ASSERT_TRUE(panel && panel->m_Canvas && panel->acceptButton && panel->linkButton);
    auto* title = panel->transform()->Find("Card/Title");
    ASSERT_TRUE(title && title->gameObject()->GetComponent<engine::Text>());
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text, "Privacy Policy");

    // Gives the splash ample frames to move on by mistake before the scene name is checked.
    Frames(180);
    EXPECT_EQ(LoadedSceneName(), "Splash") << "the splash must wait for the policy";
    EXPECT_FALSE(PrivacyPolicyPanel::PolicyAccepted());

    ASSERT_TRUE(engine::UISystem::Press(panel->acceptButton.get()));
    EXPECT_TRUE(PrivacyPolicyPanel::PolicyAccepted());
    EXPECT_FALSE(panel->m_Canvas->enabled());
    EXPECT_TRUE(RunUntilScene("Gameplay", 60 * 20));
}

TEST_F(PrivacyPanelWorld, SecondRunGoesStraightThrough) {
    AcceptPolicy();
    // Acts out a restart: preferences are read again and monetization is stopped before start-up
    // runs anew.
    engine::Prefs::Reload();
    MonetizationInitializeOnLoad::Shutdown();
    StartLikeTheGame();
    EXPECT_EQ(engine::SceneManager::activeScene()->FindObjectOfType<PrivacyPolicyPanel>(), nullptr);
    EXPECT_TRUE(RunUntilScene("Gameplay", 60 * 20));
}
