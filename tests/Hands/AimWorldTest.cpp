// What the crosshair's ray may reach: only usable things in the carry state's mask, and only the first
// solid thing along it.
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "StockingFixture.h"

namespace {

// One cola box by a fridge that stands at (3, 0, 2.5) with its front to -Z.
const char* kColaBox = R"({"DeliverableItems":[],"AvailableBoxes":[
  {"Position":{"x":2.2,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":2,"FurnitureType":0,"AccessType":1,"ItemsCount":12,"isTrashed":false}]})";
const char* kAimFridge =
    R"({"Refrigerators":[{"Position":{"x":3,"y":0,"z":2.5},"Rotation":{"x":0,"y":0,"z":0},
  "Portions":[]}]})";

// The shop's back wall (inner face at z = -7) seen from the kitchen, and a stretch of bare floor.
constexpr engine::Vector3 kWallStand{2.5f, 0.f, -5.5f}, kWallPoint{2.5f, 1.4f, -8.f};
constexpr engine::Vector3 kFloorStand{3.f, 0.f, 5.f}, kFloorPoint{3.f, 0.f, 4.f};

class AimWorld : public StockingWorldBase {
protected:
    MovableStorage_Customers* DefaultRack() {
        for (auto* m : engine::SceneManager::activeScene()->FindObjectsOfType<MovableStorage_Customers>())
            if (m->Furniture == FurnitureType::HeatedRack && m->FurnitureIndex() == 0 &&
                !m->isPlacementPreview())
                return m;
        return nullptr;
    }
    // A solid slab on `layer` standing across the ray at `at`.
    void Slab(engine::Vector3 at, const char* layer) {
        auto* g = engine::SceneManager::activeScene()->CreateGameObject("Slab");
        g->transform()->setPosition(at);
        g->setLayer(engine::LayerMask::NameToLayer(layer));
        g->AddComponent<engine::BoxCollider>()->setSize({3.f, 3.f, 0.1f});
        Frame(2);
    }
    bool Offered() const { return hands->crosshairHighlighted() || Shown("HandsControls/InteractButton"); }
};

} // namespace

TEST_F(AimWorld, BareWallsAndFloorsOfferNothingWhateverTheHandsHold) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DeliverableData", kColaBox);
    ResetAllRecords();
    Reload();
    for (bool carrying : {false, true}) {
        SCOPED_TRACE(carrying ? "open box in the hands" : "empty hands");
        if (carrying) CarryOpen(engine::SceneManager::activeScene()->FindObjectOfType<ItemsContainer>());
        // (Carrying a box leaves the crosshair's colour alone; the button decides.)
        AimAt(kWallStand, kWallPoint);
        EXPECT_FALSE(Shown("HandsControls/InteractButton"));
        EXPECT_FALSE(hands->hit.collider());
        EXPECT_TRUE(carrying || !hands->crosshairHighlighted());
        AimAt(kFloorStand, kFloorPoint);
        EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    }
    // A bare collider on a layer the empty hands aim at is no more usable than a wall.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    Slab(kWallStand + engine::Vector3(0, 1.4f, -0.8f), "ItemsContainer");
    AimAt(kWallStand, kWallPoint);
    EXPECT_FALSE(Offered());
}

TEST_F(AimWorld, AHoldTurnedOntoAWallNeitherPicksUpNorComplains) {
    EconomyData::Instance().isTutorial = false;
    EconomyData::Instance().stopReplacingStorages = false;
    MovableStorage_Customers* rack = DefaultRack();
    ASSERT_TRUE(rack);
    const engine::Vector3 home = rack->transform()->position();
    AimAt({home.x, 0, home.z + 2.4f}, home + engine::Vector3(0, 0.9f, 0));
    ASSERT_TRUE(hands->crosshairHighlighted());
    const engine::Vector2 button =
        engine::UISystem::ScreenPointOf(engine::UISystem::Find("HandsControls/InteractButton"));
    Frame(1, [&] { engine::Input::InjectTouchBegin(3, button); });
    Frame(20);
    AimAt(kWallStand, kWallPoint);
    Frame(120);
    EXPECT_FALSE(hands->carriedFurniture());
    EXPECT_EQ(hands->holdFill(), 0.f);
    EXPECT_NE(Toast(), "Clear the customers first!");
    Frame(1, [&] { engine::Input::InjectTouchEnd(3); });
}

TEST_F(AimWorld, TheRayStopsAtTheFirstSolidThingAndReachesLevelsOnlyThroughTheOpenFront) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DeliverableData", kColaBox);
    WriteText("RefrigeratorsData", kAimFridge);
    ResetAllRecords();
    Reload();
    CarryOpen(engine::SceneManager::activeScene()->FindObjectOfType<ItemsContainer>());
    PizzaShelf* level = Level(ShelfTypes::Fridge, 1);
    ASSERT_TRUE(level);
    const engine::Vector3 c = level->GetComponent<engine::Collider>()->bounds().center();
    struct Case {
        const char* from;
        engine::Vector3 stand;
        bool reaches;
    };
    for (const Case k : {Case{"front", {c.x, 0, c.z - 1.4f}, true}, Case{"back", {c.x, 0, c.z + 1.4f}, false},
                         Case{"side", {c.x + 1.4f, 0, c.z}, false}}) {
        SCOPED_TRACE(k.from);
        AimAt(k.stand, c);
        EXPECT_EQ(Shown("HandsControls/InteractButton"), k.reaches);
        EXPECT_EQ(hands->hit.collider() && hands->hit.gameObject() == level->gameObject(), k.reaches);
        // Holding the button stocks only what the ray reaches.
        hands->OnPointerDown_Increment();
        Frame(2);
        hands->OnPointerUp_Increment();
        EXPECT_EQ(RefrigeratorsData::Instance().Refrigerators[0].Portions[1].ItemCount, k.reaches ? 1 : 0);
        RefrigeratorsData::Instance().Refrigerators[0].Portions[1].ItemCount = 0;
    }

    // With empty hands, a wall between the player and a box hides the box.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    Frame(60);
    auto* box = engine::SceneManager::activeScene()->FindObjectOfType<ItemsContainer>();
    const engine::Vector3 at = box->transform()->position() + engine::Vector3(0, 0.15f, 0);
    const engine::Vector3 stand{at.x, 0, at.z - 1.6f};
    AimAt(stand, at);
    EXPECT_TRUE(Offered());
    Slab({at.x, 1.f, at.z - 0.8f}, "Default");
    AimAt(stand, at);
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(hands->hit.collider());
}

TEST_F(AimWorld, ATrayLeftOnAPlacedDiningSetIsAimedAtAndCleared) {
    // The set as the player left it, turned a little, restored with a tray on each chair.
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DiningTablesData", R"({"Tables":[{"Position":{"x":-5.32,"y":0.01,"z":4.58},
        "Rotation":{"x":0,"y":352.65,"z":0},"ChairsWithLeftover":[true,true],"NumberOfCash":0}]})");
    ResetAllRecords();
    Reload();
    DiningTable* table = engine::SceneManager::activeScene()->FindObjectOfType<DiningTable>();
    ASSERT_TRUE(table);
    std::vector<Chair*> chairs;
    table->gameObject()->GetComponentsInChildren<Chair>(chairs);
    ASSERT_EQ(chairs.size(), 2u);
    for (Chair* chair : chairs) {
        TrayGarbage* tray = chair->ServedTray.get();
        ASSERT_TRUE(tray && tray->gameObject()->activeInHierarchy());
        SCOPED_TRACE(chair->gameObject()->name());
        // From the open side of the table, looking down at the tray as a player does.
        const engine::Vector3 at = tray->transform()->position() + engine::Vector3(0.f, 0.03f, 0.f);
        AimAt({at.x, 0.f, at.z - 1.2f}, at);
        ASSERT_TRUE(hands->hit.collider()) << "nothing under the crosshair";
        EXPECT_EQ(hands->hit.gameObject(), tray->gameObject())
            << "aimed at " << hands->hit.gameObject()->name();
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(20);
        EXPECT_TRUE(hands->isCarryingItem_GarbageTray);
        EXPECT_FALSE(chair->hasTrash);
        EXPECT_FALSE(tray->gameObject()->activeSelf()) << "the tray left its chair";
        if (hands->isCarryingItem_GarbageTray) {
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
            Frame(60);
        }
    }
}
