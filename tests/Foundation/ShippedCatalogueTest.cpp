/*
 * Validates the real catalogue data rather than the code that reads it, so an edit to the JSON can
 * make these tests fail. The fixture builds a GameDataManager from a description that names the
 * catalogue, and the tests then check its tables against each other and against the template and
 * icon files. Loading depends on the content path already being set to the shipped content. Rules
 * that span tables, such as ovens against pizzas or prices against starting cash, are kept here
 * because no single entry can show them.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Application.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/LicenseRule.h"
#include "Game/Foundation/SideOrderInformation.h"
#include "LogCapture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

using engine::Debug;

namespace {

// The budget tests below depend on these two values, which are written here by hand. A change to
// the opening balance or level of a new game has to be repeated here.
constexpr float kStartingCash = 100.f;
constexpr int kStartingLicense = 1;

// Built the way the gameplay scene builds it, from the catalogue file the scene names.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Forces the files to be read again instead of using resources that an earlier test left
        // in the cache.
        engine::Resources::ClearCache();
        // The extra pair of braces around the component makes "components" an array holding one
        // object; without it the JSON library would build a plain object.
        const nlohmann::json desc = {
            {"name", "GameData"},
            {"components", {{{"type", "GameDataManager"}, {"catalogue", "Configurations/Catalogue"}}}}};
        scene.BeginBuild();
        engine::GameObject* g = engine::BuildObject(scene, desc, nullptr);
        scene.EndBuild(g);
        ASSERT_NE(g, nullptr);
        data = g->GetComponent<GameDataManager>();
        ASSERT_NE(data, nullptr);
    }

    engine::Scene scene{"t", 0};
    GameDataManager* data = nullptr;
    LogCapture log; // made before the load: the shipped catalogue reads without a single complaint
};

// Casts first, so a raw number that names no StorageLimit value is rejected too.
bool ValidPackSize(StorageLimit s) {
    const int n = static_cast<int>(s);
    return n == 4 || n == 8 || n == 10 || n == 12;
}

} // namespace

// The capture is a fixture member and so exists before SetUp runs, which means these counts
// include everything logged during the load.
TEST_F(ShippedCatalogue, LoadsCleanlyIntoTheLiveManager) {
    EXPECT_EQ(GameDataManager::instance(), data);
    EXPECT_EQ(log.Count(Debug::Level::Warning), 0);
    EXPECT_EQ(log.Count(Debug::Level::Error), 0);
}

// Eight entries whose set of kinds is exactly 1 to 8 leave no room for a duplicate or a gap. Paths
// follow from the kind's name, so CheesePizza must use "Pizzas/CheesePizza"; renaming an enum
// value also means renaming its template.
TEST_F(ShippedCatalogue, HasEveryPizzaOnceWithItsTemplate) {
    ASSERT_EQ(data->Pizzas.size(), 8u);
    std::set<int> kinds;
    for (const PizzaInfo& p : data->Pizzas) {
        kinds.insert(static_cast<int>(p.Type));
        EXPECT_FALSE(p.Name.empty());
        EXPECT_GT(p.CostPrice, 0.f) << p.Name;
        EXPECT_EQ(p.templatePath, "Pizzas/" + ToString(p.Type));
        auto t = p.Template();
        ASSERT_NE(t, nullptr) << p.templatePath;
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(data->GetPizzaInfo(PizzaTypes::CheesePizza)->License, LicenseType::One);
}

// In these entries UnitPrice is what the shop pays for a piece and CostPrice is the first selling
// price, so CostPrice has to be the larger. Kinds and sibling indices must both be unique;
// insert().second is false for a repeated value, and the message then names the culprit.
TEST_F(ShippedCatalogue, SideOrdersFitTheirShelvesAndPacks) {
    ASSERT_GE(data->SideOrders.size(), 12u);
    std::set<int> kinds, siblings;
    int fridge = 0, rack = 0;
    engine::Transform* shelf = scene.CreateGameObject("Shelf")->transform();
    for (const SideOrderInfo& s : data->SideOrders) {
        EXPECT_TRUE(kinds.insert(static_cast<int>(s.Type)).second) << "duplicate " << ToString(s.Type);
        EXPECT_TRUE(siblings.insert(s.SiblingIndex).second) << s.Name;
        EXPECT_GE(static_cast<int>(s.Type), 1);
        EXPECT_LE(static_cast<int>(s.Type), 25);
        EXPECT_EQ(s.itemType, ItemType::SideOrder);
        EXPECT_TRUE(ValidPackSize(s.PiecesPerPack)) << s.Name;
        EXPECT_TRUE(s.ShelfType == ShelfTypes::Fridge || s.ShelfType == ShelfTypes::HeatedRack) << s.Name;
        // The comparison adds 1 or 0, counting how many products each of the two shelf types can
        // hold.
        fridge += s.ShelfType == ShelfTypes::Fridge;
        rack += s.ShelfType == ShelfTypes::HeatedRack;
        // Selling at the first price must earn more than a piece costs to buy.
        EXPECT_GT(s.CostPrice, s.UnitPrice) << s.Name;
        EXPECT_GT(s.UnitPrice, 0.f) << s.Name;
        EXPECT_EQ(s.templatePath, "SideOrders/" + ToString(s.Type));

        auto t = s.Template();
        ASSERT_NE(t, nullptr) << s.templatePath;
        // Loading the template isn't enough: a piece is really created under the shelf, to prove
        // that the component describing a side order comes with it.
        engine::GameObject* piece = engine::Instantiate(t, shelf);
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(piece->GetComponent<SideOrderInformation>(), nullptr) << s.templatePath;
    }
    EXPECT_GE(fridge, 4);
    EXPECT_GE(rack, 4);
}

// The map ties each oven to its pizza. If their licences differed, a player could own an oven with
// nothing to bake, or a pizza without an oven for it.
TEST_F(ShippedCatalogue, FurnitureCoversTheShopAndEveryOven) {
    for (FurnitureType k : {FurnitureType::ChairsSet, FurnitureType::Fridge, FurnitureType::HeatedRack})
        EXPECT_NE(data->GetFurnitureInfo(k), nullptr) << ToString(k);
    // Each oven opens with the licence of the pizza it bakes.
    const std::map<FurnitureType, PizzaTypes> ovens = {
        {FurnitureType::OvenCheese, PizzaTypes::CheesePizza},
        {FurnitureType::OvenPepperoni, PizzaTypes::Pepperoni},
        {FurnitureType::OvenNewYork, PizzaTypes::NewYorkPizza},
        {FurnitureType::OvenDeepDish, PizzaTypes::ChicagoDeepDishPizza},
        {FurnitureType::OvenStromboli, PizzaTypes::StromboliPizza},
        {FurnitureType::OvenStuffed, PizzaTypes::StuffedPizza},
        {FurnitureType::OvenTomato, PizzaTypes::TomatoPie},
        {FurnitureType::OvenApizza, PizzaTypes::Apizza},
    };
    for (auto [oven, pizza] : ovens) {
        const FurnitureInfoX* f = data->GetFurnitureInfo(oven);
        ASSERT_NE(f, nullptr) << ToString(oven);
        EXPECT_EQ(f->License, data->GetPizzaInfo(pizza)->License) << ToString(oven);
        EXPECT_EQ(f->furnitureAccessType, FurnitureAccessType::moveableStorage);
    }
    // Duplicate kinds would be hidden in play, as a look-up returns only the first entry of a
    // kind. They are therefore searched for in the table itself.
    std::set<int> kinds, siblings;
    for (const FurnitureInfoX& f : data->Furnitures) {
        EXPECT_TRUE(kinds.insert(static_cast<int>(f.Type)).second) << "duplicate " << ToString(f.Type);
        EXPECT_TRUE(siblings.insert(f.SiblingIndex).second) << f.Name;
        EXPECT_GT(f.Cost, 0.f) << f.Name;
        EXPECT_EQ(f.templatePath, "Furniture/" + ToString(f.Type));
    }
    EXPECT_EQ(data->GetFurnitureInfo(FurnitureType::Fridge)->furnitureAccessType,
              FurnitureAccessType::moveableStorage_Customers);
}

// A licence number must lie between 0 and the size of the License table, since a higher one could
// never be reached. The numbers met are gathered in a set, and the final loop demands that each
// level from 1 to 8 occurs at least once; 0 is allowed but doesn't count towards that.
TEST_F(ShippedCatalogue, LicenceLevelsStayOnTheLadder) {
    std::set<int> used;
    auto check = [&](LicenseType l, const std::string& what) {
        const int n = static_cast<int>(l);
        EXPECT_GE(n, 0) << what;
        EXPECT_LE(n, static_cast<int>(data->License.size())) << what;
        used.insert(n);
    };
    for (auto& p : data->Pizzas)
        check(p.License, p.Name);
    for (auto& s : data->SideOrders)
        check(s.License, s.Name);
    for (auto& f : data->Furnitures)
        check(f.License, f.Name);
    // Every licence step past the first unlocks something.
    for (int level = 1; level <= 8; ++level)
        EXPECT_TRUE(used.count(level)) << "licence " << level;
}

// Position and content must agree: License[0] requires licence 1, License[1] licence 2, and so on,
// and Growth follows the same pattern with its sections. Prices and store levels must rise
// strictly, so equal neighbours fail as well. The first entry of each table has no predecessor and
// skips that comparison.
TEST_F(ShippedCatalogue, LaddersRiseStepByStep) {
    ASSERT_EQ(data->License.size(), 8u);
    for (size_t i = 0; i < data->License.size(); ++i) {
        const LicenseInfo& l = data->License[i];
        EXPECT_FALSE(l.Name.empty());
        EXPECT_EQ(l.requiredLicense, static_cast<int>(i) + 1) << l.Name;
        if (i == 0) continue;
        EXPECT_GT(l.price, data->License[i - 1].price) << l.Name;
        EXPECT_GT(l.requiredStoreLevel, data->License[i - 1].requiredStoreLevel) << l.Name;
    }
    // The first licence must be within reach of a shop at store level 1.
    EXPECT_LE(data->License[0].requiredStoreLevel, 1);

    ASSERT_GE(data->Growth.size(), 3u);
    for (size_t i = 0; i < data->Growth.size(); ++i) {
        const GrowthInfo& g = data->Growth[i];
        EXPECT_EQ(g.index, static_cast<int>(i)) << g.Name;
        EXPECT_EQ(g.requiredSection, static_cast<int>(i) + 1) << g.Name;
        if (i == 0) continue;
        EXPECT_GT(g.price, data->Growth[i - 1].price) << g.Name;
        EXPECT_GT(g.requiredStoreLevel, data->Growth[i - 1].requiredStoreLevel) << g.Name;
    }
}

TEST_F(ShippedCatalogue, ANewGameCanAffordItsFirstStock) {
    // What a new shop may buy at licence 1 with the starting cash: the fridge plus one pack of each
    // starter drink and of one hot snack for the heated rack it already has.
    const FurnitureInfoX* fridge = data->GetFurnitureInfo(FurnitureType::Fridge);
    ASSERT_NE(fridge, nullptr);
    EXPECT_TRUE(IsUnlocked(fridge->License, kStartingLicense));
    float cost = fridge->Cost;
    int drinks = 0, hot = 0;
    for (const SideOrderInfo& s : data->SideOrders) {
        if (!IsUnlocked(s.License, kStartingLicense)) continue;
        // The enum's numeric value is the number of pieces, so a unit price of 2 in a pack of 8
        // would add 16. Every side order open at licence 1 is included, which means that adding
        // another starter product raises this total.
        cost += s.UnitPrice * static_cast<float>(s.PiecesPerPack);
        drinks += s.ShelfType == ShelfTypes::Fridge;
        hot += s.ShelfType == ShelfTypes::HeatedRack;
    }
    EXPECT_GE(drinks, 2);
    EXPECT_GE(hot, 1);
    EXPECT_LE(cost, kStartingCash);
    // The later licences are real goals: none of them is bought with the starting cash.
    for (size_t i = 1; i < data->License.size(); ++i)
        EXPECT_GT(data->License[i].price, kStartingCash);
}

// Every row and hover panel shows the catalogue's picture: a missing file draws a plain square.
TEST_F(ShippedCatalogue, EveryIconIsShipped) {
    // Names travel with the paths only so that a failure can say which entry is at fault.
    std::vector<std::pair<std::string, std::string>> icons;
    for (const PizzaInfo& p : data->Pizzas)
        icons.emplace_back(p.Name, p.Icon);
    for (const SideOrderInfo& s : data->SideOrders)
        icons.emplace_back(s.Name, s.Icon);
    for (const FurnitureInfoX& f : data->Furnitures)
        icons.emplace_back(f.Name, f.Icon);
    // Without this check, empty tables would let the loop below pass without testing anything.
    ASSERT_FALSE(icons.empty());
    for (const auto& [name, icon] : icons) {
        EXPECT_FALSE(icon.empty()) << name;
        // Icon paths are relative to the content folder and carry no extension, so an entry that
        // already ends in ".png" would be looked up with a doubled one and fail.
        const std::string file = engine::Application::contentPath() + "/" + icon + ".png";
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name << ": " << file;
    }
}
