/*
 * Buys licences and growth steps in the loaded shop through the store's own buttons and checks
 * what each purchase changes. A purchase moves the level in the economy record, takes the cash,
 * adds it to the day's supply costs and refreshes the lists. A licence also brings new furniture
 * and side-order rows, while a growth step swaps the floor section shown, and navigation, placing
 * and customers have to follow. Save files are written before Start, which resets the records and
 * loads the scene. The tests then change the live record directly where they need another level or
 * balance, and refresh the UI so that it takes notice.
 */
#include "../Customers/CustomersWorld.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/GrowthUIReferences.h"
#include "Game/Store/LicenseUIReferences.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include <nlohmann/json.hpp>

namespace {

// The store's licence and growth lists on the real shop, driven through their buttons.
class LadderWorld : public CustomersWorld {
protected:
    // Physics is set up anew for each test, after the base fixture, so that colliders from an
    // earlier shop can't answer the rays cast here.
    void SetUp() override {
        CustomersWorld::SetUp();
        engine::PhysicsWorld::Reset();
        engine::PhysicsWorld::Install();
        AcceptPolicy();
    }
    void TearDown() override {
        // The base goes first, so the scene's bodies are taken down before the physics world they
        // live in is reset.
        CustomersWorld::TearDown();
        engine::PhysicsWorld::Reset();
    }
    // The records are reset between writing the files and loading, so that the scene starts from
    // the written values and not from those of an earlier run. Other save files have to be written
    // before this call.
    void Start(const std::string& economy) {
        WriteText("EconomyData", economy);
        engine::Prefs::DeleteKey("LastSavedTime");
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        Frames(2);
        store = StoreManager::instance();
        ASSERT_TRUE(store);
    }
    void OpenManageList(const char* tab) {
        ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/HUD/StoreButton"));
        ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/ManageTab"));
        ASSERT_TRUE(
            engine::UISystem::Press(std::string("StoreCanvas/StorePanel/Window/ManageSection/") + tab));
    }
    // Rows are counted from 0 while levels start at 1: row 1 is the purchase that leads to level
    // 2.
    LicenseUIReferences* License(int i) const {
        return store->licenseUIReferencesList_Instantiated.at(static_cast<size_t>(i)).get();
    }
    GrowthUIReferences* Growth(int i) const {
        return store->growthUIReferencesList_Instantiated.at(static_cast<size_t>(i)).get();
    }
    // Looks for the existence of a row. Side-order rows are tested by whether they are active
    // instead, because they can be present but hidden while their licence is missing.
    bool HasFurnitureRow(FurnitureType t) const {
        for (auto& r : store->furnitureUIReferencesList_Instantiated)
            if (r && r->furnitureType == t) return true;
        return false;
    }
    bool SideOrderShown(SideOrderTypes t) const {
        for (auto& r : store->sideOrderUIReferencesList_Instantiated)
            if (r && r->sideOrderType == t) return r->gameObject()->activeSelf();
        return false;
    }
    static bool Active(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    static std::string Toast() {
        auto* t = engine::UISystem::Find<engine::Text>("HUD/Toast/Label");
        return t ? t->text : "";
    }
    // Gives the index when exactly one section is active, and -2 when none or several are. Two
    // stages shown over each other thus fail the comparison and don't pass as the later one.
    int ActiveStage() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < store->sectionAreasArray.size(); ++i)
            if (Active(store->sectionAreasArray[i])) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }
    // Customer furniture can be set down at `at`: the floor there is a placeable area.
    static bool Placeable(const engine::Vector3& at) {
        // The ray starts 1 above the point and ends 1 below it. The first thing hit must carry the
        // tag, so an object standing on the floor makes the place unusable too.
        engine::RaycastHit hit;
        return engine::Physics::Raycast(at + engine::Vector3(0.f, 1.f, 0.f), engine::Vector3(0.f, -1.f, 0.f),
                                        2.f, engine::LayerMask::kEverything, hit) &&
               hit.gameObject()->CompareTag("PlaceableArea_Customers");
    }
    static bool Reaches(const engine::Vector3& from, const engine::Vector3& to) {
        engine::NavMeshPath path;
        // A path can be found and still end short of its goal. Such a partial path counts as not
        // reaching.
        return engine::NavMesh::CalculatePath(from, to, path) &&
               path.status == engine::NavMeshPathStatus::PathComplete;
    }

    StoreManager* store = nullptr;
};

} // namespace

TEST_F(LadderWorld, LicencesAreBoughtOneAfterTheOtherAtTheirOwnPrice) {
    Start(R"({"isTutorial":false,"cash":1000,"CurrentStoreLevel":5})");
    OpenManageList("LicenseTab");
    ASSERT_EQ(store->licenseUIReferencesList_Instantiated.size(), 8u);
    EXPECT_TRUE(Active(License(0)->ownedText));
    EXPECT_FALSE(Active(License(0)->purchaseButtonObject));
    EXPECT_TRUE(License(1)->purchase_Button->interactable());
    EXPECT_FALSE(Active(License(1)->requirementBlock));
    EXPECT_FALSE(License(2)->purchase_Button->interactable());
    EXPECT_TRUE(Active(License(2)->requirementBlock));
    // The flag tells that a row can be bought now: licence 2 is next in line and store level 5 is
    // enough for it.
    EXPECT_TRUE(EconomyData::Instance().NewLicense.Available);
    // Points of the description, one per line behind the bullet.
    EXPECT_EQ(License(1)->description_Text->text,
              "\xE2\x80\xA2 Pepperoni Pizza\n\xE2\x80\xA2 Lemon Pop, Burger and Hot Sauce\n\xE2\x80\xA2 "
              "Pepperoni Pizza Oven");
    EXPECT_EQ(License(1)->price_Text->text, "$120.00");

    // A later row is refused, whatever it costs.
    License(2)->OnPurchaseButton();
    auto& eco = EconomyData::Instance();
    EXPECT_EQ(eco.CurrentLicense, 1);
    EXPECT_DOUBLE_EQ(eco.cash, 1000.0);
    EXPECT_FALSE(HasFurnitureRow(FurnitureType::OvenPepperoni));
    EXPECT_FALSE(SideOrderShown(SideOrderTypes::LemonPop));
    EXPECT_TRUE(eco.stopReplacingStorages);

    ASSERT_TRUE(engine::UISystem::Press(License(1)->purchase_Button.get()));
    EXPECT_EQ(eco.CurrentLicense, 2);
    // The balance falls from 1000 to 880 at a price of 120, and the same 120 goes into the day's
    // supply costs.
    EXPECT_DOUBLE_EQ(eco.cash, 880.0);
    EXPECT_DOUBLE_EQ(eco.daySupplyCosts, 120.0);
    EXPECT_FALSE(eco.stopReplacingStorages) << "storage can be moved from licence 2 on";
    EXPECT_TRUE(HasFurnitureRow(FurnitureType::OvenPepperoni));
    EXPECT_TRUE(SideOrderShown(SideOrderTypes::LemonPop));
    EXPECT_TRUE(Active(License(1)->ownedText));
    EXPECT_TRUE(License(2)->purchase_Button->interactable());

    ASSERT_TRUE(engine::UISystem::Press(License(2)->purchase_Button.get()));
    EXPECT_EQ(eco.CurrentLicense, 3);
    // The second purchase costs 300: cash goes from 880 to 580, and the supply costs add up to
    // 420.
    EXPECT_DOUBLE_EQ(eco.cash, 580.0);
    EXPECT_DOUBLE_EQ(eco.daySupplyCosts, 420.0);
    EXPECT_TRUE(HasFurnitureRow(FurnitureType::OvenNewYork));
    EXPECT_TRUE(SideOrderShown(SideOrderTypes::Donut));
    // Licence 4 asks for store level 7: nothing can be bought now, and the hint flag says so.
    EXPECT_FALSE(License(3)->purchase_Button->interactable());
    EXPECT_FALSE(eco.NewLicense.Available);
    FlushSaves();
    // The file is read to show that the purchases and both flags were saved, beyond being right in
    // memory.
    const auto saved = nlohmann::json::parse(FileText("EconomyData"));
    EXPECT_EQ(saved["CurrentLicense"], 3);
    EXPECT_EQ(saved["stopReplacingStorages"], false);
    EXPECT_EQ(saved["NewLicense"]["Available"], false);

    // Short of cash: refused with the toast, nothing changes.
    eco.CurrentStoreLevel = 7;
    // The level now suffices but the cash does not. The flag still turns true after the refresh,
    // so it depends on order and level and leaves the balance to the purchase itself.
    eco.cash = 100;
    store->RefreshCompleteUI();
    EXPECT_TRUE(eco.NewLicense.Available);
    ASSERT_TRUE(engine::UISystem::Press(License(3)->purchase_Button.get()));
    EXPECT_EQ(eco.CurrentLicense, 3);
    EXPECT_DOUBLE_EQ(eco.cash, 100.0);
    EXPECT_EQ(Toast(), "Not Enough Cash!");
}

TEST_F(LadderWorld, AGrowthStepOpensTheNewFloorToCustomers) {
    // The only stocked display stands in the closed first section.
    WriteText("HeatedRacksData", R"({"HeatedRacks":[]})");
    // The fridge stands at x 10.5, in the first section to be opened, with eight pieces in each of
    // its four portions. With no heated racks saved, customers have nowhere else to go for goods.
    std::string fridge =
        R"({"Refrigerators":[{"Position":{"x":10.5,"y":0,"z":-2},"Rotation":{"x":0,"y":0,"z":0},"Portions":[)";
    for (int p = 0; p < 4; ++p)
        fridge += std::string(p ? "," : "") + R"({"sideOrderType":1,"ItemCount":8})";
    WriteText("RefrigeratorsData", fridge + "]}]}");
    // A fixed seed makes the customers' random choices repeat from run to run.
    engine::Random::InitState(11);
    Start(R"({"isTutorial":false,"isShopOpen":true,"cash":1000,"CurrentStoreLevel":5})");
    ASSERT_EQ(store->sectionAreasArray.size(), 3u);
    EXPECT_EQ(ActiveStage(), 0);
    const engine::Vector3 salesFloor{3.f, 0.f, 0.f}, section1{10.f, 0.f, 2.f}, section2{16.f, 0.f, 2.f};
    // Before the purchase the section is closed in both ways: no complete path leads there and
    // furniture can't be set down.
    EXPECT_FALSE(Reaches(salesFloor, section1));
    EXPECT_FALSE(Placeable(section1));

    OpenManageList("GrowthTab");
    ASSERT_EQ(store->growthUIReferencesList_Instantiated.size(), 3u);
    EXPECT_TRUE(Active(Growth(0)->ownedText));
    EXPECT_TRUE(EconomyData::Instance().NewGrowth.Available);
    Growth(2)->OnPurchaseButton(); // not the next step: refused
    EXPECT_EQ(EconomyData::Instance().CurrentGrowth, 1);
    ASSERT_TRUE(engine::UISystem::Press(Growth(1)->purchase_Button.get()));
    auto& eco = EconomyData::Instance();
    EXPECT_EQ(eco.CurrentGrowth, 2);
    // The step costs 400, which leaves 600 of the 1000.
    EXPECT_DOUBLE_EQ(eco.cash, 600.0);
    EXPECT_DOUBLE_EQ(eco.daySupplyCosts, 400.0);
    EXPECT_EQ(ActiveStage(), 1);
    // Checked before any frame has run, so the navigation must be up to date as soon as the
    // purchase returns. The placing check has to wait for physics.
    EXPECT_TRUE(Reaches(salesFloor, section1)) << "the navigation follows the open floor";
    Frames(2); // the physics world takes the new floor in on its step
    EXPECT_TRUE(Placeable(section1));
    // The second section stays closed: a step opens its own stage and nothing beyond it.
    EXPECT_FALSE(Placeable(section2));
    EXPECT_FALSE(Reaches(salesFloor, section2));
    EXPECT_FALSE(Growth(2)->purchase_Button->interactable()) << "the next step asks for store level 11";
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton"));

    // A customer walks across the new floor to the fridge standing there.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The sales floor point used above is at x 3 and the fridge at 10.5, so an active
            // customer beyond 8 has crossed into the new section.
            for (auto& c : Manager()->AllCustomers)
                if (c->gameObject()->activeSelf() && c->transform()->position().x > 8.f) return true;
            return false;
        },
        120.0));

    // The last step keeps the whole floor; restarting keeps the stage.
    eco.CurrentStoreLevel = 11;
    eco.cash = 1000;
    store->RefreshCompleteUI();
    Growth(2)->OnPurchaseButton();
    EXPECT_EQ(ActiveStage(), 2);
    EXPECT_TRUE(Reaches(salesFloor, section2));
    eco.CurrentGrowth = 7; // beyond the last stage, as a damaged save could hold
    store->RefreshCompleteUI();
    // With three sections the stage is held at index 2, so a growth of 7 shows the last floor and
    // not an empty shop.
    EXPECT_EQ(ActiveStage(), 2);
    // Put back to a real level before saving, so the reload below tests the ordinary case.
    eco.CurrentGrowth = 3;
    EconomyData::Save();
    FlushSaves();
    // Scene, running routines and records are all cleared before loading again. What the new shop
    // shows must then come from the saved file, not from values left in memory.
    engine::SceneManager::Shutdown();
    engine::RoutineScheduler::Get().Clear();
    engine::Prefs::DeleteKey("LastSavedTime");
    ResetAllRecords();
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    // The old store went away with its scene, and ActiveStage reads this pointer, so it has to be
    // fetched again first.
    store = StoreManager::instance();
    EXPECT_EQ(ActiveStage(), 2);
    EXPECT_TRUE(Reaches(salesFloor, section2));
    // All three steps are owned, so no row is left to buy and the hint stays off.
    EXPECT_FALSE(EconomyData::Instance().NewGrowth.Available);
}
