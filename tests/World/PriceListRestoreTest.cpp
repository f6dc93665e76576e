#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "WorldFixture.h"

// The saved price list against the catalogue (8 pizzas, 25 side orders).
TEST_F(WorldTest, PriceListKeepsEveryPriceThePlayerSet) {
    struct Case {
        const char* name;
        const char* pizzas;
        double cheesePrice; // expected for CheesePizza (1)
        bool cheesePopup;
        double stromboliPrice; // expected for StromboliPizza (4)
    };
    const Case cases[] = {
        // Full list of the player's prices: unchanged.
        {"full", R"([{"Type":1,"Price":9.5,"ShowPricePopup":false},{"Type":2,"Price":8},{"Type":3,"Price":8},
                     {"Type":4,"Price":12.25},{"Type":5,"Price":9},{"Type":6,"Price":10},{"Type":7,"Price":12},
                     {"Type":8,"Price":14}])",
         9.5, false, 12.25},
        // The catalogue grew (or an entry went missing): the rest keep their prices, the new kind at cost.
        {"shorter",
         R"([{"Type":1,"Price":9.5,"ShowPricePopup":false},{"Type":2,"Price":8},{"Type":3,"Price":8}])", 9.5,
         false, 7.0},
        // Right length but damaged: a repeated kind and an unknown kind in place of two real ones.
        {"damaged",
         R"([{"Type":1,"Price":9.5,"ShowPricePopup":false},{"Type":1,"Price":1},{"Type":99,"Price":3},
                     {"Type":2,"Price":8},{"Type":3,"Price":8},{"Type":5,"Price":9},{"Type":6,"Price":10},
                     {"Type":7,"Price":12}])",
         9.5, false, 7.0},
        // A new game: every kind at cost, the first pizza without the price pop-up.
        {"new", "[]", 4.0, false, 7.0},
    };
    AcceptPolicy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneManager::Shutdown();
        WriteText("EconomyData",
                  std::string(R"({"isTutorial":false,"SideOrders":[{"Type":2,"Price":3.75}],"Pizzas":)") +
                      c.pizzas + "}");
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        auto& eco = EconomyData::Instance();
        const auto& catalogue = GameDataManager::instance()->Pizzas;
        ASSERT_EQ(eco.Pizzas.size(), catalogue.size());
        for (size_t i = 0; i < catalogue.size(); ++i)
            EXPECT_EQ(eco.Pizzas[i].Type, catalogue[i].Type) << "catalogue order at " << i;
        ASSERT_TRUE(eco.GetPizza(PizzaTypes::CheesePizza));
        EXPECT_DOUBLE_EQ(eco.GetPizza(PizzaTypes::CheesePizza)->Price, c.cheesePrice);
        EXPECT_EQ(eco.GetPizza(PizzaTypes::CheesePizza)->ShowPricePopup, c.cheesePopup);
        EXPECT_DOUBLE_EQ(eco.GetPizza(PizzaTypes::StromboliPizza)->Price, c.stromboliPrice);
        // The one side-order price the player set survives; the others come in at cost.
        EXPECT_EQ(eco.SideOrders.size(), GameDataManager::instance()->SideOrders.size());
        EXPECT_DOUBLE_EQ(eco.GetSideOrder(SideOrderTypes::Cola)->Price, 3.75);
    }
}
