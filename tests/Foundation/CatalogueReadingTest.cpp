/*
 * Checks how catalogue JSON becomes typed entries, from single fields through whole tables and
 * files to components built from templates. The rule throughout is tolerance: a bad field keeps
 * its default, a bad entry or table is skipped, and each is reported to the log, which LogCapture
 * records. Only a catalogue that can't be read as an object makes LoadCatalogue return false, and
 * then the tables are left empty.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Application.h"
#include "Game/Foundation/FurnitureItemInfo.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/IngredientObject.h"
#include "LogCapture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::Debug;
using nlohmann::json;

// Names and numbers are mixed in one entry: ShelfType 4 must give the same value as the name
// HeatedRack. A Type of 40 names no pizza but is kept as the raw number, so code that switches on
// these enums has to cope with values outside the named ones.
TEST(CatalogueReading, EnumsReadAsNamesOrNumbersAndUnknownNumbersAreKept) {
    auto a = SideOrderInfo::FromJson(
        json{{"Type", "Fries"}, {"ShelfType", 4}, {"PiecesPerPack", "Ten"}, {"License", "Three"}}, "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Type, SideOrderTypes::Fries);
    EXPECT_EQ(a->ShelfType, ShelfTypes::HeatedRack);
    EXPECT_EQ(a->PiecesPerPack, StorageLimit::Ten);
    EXPECT_EQ(a->License, LicenseType::Three);

    auto b = PizzaInfo::FromJson(json{{"Type", 40}, {"License", 0}}, "b");
    ASSERT_TRUE(b);
    EXPECT_EQ(static_cast<int>(b->Type), 40);
    EXPECT_EQ(static_cast<int>(b->License), 0);
}

// An empty object is a valid entry. itemType is already SideOrder without any field saying so, and
// both prices start at 1 rather than 0.
TEST(CatalogueReading, DefaultsHoldForFieldsLeftOut) {
    auto s = SideOrderInfo::FromJson(json::object(), "s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->itemType, ItemType::SideOrder);
    EXPECT_EQ(s->UnitPrice, 1.f);
    EXPECT_EQ(s->PackPrice, 1.f);
    EXPECT_EQ(static_cast<int>(s->License), 0);
    EXPECT_TRUE(s->templatePath.empty());
}

// Six fields are wrong in different ways: a number for text, an unknown name, a pack size of 7,
// text for a price, a fraction for an integer and an array for an enum. Each must give one
// warning, hence the count of 6. Unlike the pizza type 40 above, the pack size is not kept as a
// raw number.
TEST(CatalogueReading, WrongValuesKeepTheDefaultAndAreLogged) {
    LogCapture log;
    auto s = SideOrderInfo::FromJson(json{{"Name", 7},
                                          {"Type", "NoSuchDrink"},
                                          {"PiecesPerPack", 7},
                                          {"UnitPrice", "cheap"},
                                          {"SiblingIndex", 2.5},
                                          {"CostPrice", 1.25},
                                          {"ShelfType", json::array()},
                                          {"templatePath", "SideOrders/Cola"}},
                                     "Catalogue SideOrders[3]");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, "");
    EXPECT_EQ(s->Type, SideOrderTypes::None);
    EXPECT_EQ(s->PiecesPerPack, StorageLimit::Four);
    EXPECT_EQ(s->UnitPrice, 1.f);
    EXPECT_EQ(s->SiblingIndex, 0);
    EXPECT_EQ(s->ShelfType, ShelfTypes::None);
    // The good fields around the bad ones are still read.
    EXPECT_EQ(s->CostPrice, 1.25f);
    EXPECT_EQ(s->templatePath, "SideOrders/Cola");
    EXPECT_EQ(log.Count(Debug::Level::Warning), 6);
    // The label passed to FromJson opens the message, so a warning can be traced to its table and
    // index.
    EXPECT_TRUE(log.Has(Debug::Level::Warning, "Catalogue SideOrders[3]: field 'PiecesPerPack'"));
}

// Of the four pizza entries two are objects, so the survivors close up: the entry at source index
// 3, Type 2, lands in Pizzas[1]. The warnings still use source indices, which is why the number 5
// is reported as Pizzas[1]. Faulty tables alone don't make the load fail.
TEST(CatalogueReading, BadEntriesAndTablesAreSkipped) {
    engine::Scene scene("t", 0);
    auto* data = scene.CreateGameObject("GameData")->AddComponent<GameDataManager>();
    LogCapture log;
    const json root = {{"Pizzas", json::array({json{{"Type", "CheesePizza"}}, 5, "x", json{{"Type", 2}}})},
                       {"SideOrders", "not a list"},
                       {"Furnitures", json::array({json{{"Type", "Fridge"}, {"Cost", 40}}})},
                       {"Growth", json::array({nullptr})}};
    EXPECT_TRUE(data->LoadCatalogue(root, "Test"));
    ASSERT_EQ(data->Pizzas.size(), 2u);
    EXPECT_EQ(data->Pizzas[1].Type, PizzaTypes::Pepperoni);
    EXPECT_TRUE(data->SideOrders.empty());
    ASSERT_EQ(data->Furnitures.size(), 1u);
    EXPECT_EQ(data->Furnitures[0].Cost, 40.f);
    EXPECT_TRUE(data->Growth.empty());
    EXPECT_TRUE(data->License.empty());
    EXPECT_TRUE(log.Has(Debug::Level::Warning, "Test Pizzas[1] is not an object"));
    EXPECT_TRUE(log.Has(Debug::Level::Warning, "Test: 'SideOrders' is not a list"));
    EXPECT_TRUE(log.Has(Debug::Level::Warning, "Test has no 'License' table"));

    // A catalogue that is not an object empties the tables rather than keeping stale ones.
    EXPECT_FALSE(data->LoadCatalogue(json::array(), "Broken"));
    EXPECT_TRUE(data->Pizzas.empty());
    EXPECT_TRUE(data->Furnitures.empty());
}

TEST(CatalogueReading, MissingOrMalformedCatalogueFileLeavesEmptyTables) {
    namespace sfs = std::filesystem;
    const std::string oldContent = engine::Application::contentPath();
    // The process id keeps test processes running at the same time out of each other's folders.
    const sfs::path dir = sfs::temp_directory_path() / ("catalogue-test-" + std::to_string(::getpid()));
    sfs::create_directories(dir / "Configurations");
    engine::Application::SetContentPath(dir.string());
    // Resources loaded under the old content path must not answer for the new one, so the cache is
    // cleared after each switch of path.
    engine::Resources::ClearCache();
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything tries to load it.
        std::ofstream(dir / "Configurations" / "Broken.json") << "{ \"Pizzas\": [ ";
        engine::Scene scene("t", 0);
        auto* data = scene.CreateGameObject("GameData")->AddComponent<GameDataManager>();
        LogCapture log;
        EXPECT_FALSE(data->LoadCatalogue("Configurations/Missing"));
        EXPECT_FALSE(data->LoadCatalogue("Configurations/Broken"));
        // A path that climbs with ".." must fail as well, bringing the expected errors to at least
        // one for each of the three loads.
        EXPECT_FALSE(data->LoadCatalogue("../Configurations/Broken"));
        EXPECT_TRUE(data->Pizzas.empty());
        EXPECT_GE(log.Count(Debug::Level::Error), 3);
        EXPECT_TRUE(log.Has(Debug::Level::Error, "Catalogue 'Configurations/Missing' could not be loaded"));
    }
    // The inner block has ended by now, so the scene and the log capture are gone before the path
    // is restored and the folder removed.
    engine::Application::SetContentPath(oldContent);
    engine::Resources::ClearCache();
    sfs::remove_all(dir);
}

// Builds one object from a description with three component types and checks that enum fields
// accept numbers and names here too. SideOrderInformation has no fields in the description and
// must still be added. The final count of 3 shows that nothing beyond the described components is
// listed.
TEST(ItemIdentity, ComponentsReadTheirFieldsFromTemplates) {
    engine::Scene scene("t", 0);
    const json desc = {{"name", "Box"},
                       {"components", json::array({json{{"type", "FurnitureItemInfo"},
                                                        {"_cartItemType", 3},
                                                        {"_ContainedItem", "OvenTomato"}},
                                                   json{{"type", "IngredientObject"}, {"Type", "Oregano"}},
                                                   json{{"type", "SideOrderInformation"}}})}};
    scene.BeginBuild();
    engine::GameObject* g = engine::BuildObject(scene, desc, nullptr);
    scene.EndBuild(g);
    ASSERT_NE(g, nullptr);
    auto* box = g->GetComponent<FurnitureItemInfo>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_cartItemType, ItemType::SideOrder);
    EXPECT_EQ(box->_ContainedItem, FurnitureType::OvenTomato);
    ASSERT_NE(g->GetComponent<IngredientObject>(), nullptr);
    EXPECT_EQ(g->GetComponent<IngredientObject>()->Type, IngredientTypes::Oregano);
    EXPECT_EQ(g->components().size(), 3u);
}
