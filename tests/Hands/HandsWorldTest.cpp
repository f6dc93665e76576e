/*
 * Works the hands in the loaded game scene by injected touches, button presses and direct calls,
 * then checks what is carried, what the screen offers and what the records hold. A test that aims
 * places the player and turns the view to a point, and the frames that follow let the ray, the
 * buttons and the timers catch up. Probe components count their uses, so taps and repeats can be
 * checked exactly. Times are counted in frames, 60 to the second, so a changed hold or repeat time
 * also changes the frame counts here.
 */
#include "../Player/PlayerFixture.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/IInteractable.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include <nlohmann/json.hpp>

namespace {
// Counts how often it is used.
class TapProbe : public engine::Component, public IInteractable {
public:
    int interacts = 0;
    void Interact() override { ++interacts; }
};

float Dist(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(a - b);
}
} // namespace

class HandsWorldTest : public PlayerWorld {
protected:
    // The base loads the scene before the hands can be found. A failed assertion here keeps the
    // test body from running, so the tests can use the pointer unchecked.
    void SetUp() override {
        PlayerWorld::SetUp();
        hands = PlayerHands::instance();
        ASSERT_TRUE(hands);
    }

    // Finds the rack that owns record 0, which is the entry the tests read back. Previews are
    // passed over because the clone shown while carrying is a rack as well. Null comes back if
    // there is no such rack.
    MovableStorage_Customers* DefaultRack() {
        for (auto* m : engine::SceneManager::activeScene()->FindObjectsOfType<MovableStorage_Customers>())
            if (m->Furniture == FurnitureType::HeatedRack && m->FurnitureIndex() == 0 &&
                !m->isPlacementPreview())
                return m;
        return nullptr;
    }
    // A finger down at `from`, held a frame, moved to `to`, lifted.
    void Tap(int finger, engine::Vector2 from, engine::Vector2 to) {
        // Each touch event gets its own frame, so that the press, the move and the lift are seen
        // one after another; the last frame lets the lift take effect.
        Frame(1, [&] { engine::Input::InjectTouchBegin(finger, from); });
        Frame(1);
        Frame(1, [&] { engine::Input::InjectTouchMove(finger, to); });
        Frame(1, [&] { engine::Input::InjectTouchEnd(finger); });
        Frame(1);
    }
    // The slab is 6 wide and 0.2 thick, so from a little over 2 away the view can turn by some 50
    // degrees before the crosshair leaves it. Collider and probe share one object, so what the ray
    // hits is also what gets used.
    TapProbe* Probe(engine::Vector3 pos) {
        auto* g = engine::SceneManager::activeScene()->CreateGameObject("Probe");
        g->transform()->setPosition(pos);
        g->setLayer(engine::LayerMask::NameToLayer("item")); // a layer the empty hands aim at
        g->AddComponent<engine::BoxCollider>()->setSize({6.f, 4.f, 0.2f});
        return g->AddComponent<TapProbe>();
    }

    PlayerHands* hands = nullptr;
};

TEST_F(HandsWorldTest, HeatedRackIsHeldUpTurnedRefusedOverTheCounterAndSetDownWhereItStays) {
    EconomyData::Instance().isTutorial = false;
    EconomyData::Instance().stopReplacingStorages = false;
    MovableStorage_Customers* rack = DefaultRack();
    ASSERT_TRUE(rack);
    const engine::Vector3 home = rack->transform()->position();

    AimAt({home.x, 0, home.z + 2.4f}, home + engine::Vector3(0, 0.9f, 0));
    ASSERT_TRUE(hands->crosshairHighlighted());
    ASSERT_TRUE(Shown("HandsControls/InteractButton"));

    // Hold on the interact button: 0.3 s before the ring starts, 1 s to fill.
    const engine::Vector2 button =
        engine::UISystem::ScreenPointOf(engine::UISystem::Find("HandsControls/InteractButton"));
    // The touch frame and the 59 after it make 1 s. With 0.3 s of delay the ring has run for 0.7
    // s, so it is past half but not full. The pick-up is due at 1.3 s, or 78 frames, which falls
    // inside the 30 extra frames allowed.
    Frame(1, [&] { engine::Input::InjectTouchBegin(3, button); });
    Frame(59); // 1 s
    EXPECT_FALSE(hands->carriedFurniture());
    EXPECT_GT(hands->holdFill(), 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return hands->carriedFurniture() == rack; }, 30));
    Frame(1, [&] { engine::Input::InjectTouchEnd(3); });
    Frame(2);
    EXPECT_TRUE(hands->isCarryingItem_MoveableStorage_Customers);
    ASSERT_TRUE(hands->movableStorageCarryPosition);
    EXPECT_EQ(rack->transform()->parent(), hands->movableStorageCarryPosition->transform());
    EXPECT_EQ(hands->holdFill(), 0.f);
    EXPECT_FALSE(hands->isButtonHeld_Increment);
    EXPECT_TRUE(Shown("HandsControls/CancelPlaceButton"));
    EXPECT_TRUE(Shown("HandsControls/RotateRightButton"));
    engine::GameObject* preview = hands->movableStorageCarriedClone.get();
    ASSERT_TRUE(preview);

    ASSERT_TRUE(engine::UISystem::Press("HandsControls/RotateRightButton"));
    // The player looks towards -Z, so a piece with its front to the player starts at 180 degrees,
    // and one press adds 45. The angle is wrapped because the same turn may also be reported as
    // -135.
    EXPECT_NEAR(engine::math::Wrap360(preview->transform()->eulerAngles().y), 225.f, 0.1f);

    // Over an accepted area but into the counter: refused.
    AimAt({-3.9f, 0, 1.5f}, {-3.9f, 0.01f, -1.5f});
    Frame(3);
    // Area and overlap are judged apart. Here the area is accepted and the overlap alone hides the
    // button; the next spot fails on the area.
    EXPECT_TRUE(hands->isPlaceableArea);
    EXPECT_FALSE(hands->isNotOverlapping);
    EXPECT_FALSE(Shown("HandsControls/PlaceButton"));
    // A hidden button cannot be pressed: Press reports false and the piece stays in the hands.
    EXPECT_FALSE(engine::UISystem::Press("HandsControls/PlaceButton"));
    EXPECT_TRUE(hands->carriedFurniture());

    // Plain shop floor outside the areas: refused too.
    AimAt({3.f, 0, 6.3f}, {3.f, 0.f, 6.6f});
    Frame(3);
    EXPECT_FALSE(hands->isPlaceableArea);
    EXPECT_FALSE(Shown("HandsControls/PlaceButton"));

    // A free spot on the sales floor.
    const engine::Vector3 spot{3.f, 0.01f, 2.f};
    AimAt({3.f, 0, 4.5f}, spot);
    Frame(3);
    ASSERT_TRUE(Shown("HandsControls/PlaceButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/PlaceButton"));
    // Saved at once, before the piece has finished moving there.
    auto& saved = HeatedRacksData::Instance().HeatedRacks;
    // Entry 0 belongs to the rack found by index 0, so this is the carried piece's own record.
    ASSERT_GE(saved.size(), 1u);
    EXPECT_LT(Dist(saved[0].Position, spot), 0.02f);
    EXPECT_NEAR(saved[0].Rotation.y, 225.f, 0.1f);
    EXPECT_FALSE(hands->isCarryingItem);
    EXPECT_FALSE(hands->carriedFurniture());
    // The record and the hands are done at once, but the piece is still moving; the clone and the
    // layer are checked once it has arrived.
    Frame(20);
    EXPECT_LT(Dist(rack->transform()->position(), spot), 0.02f);
    EXPECT_FALSE(hands->movableStorageCarriedClone);
    EXPECT_EQ(rack->gameObject()->layer(), engine::LayerMask::NameToLayer("MovableStorage_Customers"));
    // Forces the pending save out, so that the file on disk can be read right away.
    FlushSaves();
    const auto onDisk = nlohmann::json::parse(FileText("HeatedRacksData"));
    EXPECT_NEAR(onDisk["HeatedRacks"][0]["Position"]["x"].get<float>(), spot.x, 0.02f);

    engine::SceneManager::LoadSceneNow("Gameplay");
    Frame(3);
    // The old rack pointer belongs to the scene just unloaded, so the rack is looked up again.
    // Finding it at the spot shows that the saved pose is what the new scene is built from.
    MovableStorage_Customers* again = DefaultRack();
    ASSERT_TRUE(again);
    EXPECT_LT(Dist(again->transform()->position(), spot), 0.02f);
    EXPECT_NEAR(engine::math::Wrap360(again->transform()->eulerAngles().y), 225.f, 0.1f);
}

TEST_F(HandsWorldTest, LockedFurnitureOffersOvensOnly) {
    // The lock is on from the start here, unlike in the tests that clear it to carry furniture.
    ASSERT_TRUE(EconomyData::Instance().stopReplacingStorages);
    GameDataManager* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    // A fridge and an oven stand in one row, turned by 180 degrees so that their fronts face the
    // player on the +Z side. Nothing but the kind and the place along x differs.
    for (auto [kind, x] :
         {std::pair{FurnitureType::Fridge, 1.2f}, std::pair{FurnitureType::OvenCheese, -1.9f}})
        engine::Instantiate(gdm->GetFurnitureInfo(kind)->Template(), {x, 0.f, -5.6f},
                            engine::math::Euler({0, 180, 0}));
    Frame(2);

    AimAt({-1.9f, 0, -3.4f}, {-1.9f, 0.6f, -5.6f});
    EXPECT_TRUE(hands->crosshairHighlighted());
    EXPECT_TRUE(Shown("HandsControls/InteractButton"));

    AimAt({1.2f, 0, -3.4f}, {1.2f, 0.9f, -5.6f});
    EXPECT_FALSE(hands->crosshairHighlighted());
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    EXPECT_TRUE(hands->currentInteractable_Outline); // still outlined on hover

    // Holding on it does nothing while furniture is locked.
    hands->OnPointerDown_InteractButton();
    // Two seconds, well past the 1.3 s that a pick-up takes when furniture is unlocked.
    Frame(120);
    EXPECT_FALSE(hands->carriedFurniture());
    hands->OnPointerUp_InteractButton();
}

TEST_F(HandsWorldTest, TapsIgnoreWidgetTouchesAndDrags) {
    SkipTutorial();
    TapProbe* probe = Probe({1.6f, 1.4f, 3.5f});
    AimAt({1.6f, 0, 5.8f}, {1.6f, 1.5f, 3.5f});
    ASSERT_TRUE(hands->crosshairHighlighted());
    const engine::Vector2 screen = engine::Input::screenSize();
    // A point right of the middle, on open screen and not on a widget.
    const engine::Vector2 world{screen.x * 0.6f, screen.y * 0.5f};

    // A finger that went down on the joystick never taps the world, even while it is the only one.
    const engine::Vector2 stick =
        engine::UISystem::ScreenPointOf(engine::UISystem::Find("PlayerControls/Joystick"));
    Frame(1, [&] { engine::Input::InjectTouchBegin(1, stick); });
    Frame(2);
    // The claim made when the finger went down is what bars it from tapping, so it lasts until
    // that finger is lifted.
    EXPECT_TRUE(engine::Input::FindTouch(1)->claimedByUI);
    // A second, free finger taps while the first stays on the joystick.
    Tap(2, world, world);
    EXPECT_EQ(probe->interacts, 1);
    Frame(1, [&] { engine::Input::InjectTouchEnd(1); });
    Frame(2);
    EXPECT_EQ(probe->interacts, 1);

    struct Case {
        float drag;
        int uses;
    };
    // The limit lies between 9.9 and 12 pixels: a finger that slides 5 or 9.9 still taps, one that
    // slides 12 is a drag and uses nothing.
    for (const Case c : {Case{12.f, 0}, Case{5.f, 1}, Case{9.9f, 1}}) {
        SCOPED_TRACE(c.drag);
        // The probe's count runs on through the cases, so each case looks at the difference.
        const int before = probe->interacts;
        // Aimed afresh for each case, so that a view turned by an earlier drag cannot decide the
        // result.
        AimAt({1.6f, 0, 5.8f}, {1.6f, 1.5f, 3.5f});
        Tap(4, world, world + engine::Vector2(c.drag, 0.f));
        EXPECT_EQ(probe->interacts - before, c.uses);
    }
}

namespace {
// A boxed pizza on the counter: using it puts one more box on the carried stack.
class PizzaProbe : public engine::Component, public IInteractable {
public:
    int interacts = 0;
    PizzaTypes kind = PizzaTypes::None;
    // Counts the use before trying to stack and ignores whether the stack took the box. A use
    // beyond a full stack would therefore still show in the count.
    void Interact() override {
        ++interacts;
        auto* g = gameObject()->scene()->CreateGameObject("Carried");
        PlayerHands::instance()->ManageCarriedPizzas(g, kind);
    }
};
} // namespace

TEST_F(HandsWorldTest, RepeatedPickUpsStopWhenTheStackNoLongerTakesThePizza) {
    auto* g = engine::SceneManager::activeScene()->CreateGameObject("PizzaBox");
    g->setTag("PizzaContainer");
    g->setLayer(engine::LayerMask::NameToLayer("PizzaContainer"));
    g->transform()->setPosition({1.6f, 1.0f, 4.f});
    g->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.1f, 0.5f});
    auto* info = g->AddComponent<PizzaInformation>();
    auto* probe = g->AddComponent<PizzaProbe>();
    // The hands judge the box by the information's type, while the probe stacks its own kind; both
    // must start equal for the box to fit the stack.
    info->Type = probe->kind = PizzaTypes::CheesePizza;
    AimAt({1.6f, 0, 5.8f}, {1.6f, 1.f, 4.f});

    // Carrying all slots but one, of the same kind: the box is offered.
    const int slots = static_cast<int>(hands->pizzaCarryPositionsArray.size());
    ASSERT_GE(slots, 2);
    // Leaves one slot free. With 4 slots, 3 are filled here and a single use fills the last.
    for (int i = 0; i < slots - 1; ++i)
        ASSERT_TRUE(hands->ManageCarriedPizzas(
            engine::SceneManager::activeScene()->CreateGameObject("Carried"), PizzaTypes::CheesePizza));
    hands->SetPlayerCarryItem(true, false, false, false, true, hands->pizzaContainers_Carried[0].get());
    Frame(2);
    ASSERT_TRUE(hands->crosshairHighlighted());
    ASSERT_TRUE(Shown("HandsControls/InteractButton"));

    // Two presses before the aim is checked again: the second finds the stack full.
    hands->OnPointerDown_Increment();
    hands->OnPointerDown_Increment();
    EXPECT_EQ(probe->interacts, 1);
    EXPECT_TRUE(hands->stackFull());
    hands->OnPointerUp_Increment();

    // A stack of another kind with room: the stale aim does not take a pizza of this kind.
    hands->pizzaContainers_Carried.pop_back();
    // The index has to drop along with the list, because it tells which slot is filled next. The
    // stack is back to one free slot.
    --hands->pizzaCarryPositionIndex;
    // Changes the aimed box alone; the stack still holds cheese pizzas. With room left, the kind
    // is the one reason to refuse.
    info->Type = PizzaTypes::Pepperoni;
    hands->OnPointerDown_Increment();
    EXPECT_EQ(probe->interacts, 1);
    hands->OnPointerUp_Increment();
}

TEST_F(HandsWorldTest, HoldingInteractWithAnOpenBoxAtAShelfRepeatsEveryStepUntilReleased) {
    SkipTutorial();
    auto* g = engine::SceneManager::activeScene()->CreateGameObject("ShelfLevel");
    g->setTag("Shelf");
    g->setLayer(engine::LayerMask::NameToLayer("Shelf"));
    g->transform()->setPosition({1.6f, 1.0f, 4.f});
    g->AddComponent<engine::BoxCollider>()->setSize({1.f, 0.3f, 0.5f});
    auto* probe = g->AddComponent<TapProbe>();
    auto* box = engine::SceneManager::activeScene()->CreateGameObject("Box");
    // The second flag marks a box of items in the hands, the fifth one a stack of pizzas. The open
    // state is set apart from it in the next call.
    hands->SetPlayerCarryItem(true, true, false, false, false, box);
    hands->SetItemsContainerOpenStatus(true, false);
    AimAt({1.6f, 0, 5.8f}, {1.6f, 1.f, 4.f});
    EXPECT_FALSE(Shown("HandsControls/InteractButton")); // a closed box puts nothing on a shelf
    EXPECT_TRUE(Shown("HandsControls/OpenBoxButton"));

    // Opening the box is the one change; the player and the shelf stay put, and now the shelf can
    // be used.
    hands->SetItemsContainerOpenStatus(true, true);
    Frame(2);
    ASSERT_TRUE(Shown("HandsControls/InteractButton"));
    const engine::Vector2 button =
        engine::UISystem::ScreenPointOf(engine::UISystem::Find("HandsControls/InteractButton"));
    Frame(1, [&] { engine::Input::InjectTouchBegin(3, button); });
    EXPECT_EQ(probe->interacts, 1); // at once
    Frame(29);                      // 0.5 s in all: 0, 0.15, 0.30, 0.45
    EXPECT_EQ(probe->interacts, 4);
    Frame(1, [&] { engine::Input::InjectTouchEnd(3); });
    // Half a second more would add about three uses if the repeat went on after the lift.
    Frame(30);
    EXPECT_EQ(probe->interacts, 4);
}

TEST_F(HandsWorldTest, HoldingOnFurnitureInTheWorldPicksItUpOnlyOnceTheRingIsFull) {
    EconomyData::Instance().isTutorial = false;
    EconomyData::Instance().stopReplacingStorages = false;
    MovableStorage_Customers* rack = DefaultRack();
    ASSERT_TRUE(rack);
    const engine::Vector3 home = rack->transform()->position();
    AimAt({home.x, 0, home.z + 2.4f}, home + engine::Vector3(0, 0.9f, 0));
    ASSERT_TRUE(hands->crosshairHighlighted());
    ASSERT_TRUE(rack->outLine && rack->outLine->enabled());
    // Slightly off the middle and away from the interact button, so the hold is made on the world
    // itself.
    const engine::Vector2 centre = engine::Input::screenSize() * 0.5f + engine::Vector2(8.f, 0.f);

    // Let go after 1 s: still standing, ring empty.
    Frame(1, [&] { engine::Input::InjectTouchBegin(5, centre); });
    // One second in all: the ring is running but 0.3 s short of full, so letting go must undo the
    // hold.
    Frame(59);
    EXPECT_GT(hands->holdFill(), 0.5f);
    Frame(1, [&] { engine::Input::InjectTouchEnd(5); });
    Frame(40);
    EXPECT_FALSE(hands->carriedFurniture());
    EXPECT_EQ(hands->holdFill(), 0.f);

    // Held on: picked up about 1.3 s after the finger went down.
    int frames = 0;
    Frame(1, [&] { engine::Input::InjectTouchBegin(5, centre); });
    // Stops at 200 frames if the pick-up does not come. The wait of 0.3 s and the second of
    // filling make 1.3 s, or 78 frames, with 4 either way for rounding and the order of updates.
    while (!hands->carriedFurniture() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 78, 4);
    EXPECT_EQ(hands->carriedFurniture(), rack);
    EXPECT_FALSE(rack->outLine->enabled());
    Frame(1, [&] { engine::Input::InjectTouchEnd(5); });
    Frame(2);

    // Cancelling puts it back where it stood, saved, drawn again.
    AimAt({3.f, 0, 4.5f}, {3.f, 0.01f, 2.f});
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/CancelPlaceButton"));
    Frame(2);
    EXPECT_FALSE(hands->isCarryingItem);
    EXPECT_LT(Dist(rack->transform()->position(), home), 1e-3f);
    EXPECT_LT(Dist(HeatedRacksData::Instance().HeatedRacks[0].Position, home), 1e-3f);
    EXPECT_FALSE(Shown("HandsControls/CancelPlaceButton"));
    std::vector<engine::MeshRenderer*> rs;
    rack->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(rs);
    // Without this, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(rs.empty());
    for (auto* r : rs)
        EXPECT_TRUE(r->enabled()) << r->gameObject()->name();
}

TEST_F(HandsWorldTest, ThrowingTheStackDropsEveryBoxAndEmptiesTheHands) {
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < 2; ++i) {
        auto* g = engine::SceneManager::activeScene()->CreateGameObject("PizzaBox");
        // The boxes start as carried ones do, with the collider off and the body kinematic; the
        // throw has to undo both, or they would hang in the air or pass through things.
        auto* col = g->AddComponent<engine::BoxCollider>();
        col->setSize({0.4f, 0.08f, 0.4f});
        col->setEnabled(false);
        g->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        g->AddComponent<engine::MeshRenderer>()->setMesh("Cube");
        ASSERT_TRUE(hands->ManageCarriedPizzas(g, PizzaTypes::CheesePizza));
        boxes.push_back(g);
    }
    hands->SetPlayerCarryItem(true, false, false, false, true, boxes[0]);
    EXPECT_TRUE(Shown("HandsControls/ThrowButton"));
    Frame(2);
    // Taken after two frames, when the box has had time to reach its place in the hands.
    const engine::Vector3 start = boxes[1]->transform()->position();

    // The counter is a running total, so the throw is measured against it. One impact is expected
    // for the whole stack of two, not one for each box.
    const int haptics = engine::Haptics::count(engine::HapticKind::LightImpact);
    hands->ThrowAllCarriedPizzas();
    EXPECT_FALSE(hands->isCarryingItem || hands->isCarryingItem_PizzaContainer);
    EXPECT_FALSE(Shown("HandsControls/ThrowButton"));
    EXPECT_TRUE(hands->pizzaContainers_Carried.empty());
    EXPECT_EQ(hands->pizzaCarryPositionIndex, 0);
    EXPECT_EQ(engine::Haptics::count(engine::HapticKind::LightImpact), haptics + 1);
    for (auto* g : boxes) {
        EXPECT_EQ(g->transform()->parent(), nullptr);
        EXPECT_TRUE(g->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(g->GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_EQ(g->layer(), engine::LayerMask::NameToLayer("PizzaContainer"));
    }
    Frame(10);
    // Pushed the way the player faces.
    EXPECT_GT(glm::dot(boxes[1]->transform()->position() - start, body->forward()), 0.05f);
}

// Players see the catalogue's display names, never the kinds' code names.
TEST_F(HandsWorldTest, HoverPanelShowsTheDisplayNamesOfFurniturePizzasAndSideOrders) {
    struct Case {
        ItemType item;
        const char* name;
    };
    // The order matters: the ingredient case expects "Fries" because the side order before it left
    // that name on the panel.
    for (const Case c : {Case{ItemType::Furniture, "Heated Rack"}, Case{ItemType::Pizza, "Cheese Pizza"},
                         Case{ItemType::SideOrder, "Fries"}, Case{ItemType::Ingredient, "Fries"}}) {
        SCOPED_TRACE(c.name);
        hands->Show_OnHoverInformation("", c.item, IngredientTypes{}, SideOrderTypes::Fries,
                                       FurnitureType::HeatedRack, PizzaTypes::CheesePizza, 7,
                                       ShelfTypes::HeatedRack);
        ASSERT_TRUE(hands->onHoverInformation_Name);
        EXPECT_EQ(hands->onHoverInformation_Name->text, c.name); // other kinds keep the last name
        EXPECT_EQ(hands->onHoverInformation_Amount->text, "7");
        EXPECT_TRUE(Shown("HandsControls/HoverInformation"));
    }
    EXPECT_EQ(hands->CurrentSelectedItem, ShelfTypes::HeatedRack);
    hands->Hide_OnHoverInformation();
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));
}

TEST_F(HandsWorldTest, APreviewLostWhileCarryingPutsThePieceBackAndEmptiesTheHands) {
    EconomyData::Instance().stopReplacingStorages = false;
    MovableStorage_Customers* rack = DefaultRack();
    ASSERT_TRUE(rack);
    const engine::Vector3 home = rack->transform()->position();
    hands->PickUpFurniture(rack);
    ASSERT_TRUE(hands->movableStorageCarriedClone);
    // Takes the clone away behind the hands' back; the frames after it let the destruction happen
    // and the hands notice.
    engine::Destroy(hands->movableStorageCarriedClone.get());
    Frame(3);
    EXPECT_FALSE(hands->isCarryingItem || hands->isCarryingItem_MoveableStorage_Customers);
    // The piece itself must be released too, not just the flags in the hands, or it could not
    // stand in the world again.
    EXPECT_FALSE(rack->carried());
    EXPECT_LT(Dist(rack->transform()->position(), home), 1e-3f);
    EXPECT_FALSE(Shown("HandsControls/CancelPlaceButton"));
}

TEST_F(HandsWorldTest, ShelfHoverColoursReachTheCrosshairAndTheButtonOutline) {
    // Both must be connected before the calls below can reach the crosshair and the button.
    ASSERT_TRUE(HoverFeedback::hoverColour && HoverFeedback::interactButtonOutline);
    HoverFeedback::SetColour(HoverFeedback::Red);
    HoverFeedback::ShowButtonOutline(true);
    EXPECT_EQ(hands->crosshairImage->color, HoverFeedback::Red);
    EXPECT_EQ(hands->interactButton_Outline->color, HoverFeedback::Red);
    EXPECT_TRUE(hands->interactButton_Outline->gameObject()->activeSelf());
    HoverFeedback::ShowButtonOutline(false);
    EXPECT_FALSE(hands->interactButton_Outline->gameObject()->activeSelf());
}

// A piece is set down with its front (its -Z) towards the player, however the player stands; the
// rotate buttons turn it from there.
TEST_F(HandsWorldTest, FurnitureIsSetDownFacingThePlayerAndTurnsFromThere) {
    EconomyData::Instance().isTutorial = false;
    EconomyData::Instance().stopReplacingStorages = false;
    const engine::Vector3 spot{3.f, 0.01f, 2.f};
    struct Case {
        engine::Vector3 stand;
        float turn;          // rotate-button degrees
        float frontToPlayer; // degrees between the front and the way to the player
    };
    // Three stands, on the +Z, -X and +X sides of the spot, must each give an angle of 0. The
    // fourth repeats the first with a turn of 45, which must show as 45 between the front and the
    // player.
    for (const Case c : {Case{{3.f, 0, 4.5f}, 0.f, 0.f}, Case{{0.5f, 0, 2.f}, 0.f, 0.f},
                         Case{{5.5f, 0, 2.f}, 0.f, 0.f}, Case{{3.f, 0, 4.5f}, 45.f, 45.f}}) {
        SCOPED_TRACE(c.stand.x);
        // Looked up in each round. After the first one the rack already stands at the spot, so it
        // is lifted from there and must be accepted there again.
        MovableStorage_Customers* rack = DefaultRack();
        ASSERT_TRUE(rack);
        // Picked up facing somewhere else entirely.
        Face(0.f);
        Frame(2);
        hands->PickUpFurniture(rack);
        AimAt(c.stand, spot);
        // Turned after aiming, so that the turn is added to the facing that the new stand gives.
        if (c.turn != 0.f) hands->OnClick_RotateMovableStorage(c.turn);
        Frame(3);
        ASSERT_TRUE(Shown("HandsControls/PlaceButton"));
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/PlaceButton"));
        Frame(20);
        // The front is the piece's -Z side, so its forward direction is reversed.
        const engine::Vector3 front = -rack->transform()->forward();
        engine::Vector3 toPlayer = body->position() - rack->transform()->position();
        // Height is dropped so that the angle is measured on the floor plane.
        toPlayer.y = 0.f;
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
        // number; the clamp prevents that.
        const float angle =
            glm::degrees(std::acos(std::clamp(glm::dot(front, glm::normalize(toPlayer)), -1.f, 1.f)));
        EXPECT_NEAR(angle, c.frontToPlayer, 2.f);
    }
}
