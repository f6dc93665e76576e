// The road of stock as a player walks it: the shop computer, the cart, the delivery, the boxes, the new
// fridge and its shelves, and the records on disk.
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include "StockingFixture.h"
#include <nlohmann/json.hpp>

namespace {

class RoadOfStock : public StockingWorldBase {
protected:
    StoreManager* store() { return StoreManager::instance(); }
    SideOrderUIReferences* Row(SideOrderTypes t) {
        for (auto& r : store()->sideOrderUIReferencesList_Instantiated)
            if (r && r->sideOrderType == t) return r.get();
        return nullptr;
    }
    FurnitureUIReferences* Row(FurnitureType t) {
        for (auto& r : store()->furnitureUIReferencesList_Instantiated)
            if (r && r->furnitureType == t) return r.get();
        return nullptr;
    }
    ItemsContainer* Box(SideOrderTypes side, FurnitureType fur) {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript && b->ItemInformationScript->selectedSideOrderType == side &&
                b->ItemInformationScript->selectedFurnitureType == fur &&
                !b->ItemInformationScript->Entry()->isTrashed &&
                (fur != FurnitureType::None || b->ItemInformationScript->remainingAmount > 0))
                return b;
        return nullptr;
    }
    // Throws the carried box away from the fridge, towards the entrance.
    void ThrowAway() {
        AimAt({3.0f, 0, 3.0f}, {3.0f, 1.0f, 6.0f});
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
        Frame(5);
    }
    std::string Text(const char* path) {
        auto* t = engine::UISystem::Find<engine::Text>(path);
        return t ? t->text : "";
    }
};

} // namespace

TEST_F(RoadOfStock, FromTheShopComputerToStockedShelves) {
    auto& eco = EconomyData::Instance();
    eco.isTutorial = false;
    eco.cash = 500;
    ShopComputer* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(computer && store());
    // The starter oven's box waits on the delivery point the new boxes arrive at: clear it first.
    ASSERT_TRUE(Box(SideOrderTypes::None, FurnitureType::OvenCheese));
    Box(SideOrderTypes::None, FurnitureType::OvenCheese)->SaveBoxAsTrash(true);
    Frame(1);

    // On the computer: two packs of cola, one of water, a fridge.
    computer->Interact();
    Frame(30);
    ASSERT_TRUE(store()->isStoreOpen());
    ASSERT_TRUE(engine::UISystem::Press(Row(SideOrderTypes::Cola)->increase_Button.get()));
    ASSERT_TRUE(engine::UISystem::Press(Row(SideOrderTypes::Cola)->addToCart_Button.get()));
    ASSERT_TRUE(engine::UISystem::Press(Row(SideOrderTypes::Water)->addToCart_Button.get()));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/FurnitureTab"));
    ASSERT_TRUE(engine::UISystem::Press(Row(FurnitureType::Fridge)->addToCart_Button.get()));
    const std::string total = Text("StoreCanvas/StorePanel/Window/StoreSection/Cart/Total");
    ASSERT_EQ(total.substr(0, 1), "$");
    const double price = std::stod(total.substr(1));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/Cart/BuyButton"));
    // Paid once, exactly, and counted as today's supply costs.
    EXPECT_DOUBLE_EQ(eco.cash, 500.0 - price);
    EXPECT_DOUBLE_EQ(eco.daySupplyCosts, price);
    computer->OnExit();
    Frame(30);

    // The HUD counts down; energy rushes every order in the queue.
    EXPECT_TRUE(engine::UISystem::Find("StoreCanvas/HUD/DeliveryUI")->activeInHierarchy());
    for (int i = 0; i < 6 && !DeliverableData::Instance().DeliverableItems.empty(); ++i) {
        store()->OnClickStoreBoost_Energy(store()->storeBoostEnergy);
        Frame(90);
    }
    EXPECT_TRUE(DeliverableData::Instance().DeliverableItems.empty());
    ASSERT_TRUE(Box(SideOrderTypes::None, FurnitureType::Fridge));
    ASSERT_TRUE(Box(SideOrderTypes::Water, FurnitureType::None));

    // The fridge comes out of its box and is set down on the sales floor, its front to the player.
    CarryOpen(Box(SideOrderTypes::None, FurnitureType::Fridge));
    ASSERT_TRUE(PlayerHands::instance()->isCarryingItem_MoveableStorage_Customers);
    AimAt({3.05f, 0, 2.2f}, {3.05f, 0.f, -0.3f});
    ASSERT_TRUE(Shown("HandsControls/PlaceButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/PlaceButton"));
    Frame(30);
    ASSERT_EQ(RefrigeratorsData::Instance().Refrigerators.size(), 1u);

    // Colas fill the middle level; a full level refuses, and so does a level holding another kind.
    CarryOpen(Box(SideOrderTypes::Cola, FurnitureType::None));
    for (int i = 0; i < 12; ++i)
        UseLevel(ShelfTypes::Fridge, 1, 1.4f);
    ConfirmPricePopup();
    auto& fridge = RefrigeratorsData::Instance().Refrigerators[0];
    EXPECT_EQ(fridge.Portions[1].ItemCount, 12);
    ThrowAway();
    CarryOpen(Box(SideOrderTypes::Cola, FurnitureType::None));
    UseLevel(ShelfTypes::Fridge, 1, 1.4f);
    EXPECT_EQ(Text("HUD/Toast/Label"), "Portion Full! No More Slots");
    ThrowAway();
    CarryOpen(Box(SideOrderTypes::Water, FurnitureType::None));
    UseLevel(ShelfTypes::Fridge, 1, 1.4f);
    EXPECT_EQ(Text("HUD/Toast/Label"), "Different Type! Try Other Portion");
    UseLevel(ShelfTypes::Fridge, 2, 1.4f);
    EXPECT_EQ(fridge.Portions[2].ItemCount, 1);

    // What is on disk is what stands on the shelves.
    FlushSaves();
    const auto disk = nlohmann::json::parse(FileText("RefrigeratorsData"));
    Storage_Shelfs* shelves = Level(ShelfTypes::Fridge, 1)->itemPlacement->Storage();
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(disk["Refrigerators"][0]["Portions"][level]["ItemCount"].get<int>(),
                  shelves->Racks[static_cast<size_t>(level)].LiveCount())
            << "level " << level;
}
