// The gameplay scene as a desktop player meets it: Escape and the pause menu, panels that hold the
// screen, toasts over every panel, and the mouse wheel on the store's lists.
#include "../Player/PlayerFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Text.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/PauseMenu.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"
#include "Monetization/Services/MonetizationServices.h"
#include <SDL.h>
#include <functional>

namespace {

class DesktopPlay : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SkipTutorial();
    }
    void TearDown() override {
        engine::Application::ResetQuit();
        MobileToast::ClearHistory();
        PlayerWorld::TearDown();
    }
    StoreManager* store() { return StoreManager::instance(); }
    PauseMenu* menu() { return PauseMenu::instance(); }
    void PressEscape() {
        Frame(1, [] { engine::Input::InjectKey(engine::KeyCode::Escape, true); });
        Frame(1, [] { engine::Input::InjectKey(engine::KeyCode::Escape, false); });
    }
    // A tap where a player would put the mouse or a finger: routed by what is on top there.
    void TapAt(engine::Vector2 p) {
        Frame(1, [&] { engine::Input::InjectTouchBegin(0, p); });
        Frame(1, [] { engine::Input::InjectTouchEnd(0); });
        Frame();
    }
    // The toast line, made hit-testable for a moment: whatever takes a touch at its centre is on top.
    engine::GameObject* TopmostAtToast() {
        auto* toast = engine::UISystem::Find("HUD/Toast");
        auto* image = toast->GetComponent<engine::Image>();
        image->raycastTarget = true;
        engine::UISystem::UpdateLayout();
        engine::GameObject* hit = engine::UISystem::Raycast(engine::UISystem::ScreenPointOf(toast));
        image->raycastTarget = false;
        return hit;
    }
    std::string ToastText() { return engine::UISystem::Find<engine::Text>("HUD/Toast/Label")->text; }
};

} // namespace

TEST_F(DesktopPlay, EscapePausesAndResumesAndLeavesTheStoreFirst) {
    ASSERT_TRUE(menu() && store());
    const double before = engine::Time::timeAsDouble();
    PressEscape();
    ASSERT_TRUE(menu()->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const double paused = engine::Time::timeAsDouble();
    EXPECT_GT(paused, before);
    const engine::Vector3 standing = body->position();
    Frame(30, [] { engine::Input::InjectKey(SDL_SCANCODE_W, true); });
    engine::Input::InjectKey(SDL_SCANCODE_W, false);
    EXPECT_EQ(engine::Time::timeAsDouble(), paused) << "game time stands still while paused";
    EXPECT_LT(glm::distance(body->position(), standing), 1e-4f) << "no walking while paused";
    PressEscape();
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Frame(30, [] { engine::Input::InjectKey(SDL_SCANCODE_W, true); });
    engine::Input::InjectKey(SDL_SCANCODE_W, false);
    EXPECT_GT(engine::Time::timeAsDouble(), paused);
    EXPECT_GT(glm::distance(body->position(), standing), 0.1f) << "walking again";

    // The Resume button does the same.
    menu()->Open();
    ASSERT_TRUE(engine::UISystem::Press(menu()->resumeButton.get()));
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // With the store open, from the HUD or at the shop computer, Escape leaves it and pauses nothing.
    store()->OnClick_OpenStoreButton();
    Frame();
    ASSERT_TRUE(store()->isStoreOpen());
    PressEscape();
    EXPECT_FALSE(store()->isStoreOpen());
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    auto* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(computer);
    computer->Interact();
    Frame(30);
    ASSERT_TRUE(store()->isStoreOpen());
    ASSERT_TRUE(pm->inStationView());
    PressEscape();
    Frame(30);
    EXPECT_FALSE(store()->isStoreOpen());
    EXPECT_FALSE(pm->inStationView()) << "the view is the player's again";
    EXPECT_FALSE(menu()->isOpen());
}

TEST_F(DesktopPlay, QuitFromThePauseMenuFlushesAndEndsTheRunLikeClosingTheWindow) {
    int quitting = 0, flushes = 0;
    engine::Connections listening;
    listening += engine::AppEvents::quitting().Subscribe([&] { ++quitting; });
    listening += engine::AppEvents::flushRequested().Subscribe([&] {
        EXPECT_EQ(quitting, 1) << "the flush comes after the quitting handlers";
        ++flushes;
    });
    menu()->Open();
    ASSERT_TRUE(engine::UISystem::Press(menu()->quitButton.get()));
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "the run ends unpaused";
}

TEST_F(DesktopPlay, AnOpenPanelHoldsTheScreen) {
    UIManager* hud = UIManager::instance();
    // The buttons under the panels: the HUD's, the store's and the hands' (shown as when carrying).
    engine::UISystem::Find("HandsControls/ThrowButton")->SetActive(true);
    const char* buttons[] = {"StoreCanvas/HUD/StoreButton", "HUD/LanguageButton",
                             "HandsControls/ThrowButton"};
    std::map<std::string, int> clicks;
    engine::Connections listening;
    for (const char* b : buttons)
        listening += engine::UISystem::FindButton(b)->onClick.Subscribe(
            [&clicks, name = std::string(b)] { ++clicks[name]; });

    engine::GameObject* privacy = nullptr;
    struct Panel {
        const char* name;
        std::function<void()> open, close;
    };
    const Panel panels[] = {
        {"language panel", [&] { hud->languagePanel->OpenPanel(); }, [&] { hud->languagePanel->Confirm(); }},
        {"pause menu", [&] { menu()->Open(); }, [&] { menu()->Resume(); }},
        {"level-up panel", [] { engine::UISystem::Find("HUD/LevelUp")->SetActive(true); },
         [&] { hud->OnClick_KeepPlayingButton(); }},
        {"privacy panel",
         [&] { privacy = engine::Instantiate(engine::Resources::LoadTemplate("UI/PrivacyPolicyPanel")); },
         [&] { privacy->GetComponent<PrivacyPolicyPanel>()->AcceptFromPanel(); }},
    };
    for (const Panel& p : panels) {
        p.open();
        Frame();
        for (const char* b : buttons)
            TapAt(engine::UISystem::ScreenPointOf(engine::UISystem::Find(b)));
        EXPECT_TRUE(clicks.empty()) << p.name << " let a tap through to " << clicks.begin()->first;
        EXPECT_FALSE(store()->isStoreOpen()) << p.name;
        clicks.clear();
        p.close();
        Frame();
    }
    // With no panel open the same taps reach the buttons.
    TapAt(engine::UISystem::ScreenPointOf(engine::UISystem::Find("HUD/LanguageButton")));
    EXPECT_EQ(clicks["HUD/LanguageButton"], 1);
}

TEST_F(DesktopPlay, ToastsShowOverTheStorePanelAndSystemToastsShowToo) {
    store()->OnClick_OpenStoreButton();
    Frame();
    store()->OnClick_BuyCartButton(); // empty cart
    Frame();
    ASSERT_TRUE(engine::UISystem::Find("HUD/Toast")->activeInHierarchy());
    EXPECT_EQ(ToastText(), "Cart is empty!");
    engine::GameObject* top = TopmostAtToast();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name(), "Toast") << "the toast is under " << top->name();

    // A notice the monetization layer raises (no rewarded ad to show) reaches the same line, on top.
    MobileToast::ClearHistory();
    MonetizationServices::Ads::ShowRewarded([] {}, "DeliverySpeedUp");
    ASSERT_FALSE(MobileToast::History().empty());
    Frame();
    EXPECT_EQ(ToastText(), MobileToast::History().back().message);
    top = TopmostAtToast();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name(), "Toast");

    // Raised while the game is paused, it still pops in.
    store()->OnClick_CloseStoreButton();
    menu()->Open();
    MonetizationServices::Ads::ShowRewarded([] {}, "DeliverySpeedUp");
    Frame(15);
    EXPECT_EQ(engine::UISystem::Find("HUD/Toast")->transform()->localScale(), engine::Vector3(1.f));
    // ...and goes after its two seconds, still paused.
    Frame(150);
    EXPECT_FALSE(engine::UISystem::Find("HUD/Toast")->activeInHierarchy());
    EXPECT_TRUE(menu()->isOpen());
    menu()->Resume();
}

TEST_F(DesktopPlay, TheMouseWheelScrollsTheStoreListUnderThePointer) {
    store()->OnClick_OpenStoreButton();
    Frame();
    engine::ScrollView* list = store()->ingredientScrollView.get();
    ASSERT_TRUE(list && list->content && list->content->transform()->childCount() > 0);
    // More rows than the list shows (as at a later licence): a list cut down to a row and a half.
    engine::GameObject* row = list->content->transform()->children().front()->gameObject();
    list->GetComponent<engine::RectTransform>()->sizeDelta.y = 150.f;
    Frame(150); // the list's peek down and back up when the store opens is over
    auto wheelAt = [&](engine::Vector2 p, int notches) {
        Frame(1, [&] {
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = static_cast<int>(p.x);
            motion.motion.y = static_cast<int>(engine::Input::screenSize().y - p.y);
            engine::Input::HandleEvent(motion);
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.y = notches;
            engine::Input::HandleEvent(wheel);
        });
        Frame(30);
    };
    const float top = list->content->anchoredPosition.y;
    // Over a row's button: the list under it scrolls, and stays where the wheel put it.
    wheelAt(engine::UISystem::ScreenPointOf(row->transform()->Find("Add")->gameObject()), -2);
    const float down = list->content->anchoredPosition.y;
    EXPECT_GT(down, top + 1.f) << "wheel down shows the rows further down";
    // Elsewhere (over the cart) the list keeps still.
    wheelAt(engine::UISystem::ScreenPointOf(store()->cartItemContainer.get()), 2);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, down);
    wheelAt(engine::UISystem::ScreenPointOf(list->gameObject()), 2);
    EXPECT_NEAR(list->content->anchoredPosition.y, top, 1.f);
}

TEST_F(DesktopPlay, TheRightButtonLooksAnywhereInTheViewButNotFromAButton) {
    const engine::Vector2 screen = engine::Input::screenSize();
    auto rightPressAt = [&](engine::Vector2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(screen.y - p.y);
        engine::Input::HandleEvent(e);
        const bool look = engine::Input::mouseLookHeld();
        e.type = SDL_MOUSEBUTTONUP;
        engine::Input::HandleEvent(e);
        return look;
    };
    EXPECT_TRUE(rightPressAt({screen.x * 0.25f, screen.y * 0.5f})) << "the left half of the view";
    EXPECT_TRUE(rightPressAt({screen.x * 0.75f, screen.y * 0.5f})) << "the touch look area";
    EXPECT_FALSE(
        rightPressAt(engine::UISystem::ScreenPointOf(engine::UISystem::Find("StoreCanvas/HUD/StoreButton"))));
    // Paused, the menu covers the view: no look anywhere.
    menu()->Open();
    Frame();
    EXPECT_FALSE(rightPressAt({screen.x * 0.25f, screen.y * 0.5f}));
    menu()->Resume();
}
