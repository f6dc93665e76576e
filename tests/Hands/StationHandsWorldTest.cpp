// The hands while a station has the view: nothing offered, an exit that leaves the way leaving always does.
#include "../Player/PlayerFixture.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/Outline.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/IInteractable.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/StoreManager.h"
#include <algorithm>

namespace {

// ExitButton is left out on purpose: a station without a screen must show it while these are
// hidden, so the tests check it on its own.
const char* kHandButtons[] = {"HandsControls/InteractButton",   "HandsControls/ThrowButton",
                              "HandsControls/PlaceButton",      "HandsControls/CancelPlaceButton",
                              "HandsControls/RotateLeftButton", "HandsControls/RotateRightButton",
                              "HandsControls/OpenBoxButton",    "HandsControls/CloseBoxButton"};

// A station without a screen of its own (as the counter is): the view moves to it and back.
class ProbeStation : public engine::Component, public IInteractable {
public:
    // Has to be set before Interact, which passes it on as the place the view moves to.
    engine::Transform* view = nullptr;
    int exits = 0;
    // The view and the hands are two separate steps, and both are needed: one moves the camera,
    // the other takes the hand buttons away. With false passed here, the test expects the hands to
    // show their own exit button.
    void Interact() override {
        PlayerManager::instance()->EnterStationView(view, 0.2f);
        PlayerHands::instance()->EnterStationView(false);
    }
    // Counting comes first, so a second call would show up as 2. The hands are released through
    // the callback given to PlayerManager, which decides when it runs; a test has to let frames
    // pass before it checks them.
    void OnExit() override {
        ++exits;
        PlayerManager::instance()->ExitStationView(0.2f, [] { PlayerHands::instance()->LeaveStationView(); });
    }
};

// The tests enter a view by the computer, the HUD or a probe station, check that the hand buttons
// are gone, leave, and check that the earlier state is back.
class StationHands : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        EconomyData::Instance().isTutorial = false;
        hands = PlayerHands::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use hands
        // without checking it again.
        ASSERT_TRUE(hands);
    }
    static void ExpectNoHandButtons() {
        for (const char* b : kHandButtons)
            EXPECT_FALSE(Shown(b)) << b;
    }
    // Counts log entries equal to the whole text, so a longer message that merely contains it is
    // not counted.
    int ComputerExits() const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), "Computer Exit"));
    }

    PlayerHands* hands = nullptr;
};

} // namespace

TEST_F(StationHands, TheShopComputerTakesTheHandsButtonsAndItsCloseButtonLeaves) {
    auto* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(computer);
    const engine::Vector3 c = computer->GetComponent<engine::BoxCollider>()->bounds().center();
    AimAt({c.x, 0, c.z - 1.3f}, c);
    ASSERT_TRUE(Shown("HandsControls/InteractButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    // Gives the view time to reach the computer before the store is checked.
    Frame(45);
    ASSERT_TRUE(StoreManager::instance()->isStoreOpen());
    ExpectNoHandButtons();
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));
    EXPECT_FALSE(computer->outline->enabled());
    // The store's own close button is this view's exit; the hands add none.
    EXPECT_FALSE(Shown("HandsControls/ExitButton"));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton"));
    Frame(45);
    // Exactly one: the close button must run the computer's exit, and must not run it twice.
    EXPECT_EQ(ComputerExits(), 1);
    EXPECT_TRUE(pm->gameObject()->activeSelf());
    EXPECT_FALSE(hands->inStationView());
    EXPECT_TRUE(Shown("HandsControls/InteractButton")); // aimed at the computer again
}

TEST_F(StationHands, TheStoreFromTheHudHidesWhatTheCarriedBoxOffersAndGivesItBack) {
    auto* box = engine::SceneManager::activeScene()->FindObjectOfType<ItemsContainer>();
    ASSERT_TRUE(box); // the starter oven box
    // Called directly, without aiming, because only the carried state matters here. The box is
    // still closed, so it offers throwing and opening.
    box->Interact();
    Frame(2);
    ASSERT_TRUE(Shown("HandsControls/ThrowButton") && Shown("HandsControls/OpenBoxButton"));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/HUD/StoreButton"));
    Frame(2);
    ExpectNoHandButtons();
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton"));
    Frame(2);
    EXPECT_TRUE(Shown("HandsControls/ThrowButton"));
    EXPECT_TRUE(Shown("HandsControls/OpenBoxButton"));
    // Opening the store may only hide the buttons; the box itself must stay in the hands
    // throughout.
    EXPECT_TRUE(hands->isCarryingItem_Container);
}

TEST_F(StationHands, AStationWithoutAScreenLeavesThroughTheHandsExitButton) {
    auto* g = engine::SceneManager::activeScene()->CreateGameObject("Station");
    g->transform()->setPosition({1.6f, 1.4f, 3.5f});
    g->setLayer(engine::LayerMask::NameToLayer("ShopCounter"));
    // A thin plate, 0.2 deep, centred on the point aimed at below, so the aim has a collider to
    // hit.
    g->AddComponent<engine::BoxCollider>()->setSize({1.f, 1.f, 0.2f});
    auto* station = g->AddComponent<ProbeStation>();
    // The marker stands 0.7 in front of the station and is turned by 180 degrees to look back at
    // it, the same way the player faces from z 5.
    station->view = Marker("StationView", {1.6f, 1.6f, 4.2f}, {20, 180, 0});
    AimAt({1.6f, 0, 5.f}, {1.6f, 1.4f, 3.5f});
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(20);
    // This includes the interact button that was just pressed.
    ExpectNoHandButtons();
    ASSERT_TRUE(Shown("HandsControls/ExitButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ExitButton"));
    Frame(20);
    // The hands' exit button must go through the station's own OnExit, once, and not just close
    // the view by itself.
    EXPECT_EQ(station->exits, 1);
    EXPECT_TRUE(pm->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("HandsControls/ExitButton"));
}
