/*
 * Exercises placeable furniture without a player: the overlap check of its placement preview, the
 * save entry it owns across moves, the portions it hands to customers and the outline its shelves
 * show. The fixture loads the gameplay scene and builds pieces from the game data's templates, and
 * the tests then call PickUp, SetDown, CancelPlacement and Throw themselves. A piece gets its
 * place in the saved list from SetDown, so tests that need its index set it down first. After
 * objects are moved, frames must run before overlap results are read.
 */
#include "../World/WorldFixture.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/Outline.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <nlohmann/json.hpp>

namespace {
float MoveDist(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(a - b);
}
} // namespace

class FurnitureMoveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Written before the scene loads, so that the load already finds the tutorial switched
        // off.
        WriteText("EconomyData", R"({"isTutorial":false})");
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
        gdm = GameDataManager::instance();
        ASSERT_TRUE(gdm);
    }
    void TearDown() override {
        // The selection hook is static and outlives a test, while one test stores a lambda in it
        // that refers to its local variables. Clearing it keeps a later call from reaching
        // variables that are gone.
        ItemPlacement::carriedSelection = nullptr;
        WorldTest::TearDown();
    }
    // Creates the piece at a position with a turn about the vertical axis in degrees. It is not
    // yet in the saved lists, which is what the registration test relies on.
    engine::GameObject* Make(FurnitureType kind, engine::Vector3 pos, float yaw = 0.f) {
        return engine::Instantiate(gdm->GetFurnitureInfo(kind)->Template(), pos,
                                   engine::math::Euler(engine::Vector3(0, yaw, 0)));
    }
    engine::GameObject* Obstacle(const char* name, engine::Vector3 pos) {
        auto* g = engine::SceneManager::activeScene()->CreateGameObject(name);
        g->transform()->setPosition(pos);
        g->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        return g;
    }
    GameDataManager* gdm = nullptr;
};

TEST_F(FurnitureMoveTest, PreviewStaysBlockedUntilItLeavesEveryOverlap) {
    engine::GameObject* rack = Make(FurnitureType::HeatedRack, {0, 0, 0});
    Frames(1);
    auto* piece = rack->GetComponent<MovableStorage_Customers>();
    piece->PickUp(nullptr);
    engine::GameObject* preview = piece->CreatePlacementPreview();
    ASSERT_TRUE(preview);
    auto* checker = preview->GetComponent<MovableStorage_Customers>();
    ASSERT_TRUE(checker && checker->isPlacementPreview());
    std::vector<bool> changes;
    // Set before the first move, so the recorded list holds the complete sequence of notifications
    // for the check at the end.
    checker->onPlaceableChanged = [&](bool placeable) { changes.push_back(placeable); };

    preview->transform()->setPosition({6, 0, 0});
    Frames(2);
    EXPECT_TRUE(checker->isNotOverlapping());

    // One obstacle in the body, one in the front space.
    engine::GameObject* a = Obstacle("A", {6.3f, 0.8f, 0});
    // The obstacles are cubes with sides of 0.4. A reaches from x 6.1 to 6.5 and B from z -1.0 to
    // -0.6, so each touches a different part of the preview standing at x 6.
    engine::GameObject* b = Obstacle("B", {6, 0.5f, -0.8f});
    Frames(2);
    EXPECT_EQ(checker->overlapCount(), 2);
    EXPECT_FALSE(checker->isNotOverlapping());

    a->transform()->setPosition({20, 0.8f, 0}); // leaves one of the two
    Frames(2);
    // The preview counts its overlaps. With a plain flag, the first obstacle to leave would
    // already have freed the spot while B still stood in it.
    EXPECT_EQ(checker->overlapCount(), 1);
    EXPECT_FALSE(checker->isNotOverlapping());

    // B is destroyed instead of moved away, so the count also has to drop an obstacle that ceases
    // to exist.
    engine::Destroy(b);
    Frames(2);
    EXPECT_TRUE(checker->isNotOverlapping());
    // Two notifications for four changes: false when the first overlap begins and true when the
    // last one ends. The second obstacle arriving and the first one leaving do not change the
    // answer and stay silent.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The carried piece itself never counts against its preview.
    preview->transform()->setPosition(rack->transform()->position());
    Frames(2);
    EXPECT_TRUE(checker->isNotOverlapping());
}

TEST_F(FurnitureMoveTest, SetDownRegistersOnceAndLaterMovesRewriteTheSameEntry) {
    // The loaded scene may already have saved fridges, so the checks below count from this number
    // instead of from zero.
    const size_t before = RefrigeratorsData::Instance().Refrigerators.size();
    engine::GameObject* g = Make(FurnitureType::Fridge, {0, 0, 0});
    auto* fridge = g->GetComponent<MovableStorage_Customers>();
    fridge->PickUp(nullptr);
    EXPECT_FALSE(fridge->shelfs()->gameObject()->transform()->Find("Shelves")->gameObject()->activeSelf());
    fridge->SetDown({1, 0, -2}, {0, -90, 0});
    // This refers to the live list, so later moves can be read through it without fetching it
    // again.
    auto& saved = RefrigeratorsData::Instance().Refrigerators;
    ASSERT_EQ(saved.size(), before + 1);
    const int index = fridge->FurnitureIndex();
    // The new entry goes to the end, so its index equals the old size: with one fridge saved
    // before, the new one gets index 1 and the list has two.
    EXPECT_EQ(index, static_cast<int>(before));
    // A turn of -90 is stored as 270, the same direction expressed between 0 and 360.
    EXPECT_NEAR(fridge->placedRotationValues.y, 270.f, 1e-3f);
    EXPECT_EQ(g->layer(), engine::LayerMask::NameToLayer("MovableStorage_Customers"));
    EXPECT_TRUE(g->transform()->Find("Shelves")->gameObject()->activeSelf());
    EXPECT_TRUE(fridge->mainColiider->enabled());

    // Picked up at 270 and set down without turning: still 270, same entry, no new one.
    fridge->PickUp(nullptr);
    // While carried, the piece has its main collider off and sits on the in-hand layer. SetDown
    // reverses both.
    EXPECT_FALSE(fridge->mainColiider->enabled());
    EXPECT_EQ(g->layer(), engine::LayerMask::NameToLayer("ItemInHand"));
    fridge->SetDown({3, 0, -2}, fridge->placedRotationValues);
    ASSERT_EQ(saved.size(), before + 1);
    EXPECT_LT(MoveDist(saved[static_cast<size_t>(index)].Position, {3, 0, -2}), 1e-4f);
    EXPECT_NEAR(saved[static_cast<size_t>(index)].Rotation.y, 270.f, 1e-3f);

    // A cancelled move puts it back exactly and saves that pose.
    fridge->PickUp(nullptr);
    // Moves the piece far off while it is carried, so the cancel has to restore the remembered
    // pose and cannot pass by leaving things alone.
    g->transform()->setPosition({9, 1, 9});
    fridge->CancelPlacement();
    EXPECT_LT(MoveDist(g->transform()->position(), {3, 0, -2}), 1e-4f);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 270.f, 1e-3f);
    EXPECT_LT(MoveDist(saved[static_cast<size_t>(index)].Position, {3, 0, -2}), 1e-4f);
    // The file is read straight afterwards, so pending saves have to be written out first.
    FlushSaves();
    auto disk = nlohmann::json::parse(FileText("RefrigeratorsData"));
    EXPECT_EQ(disk["Refrigerators"].size(), before + 1);

    // A thrown piece lands on the kitchen furniture layer.
    fridge->PickUp(nullptr);
    fridge->Throw();
    EXPECT_EQ(g->layer(), engine::LayerMask::NameToLayer("MovableStorage"));
}

TEST_F(FurnitureMoveTest, CustomersGetOnlyNonEmptyPortions) {
    engine::GameObject* g = Make(FurnitureType::HeatedRack, {0, 0, 0});
    Storage_Shelfs* shelfs = g->GetComponent<Storage_Shelfs>();
    // Starts as a non-null dummy that is never dereferenced. Only this way does the check below
    // prove that a failed request writes null instead of leaving the argument untouched.
    StorageRacks* portion = reinterpret_cast<StorageRacks*>(1);
    EXPECT_FALSE(shelfs->TryGetPizzaPortion(portion));
    EXPECT_EQ(portion, nullptr);

    engine::GameObject* pizza = engine::Instantiate(gdm->GetPizzaInfo(PizzaTypes::Pepperoni)->Template());
    shelfs->AddPizza(pizza, 2);
    // A fixed seed makes the random picks repeatable. Over twenty requests, a pick that ignored
    // whether a rack is empty would soon return something other than Racks[2].
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(shelfs->TryGetPizzaPortion(portion));
        EXPECT_EQ(portion, &shelfs->Racks[2]);
    }
    EXPECT_EQ(shelfs->type, PizzaTypes::Pepperoni);
    EXPECT_EQ(shelfs->lastPortion, nullptr);
    EXPECT_TRUE(shelfs->isPizzaAvailble());
}

TEST_F(FurnitureMoveTest, ShelfOutlineShowsWhetherTheCarriedItemFits) {
    engine::GameObject* rackObj = Make(FurnitureType::HeatedRack, {0, 0, 0});
    // Setting the rack down registers it, which gives the FurnitureIndex used below to reach its
    // saved entry.
    rackObj->GetComponent<MovableStorage_Customers>()->SetDown({0, 0, 0}, {0, 0, 0});
    engine::GameObject* fridgeObj = Make(FurnitureType::Fridge, {2, 0, 0});
    fridgeObj->GetComponent<MovableStorage_Customers>()->SetDown({2, 0, 0}, {0, 0, 0});
    auto shelfOf = [](engine::GameObject* g, int level) {
        return g->GetComponent<MovableStorage_Customers>()->Portion(level)->GetComponent<PizzaShelf>();
    };
    // Fill the rack's top level with eight pepperoni pizzas.
    auto* rack = rackObj->GetComponent<MovableStorage_Customers>();
    // A reference into the saved list, taken once both pieces are registered, because a growing
    // list could move its entries.
    auto& top = HeatedRacksData::Instance().HeatedRacks[static_cast<size_t>(rack->FurnitureIndex())].Racks[0];
    top = {ItemType::Pizza, PizzaTypes::Pepperoni, SideOrderTypes::None, 8};
    // The saved count and the pizzas on the shelf are filled separately and have to agree, so
    // eight objects match the eight set above.
    for (int i = 0; i < 8; ++i)
        rack->shelfs()->AddPizza(engine::SceneManager::activeScene()->CreateGameObject("p"), 0);

    CarriedSelection pizza;
    pizza.PlacementType = ShelfTypes::HeatedRack;
    pizza.carriesPizza = true;
    pizza.pizza = PizzaTypes::CheesePizza;
    CarriedSelection cola;
    cola.PlacementType = ShelfTypes::Fridge;
    cola.carriesBox = true;
    cola.sideOrder = SideOrderTypes::Cola;
    cola.sideOrderItemType = ItemType::SideOrder;
    cola.piecesPerPack = StorageLimit::Twelve;
    const engine::Vector4 green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        const char* what;
        engine::GameObject* furniture;
        int level;
        CarriedSelection carried;
        engine::Vector4 colour;
    };
    // Both carried items are tried on both kinds of furniture, because the colour depends on the
    // pair. Pizza is green at rack level 1 and red at the fridge, while cola is the other way
    // round.
    const Case cases[] = {
        {"pizza at an empty rack level", rackObj, 1, pizza, green},
        {"pizza at a full rack level", rackObj, 0, pizza, red},
        {"pizza at a fridge level", fridgeObj, 0, pizza, red},
        {"cola at a fridge level", fridgeObj, 0, cola, green},
        {"cola at a rack level", rackObj, 1, cola, red},
    };
    for (const Case& c : cases) {
        // The hook is asked during the hover, so it must be in place before OnHoverEnter. It
        // refers to the current case and is replaced on the next pass.
        ItemPlacement::carriedSelection = [&] { return c.carried; };
        PizzaShelf* shelf = shelfOf(c.furniture, c.level);
        ASSERT_TRUE(shelf) << c.what;
        shelf->OnHoverEnter();
        EXPECT_EQ(shelf->colour(), c.colour) << c.what;
        EXPECT_TRUE(shelf->outline->enabled()) << c.what;
        // Some shelves appear in two cases, so the outline has to be off again before the next
        // hover can prove that it turns on.
        shelf->OnHoverExit();
        EXPECT_FALSE(shelf->outline->enabled()) << c.what;
    }
    // Only asking never changes a count.
    EXPECT_EQ(top.ItemCount, 8);
}
