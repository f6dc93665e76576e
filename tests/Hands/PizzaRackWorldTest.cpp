// Boxed pizzas picked up off the floor onto the carried stack and put on the heated rack.
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/PizzaShelf.h"
#include "StockingFixture.h"
#include <nlohmann/json.hpp>

namespace {

// Two pepperoni pizzas and a cheese pizza lying in front of the default heated rack.
const char* kLoose = R"({"Pizzas":[
  {"Type":2,"isPlaced":false,"TransformValue":{"pos":{"x":3.7,"y":0.05,"z":-3.6},"rot":{"x":0,"y":0,"z":0,"w":1}}},
  {"Type":2,"isPlaced":false,"TransformValue":{"pos":{"x":4.3,"y":0.05,"z":-3.6},"rot":{"x":0,"y":0,"z":0,"w":1}}},
  {"Type":1,"isPlaced":false,"TransformValue":{"pos":{"x":4.9,"y":0.05,"z":-3.6},"rot":{"x":0,"y":0,"z":0,"w":1}}}]})";

class PizzaRackWorld : public StockingWorldBase {
protected:
    PizzaInformation* Pizza(int dataIndex) {
        for (auto* p : engine::SceneManager::activeScene()->FindObjectsOfType<PizzaInformation>())
            if (p->dataIndex == dataIndex) return p;
        return nullptr;
    }
    void AimAtPizza(int dataIndex) {
        const engine::Vector3 at = Pizza(dataIndex)->transform()->position();
        AimAt({at.x, 0, at.z + 1.2f}, at + engine::Vector3(0, 0.05f, 0));
    }
    bool PopupFor(PizzaTypes kind) {
        for (auto& p : EconomyData::Instance().Pizzas)
            if (p.Type == kind) return p.ShowPricePopup;
        return false;
    }
};

} // namespace

TEST_F(PizzaRackWorld, TheStackGoesOntoTheRackOneByOne) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("BakedPizzaData", kLoose);
    ResetAllRecords();
    Reload();
    ASSERT_TRUE(Pizza(0) && Pizza(1) && Pizza(2) && Level(ShelfTypes::HeatedRack, 1));

    for (int i : {0, 1}) {
        AimAtPizza(i);
        ASSERT_TRUE(Shown("HandsControls/InteractButton"));
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(15);
    }
    EXPECT_EQ(hands->pizzaContainers_Carried.size(), 2u);
    // A pizza of another kind is not offered onto the stack.
    AimAtPizza(2);
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));

    ASSERT_TRUE(PopupFor(PizzaTypes::Pepperoni));
    UseLevel(ShelfTypes::HeatedRack, 1, 1.4f);
    EXPECT_EQ(hands->pizzaContainers_Carried.size(), 1u);
    EXPECT_TRUE(PopupFor(PizzaTypes::Pepperoni)); // two were carried
    UseLevel(ShelfTypes::HeatedRack, 1, 1.4f);
    EXPECT_FALSE(hands->isCarryingItem);
    EXPECT_FALSE(PopupFor(PizzaTypes::Pepperoni)); // the single pizza opened the plate's first time
    ConfirmPricePopup();
    auto& level = HeatedRacksData::Instance().HeatedRacks[0].Racks[1];
    EXPECT_EQ(level.ItemType, ItemType::Pizza);
    EXPECT_EQ(level.Type, PizzaTypes::Pepperoni);
    EXPECT_EQ(level.ItemCount, 2);
    FlushSaves();
    const auto racks = nlohmann::json::parse(FileText("HeatedRacksData"));
    EXPECT_EQ(racks["HeatedRacks"][0]["Racks"][1]["ItemCount"], 2);
    const auto loose = nlohmann::json::parse(FileText("BakedPizzaData"));
    EXPECT_TRUE(loose["Pizzas"][0]["isPlaced"].get<bool>());
    EXPECT_TRUE(loose["Pizzas"][1]["isPlaced"].get<bool>());
    EXPECT_FALSE(loose["Pizzas"][2]["isPlaced"].get<bool>());

    // The cheese pizza is refused on the pepperoni level and stays in the hands.
    AimAtPizza(2);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(15);
    UseLevel(ShelfTypes::HeatedRack, 1, 1.4f);
    EXPECT_EQ(Toast(), "Different Type! Try Other Portion");
    EXPECT_EQ(level.ItemCount, 2);
    EXPECT_EQ(hands->pizzaContainers_Carried.size(), 1u);
}
