/*
 * Checks the manager's look-ups by kind and by index, its static instance and the licence rule.
 * The fixture fills the tables directly, without any JSON, so the results depend on the look-ups
 * alone. Successful look-ups return pointers into the manager's own tables, and failed ones return
 * null and log exactly one error. LogCapture objects are created inside the tests, after the
 * set-up, to count only what the look-ups report.
 */
#include "Game/Foundation/GameDataManager.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Game/Foundation/LicenseRule.h"
#include "LogCapture.h"
#include <functional>
#include <gtest/gtest.h>

using engine::Debug;

namespace {

// This helper and the two after it set only the kind and the name; all other fields keep their
// defaults. The name tells duplicates of one kind apart.
PizzaInfo Pizza(PizzaTypes t, const std::string& name) {
    PizzaInfo p;
    p.Type = t;
    p.Name = name;
    return p;
}
SideOrderInfo Side(SideOrderTypes t, const std::string& name) {
    SideOrderInfo s;
    s.Type = t;
    s.Name = name;
    return s;
}
FurnitureInfoX Furn(FurnitureType t, const std::string& name) {
    FurnitureInfoX f;
    f.Type = t;
    f.Name = name;
    return f;
}

// Pepperoni, Cola and OvenCheese are each entered twice on purpose, so that a test can tell which
// duplicate a look-up picks. Growth has two entries and License one, which fixes the bounds used
// by the index tests.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder = scene.CreateGameObject("GameData");
        data = holder->AddComponent<GameDataManager>();
        data->Pizzas = {Pizza(PizzaTypes::Pepperoni, "first"), Pizza(PizzaTypes::CheesePizza, "cheese"),
                        Pizza(PizzaTypes::Pepperoni, "second")};
        data->SideOrders = {Side(SideOrderTypes::Cola, "first"), Side(SideOrderTypes::Cola, "second")};
        data->Furnitures = {Furn(FurnitureType::Fridge, "fridge"), Furn(FurnitureType::OvenCheese, "first"),
                            Furn(FurnitureType::OvenCheese, "second")};
        GrowthInfo g0, g1;
        g0.Name = "g0";
        g1.Name = "g1";
        data->Growth = {g0, g1};
        LicenseInfo l0;
        l0.Name = "l0";
        data->License = {l0};
    }

    engine::Scene scene{"t", 0};
    engine::GameObject* holder = nullptr;
    GameDataManager* data = nullptr;
};

} // namespace

// Comparing addresses proves both the choice of entry and that no copy is returned. As the
// pointers lead into vectors, they go stale when a table is reloaded or grows.
TEST_F(GameDataManagerTest, KindLookUpsReturnTheLowestIndexEntry) {
    LogCapture log;
    ASSERT_NE(data->GetPizzaInfo(PizzaTypes::Pepperoni), nullptr);
    EXPECT_EQ(data->GetPizzaInfo(PizzaTypes::Pepperoni), &data->Pizzas[0]);
    EXPECT_EQ(data->GetPizzaInfo(PizzaTypes::CheesePizza), &data->Pizzas[1]);
    EXPECT_EQ(data->GetSideOrderInfo(SideOrderTypes::Cola), &data->SideOrders[0]);
    EXPECT_EQ(data->GetFurnitureInfo(FurnitureType::OvenCheese), &data->Furnitures[1]);
    EXPECT_EQ(data->GetFurnitureInfo(FurnitureType::Fridge)->Name, "fridge");
    EXPECT_EQ(log.Count(Debug::Level::Error), 0);
}

// Known kinds are reported by name, while values outside the enum, such as 42 or -3, fall back to
// their number. None is treated as a kind like the others and is simply not found.
TEST_F(GameDataManagerTest, MissingKindLogsItsNameOrNumberAndYieldsNothing) {
    struct Case {
        // Returning const void* lets look-ups with three different result types share one table of
        // cases.
        std::function<const void*()> lookUp;
        std::string message;
    } cases[] = {
        {[&] { return data->GetPizzaInfo(PizzaTypes::None); }, "Pizza of type None not found!"},
        {[&] { return data->GetPizzaInfo(PizzaTypes::Apizza); }, "Pizza of type Apizza not found!"},
        {[&] { return data->GetPizzaInfo(static_cast<PizzaTypes>(42)); }, "Pizza of type 42 not found!"},
        {[&] { return data->GetSideOrderInfo(SideOrderTypes::Muffins); },
         "SideOrders of type Muffins not found!"},
        {[&] { return data->GetSideOrderInfo(static_cast<SideOrderTypes>(-3)); },
         "SideOrders of type -3 not found!"},
        {[&] { return data->GetFurnitureInfo(FurnitureType::ChairsSet); },
         "Furniture of type ChairsSet not found!"},
        {[&] { return data->GetFurnitureInfo(static_cast<FurnitureType>(99)); },
         "Furniture of type 99 not found!"},
    };
    for (auto& c : cases) {
        // A new capture for each case makes the expected line count exactly 1.
        LogCapture log;
        EXPECT_EQ(c.lookUp(), nullptr) << c.message;
        ASSERT_EQ(log.lines.size(), 1u) << c.message;
        EXPECT_EQ(log.lines[0].level, Debug::Level::Error);
        // The manager's object is named as the context.
        EXPECT_EQ(log.lines[0].text, c.message + " (GameData)");
    }
}

// Valid indices run from 0 to size - 1. Index 2 of two growth entries, -1, index 1 of one licence
// and index 0 of an emptied table give the four errors expected below.
TEST_F(GameDataManagerTest, IndexLookUpsStayInsideTheTables) {
    LogCapture log;
    EXPECT_EQ(data->GetGrowthInfo(0)->Name, "g0");
    EXPECT_EQ(data->GetGrowthInfo(1)->Name, "g1");
    EXPECT_EQ(data->GetLicenseInfo(0)->Name, "l0");
    EXPECT_EQ(log.Count(Debug::Level::Error), 0);

    EXPECT_EQ(data->GetGrowthInfo(2), nullptr);
    EXPECT_EQ(data->GetGrowthInfo(-1), nullptr);
    EXPECT_EQ(data->GetLicenseInfo(1), nullptr);
    // Emptying the table shows that the bound is taken from its current size: index 0 was valid a
    // moment ago.
    data->License.clear();
    EXPECT_EQ(data->GetLicenseInfo(0), nullptr);
    EXPECT_EQ(log.Count(Debug::Level::Error), 4);
    EXPECT_TRUE(log.Has(Debug::Level::Error, "Growth index 2 is out of range (2 entries)!"));
    EXPECT_TRUE(log.Has(Debug::Level::Error, "License index 0 is out of range (0 entries)!"));
}

// The check comes after FlushDestroys, when the destruction has been carried out. From then on
// holder and data point at destroyed objects and must not be used.
TEST_F(GameDataManagerTest, InstanceIsTheLiveManagerUntilItIsDestroyed) {
    EXPECT_EQ(GameDataManager::instance(), data);
    scene.Destroy(holder);
    scene.FlushDestroys();
    EXPECT_EQ(GameDataManager::instance(), nullptr);
}

// The rule amounts to entry <= current, but entries of 0 or below are open whatever the current
// level is: entry 0 at level -4 is unlocked. Entry 8 is closed at 7 and open at 8, so the boundary
// is inclusive.
TEST(LicenseRule, UnlockedOnceTheCurrentLevelReachesTheEntrys) {
    struct Case {
        int entry, current;
        bool unlocked;
    } cases[] = {
        {1, 1, true}, {2, 1, false}, {2, 2, true},  {2, 5, true},  {8, 7, false}, {8, 8, true},
        {0, 1, true}, {0, 0, true},  {0, -4, true}, {1, 0, false}, {-2, 1, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsUnlocked(static_cast<LicenseType>(c.entry), c.current), c.unlocked)
            << "entry " << c.entry << " at licence " << c.current;
}
