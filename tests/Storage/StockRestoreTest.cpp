/*
 * Writes save files for heated racks and fridges, loads the real gameplay scene and compares the
 * pieces standing on the shelves with the saved entries. The JSON helpers build the records, which
 * have to be on disk before Load runs, because the restore happens during loading. From then on
 * the tests reach the furniture through the environment object and the saved counts through the
 * record singletons. They cover where pieces lie, which entry belongs to which piece of furniture,
 * counts too large for the layout, and an entry whose furniture is absent.
 */
#include "../World/WorldFixture.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/SideOrderObject.h"
#include "Game/Storage/Storage_Shelfs.h"
#include <nlohmann/json.hpp>

namespace {

// Portions in record order Top, Middle, Bottom, Feet.
std::string RackJson(const char* pos, const std::string& racks) {
    // The position arrives as ready JSON, and the portions as a comma-separated list whose order
    // decides the shelf: the second element is index 1, the middle one.
    return std::string(R"({"Position":)") + pos + R"(,"Rotation":{"x":0,"y":180,"z":0},"Racks":[)" + racks +
           "]}";
}
// The pizza and side-order builders fill different type fields. The same number 2 therefore means
// pepperoni here and cola in a side-order record.
std::string Pizzas(int type, int count) {
    return R"({"ItemType":2,"Type":)" + std::to_string(type) + R"(,"sideOrderType":0,"ItemCount":)" +
           std::to_string(count) + "}";
}
std::string Sides(int type, int count) {
    return R"({"ItemType":3,"Type":0,"sideOrderType":)" + std::to_string(type) + R"(,"ItemCount":)" +
           std::to_string(count) + "}";
}
// A portion with count 0 restores no pieces but still takes its place in the list, which keeps the
// portions after it at their index.
const std::string kEmptyRack = Sides(0, 0);
std::string FridgeJson(const char* pos, const std::string& portions) {
    return std::string(R"({"Position":)") + pos + R"(,"Rotation":{"x":0,"y":180,"z":0},"Portions":[)" +
           portions + "]}";
}
// Fridge portions hold side orders alone, so their records have no ItemType to tell pizzas apart.
std::string Cold(int type, int count) {
    return R"({"sideOrderType":)" + std::to_string(type) + R"(,"ItemCount":)" + std::to_string(count) + "}";
}
const std::string kEmptyCold = Cold(0, 0);

float Dist(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(a - b);
}

} // namespace

class StockRestoreTest : public WorldTest {
protected:
    // Call it after the files are written. It also checks that the restore has finished, since the
    // tests read the shelves straight afterwards without running frames.
    void Load() {
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
        env = EnvInitializer::Instance();
        ASSERT_TRUE(env && env->restored());
    }
    // An index past the end throws through at(), while a slot without furniture gives null, so a
    // test can tell a missing slot from an empty one.
    MovableStorage_Customers* Rack(size_t i) {
        return env->HeatedRacks.at(i) ? env->HeatedRacks[i]->storage() : nullptr;
    }
    MovableStorage_Customers* FridgeAt(size_t i) {
        return env->Refrigerators.at(i) ? env->Refrigerators[i]->storage() : nullptr;
    }
    // Side-order kinds of a portion's pieces, in placing order (None for anything else).
    static std::vector<SideOrderTypes> Kinds(const StorageRacks& r) {
        // Keeps one element per object, even for a null one, so the length of the result is also
        // the piece count. Two pizzas come out as two None values.
        std::vector<SideOrderTypes> out;
        for (auto& o : r.Objects) {
            auto* s = o ? o->GetComponent<SideOrderObject>() : nullptr;
            out.push_back(s ? s->Type : SideOrderTypes::None);
        }
        return out;
    }
    EnvInitializer* env = nullptr;
};

// Five pizzas go to the middle portion and three colas to the feet; the other two stay empty. Both
// groups have more points than pieces, which shows that filling starts at the first point and
// follows the point order.
TEST_F(StockRestoreTest, RackPizzasAndSideOrdersLieOnTheFirstPointsOfTheirGroups) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("HeatedRacksData",
              R"({"HeatedRacks":[)" +
                  RackJson(R"({"x":4.23,"y":0,"z":-5.6})",
                           kEmptyRack + "," + Pizzas(2, 5) + "," + kEmptyRack + "," + Sides(2, 3)) +
                  "]}");
    Load();
    MovableStorage_Customers* rack = Rack(0);
    ASSERT_TRUE(rack);
    Storage_Shelfs* shelfs = rack->shelfs();
    ASSERT_TRUE(shelfs);

    ItemPlacement* middle = rack->Portion(1);
    ItemPlacement* feet = rack->Portion(3);
    ASSERT_TRUE(middle && feet);
    // The point group is chosen by pack size. The pizza layout has eight points, so piece k of the
    // five has to lie on point k and the last three stay free.
    const auto pizzaPoints = middle->GetPointsForPizza(StorageLimit::Eight);
    ASSERT_EQ(pizzaPoints.size(), 8u);
    const auto& pizzas = shelfs->Racks[1].Objects;
    ASSERT_EQ(pizzas.size(), 5u);
    const int defaultLayer = engine::LayerMask::NameToLayer("Default");
    for (size_t k = 0; k < pizzas.size(); ++k) {
        engine::GameObject* p = pizzas[k].get();
        ASSERT_TRUE(p);
        EXPECT_LT(Dist(p->transform()->position(), pizzaPoints[k]->position()), 1e-4f) << k;
        EXPECT_EQ(p->transform()->parent(), middle->transform());
        EXPECT_EQ(p->layer(), defaultLayer);
        ASSERT_TRUE(p->GetComponent<PizzaInformation>());
        EXPECT_EQ(p->GetComponent<PizzaInformation>()->Type, PizzaTypes::Pepperoni);
        ASSERT_TRUE(p->GetComponent<engine::Rigidbody>());
        // A kinematic body is not moved by gravity or contacts, so the piece stays on its point.
        // With the collider off it doesn't push its neighbours either.
        EXPECT_TRUE(p->GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
    }

    // Cola comes in packs of 12: its pieces use the feet level's group of 12.
    const auto colaPoints = feet->GetPointsForItem(StorageLimit::Twelve);
    ASSERT_EQ(colaPoints.size(), 12u);
    const auto& colas = shelfs->Racks[3].Objects;
    // Checked with ASSERT because the loop below reads a point for each piece; a wrong count or
    // kind would make those comparisons meaningless.
    ASSERT_EQ(Kinds(shelfs->Racks[3]), std::vector<SideOrderTypes>(3, SideOrderTypes::Cola));
    for (size_t k = 0; k < colas.size(); ++k) {
        EXPECT_LT(Dist(colas[k]->transform()->position(), colaPoints[k]->position()), 1e-4f) << k;
        EXPECT_EQ(colas[k]->transform()->parent(), feet->transform());
    }
    // The placement keeps its own list of side orders besides the shelf's objects, and the restore
    // has to fill both.
    EXPECT_EQ(feet->SideOrders.size(), 3u);

    // Price plates follow the stock: shown on the two filled portions, hidden on the empty top
    // one.
    EXPECT_TRUE(middle->pricePlateShown());
    EXPECT_TRUE(feet->pricePlateShown());
    EXPECT_FALSE(rack->Portion(0)->pricePlateShown());
    EXPECT_TRUE(shelfs->Racks[0].Objects.empty());
    EXPECT_TRUE(shelfs->Racks[2].Objects.empty());
    // The restored rack offers itself to customers.
    std::vector<Storage_Shelfs*> open;
    EXPECT_TRUE(PizzaShopManager::Instance()->TryGetPizzaRacks(open));
}

// The first rack is left completely empty on purpose. If entries were mixed up or shifted by one,
// its shelves would show the second rack's fries or pizzas.
TEST_F(StockRestoreTest, EachFridgeAndRackShowsExactlyItsOwnEntry) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("HeatedRacksData",
              R"({"HeatedRacks":[)" +
                  RackJson(R"({"x":4.23,"y":0,"z":-5.6})",
                           kEmptyRack + "," + kEmptyRack + "," + kEmptyRack + "," + kEmptyRack) +
                  "," +
                  RackJson(R"({"x":2,"y":0,"z":-5.6})",
                           Sides(5, 6) + "," + kEmptyRack + "," + Pizzas(1, 2) + "," + kEmptyRack) +
                  "]}");
    WriteText("RefrigeratorsData",
              R"({"Refrigerators":[)" +
                  FridgeJson(R"({"x":-3,"y":0,"z":1})",
                             kEmptyCold + "," + kEmptyCold + "," + Cold(1, 4) + "," + kEmptyCold) +
                  "," +
                  FridgeJson(R"({"x":-3,"y":0,"z":3})",
                             Cold(23, 2) + "," + kEmptyCold + "," + kEmptyCold + "," + Cold(2, 12)) +
                  "]}");
    Load();
    ASSERT_EQ(env->HeatedRacks.size(), 2u);
    ASSERT_EQ(env->Refrigerators.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(Rack(i) && FridgeAt(i));
        // Racks and fridges are numbered separately, both from 0, and the number is the position
        // of the entry in its save list. The storage and its shelves each hold a copy of that
        // index, and the two must agree.
        EXPECT_EQ(Rack(i)->FurnitureIndex(), static_cast<int>(i));
        EXPECT_EQ(Rack(i)->shelfs()->FurnitureIndex, static_cast<int>(i));
        EXPECT_EQ(FridgeAt(i)->FurnitureIndex(), static_cast<int>(i));
        EXPECT_EQ(FridgeAt(i)->shelfs()->FurnitureIndex, static_cast<int>(i));
    }
    using S = SideOrderTypes;
    struct Expect {
        MovableStorage_Customers* storage;
        std::array<std::vector<S>, 4> portions;
    };
    // The first portion is spelled out as a vector where the list is not empty: a bare {} there
    // would be taken as the whole inner array of std::array and the rest would not compile. Pizzas
    // appear as None, so their kind is checked separately below.
    const std::vector<Expect> table = {
        {Rack(0), {}},
        {Rack(1), {std::vector<S>(6, S::Fries), {}, std::vector<S>(2, S::None), {}}},
        {FridgeAt(0), {std::vector<S>{}, {}, std::vector<S>(4, S::Water), {}}},
        {FridgeAt(1), {std::vector<S>(2, S::IceCream), {}, {}, std::vector<S>(12, S::Cola)}},
    };
    for (size_t t = 0; t < table.size(); ++t)
        for (size_t p = 0; p < 4; ++p)
            EXPECT_EQ(Kinds(table[t].storage->shelfs()->Racks[p]), table[t].portions[p]) << t << "/" << p;
    // The two pizzas on the second rack are cheese pizzas.
    for (auto& o : Rack(1)->shelfs()->Racks[2].Objects)
        EXPECT_EQ(o->GetComponent<PizzaInformation>()->Type, PizzaTypes::CheesePizza);
    // Two racks and two fridges make four: fridges are registered in the same list, and so is the
    // rack without stock.
    EXPECT_EQ(PizzaShopManager::Instance()->PizzaRacks.size(), 4u);
}

// The saved count is cut to the number of points for that kind: 12 pizzas become 8, and 11 ice
// creams become 4. The record has to be lowered too, or it would go on counting pieces that don't
// exist on the shelf.
TEST_F(StockRestoreTest, SavedCountsBeyondTheLayoutAreLoweredNotOverrun) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    // Twelve pizzas for a layout of eight; eleven ice creams (packs of four) in a fridge portion.
    WriteText("HeatedRacksData",
              R"({"HeatedRacks":[)" +
                  RackJson(R"({"x":4.23,"y":0,"z":-5.6})",
                           Pizzas(2, 12) + "," + kEmptyRack + "," + kEmptyRack + "," + kEmptyRack) +
                  "]}");
    WriteText("RefrigeratorsData",
              R"({"Refrigerators":[)" +
                  FridgeJson(R"({"x":-3,"y":0,"z":1})",
                             kEmptyCold + "," + Cold(23, 11) + "," + kEmptyCold + "," + kEmptyCold) +
                  "]}");
    Load();
    EXPECT_EQ(Rack(0)->shelfs()->Racks[0].Objects.size(), 8u);
    EXPECT_EQ(HeatedRacksData::Instance().HeatedRacks[0].Racks[0].ItemCount, 8);
    EXPECT_EQ(FridgeAt(0)->shelfs()->Racks[1].Objects.size(), 4u);
    EXPECT_EQ(RefrigeratorsData::Instance().Refrigerators[0].Portions[1].ItemCount, 4);
    // What is on disk agrees with what is shown.
    FlushSaves();
    // Read back from the file, since a correction made in memory alone would return with the old
    // count at the next load.
    auto racks = nlohmann::json::parse(FileText("HeatedRacksData"));
    EXPECT_EQ(racks["HeatedRacks"][0]["Racks"][0]["ItemCount"], 8);
    auto fridges = nlohmann::json::parse(FileText("RefrigeratorsData"));
    EXPECT_EQ(fridges["Refrigerators"][0]["Portions"][1]["ItemCount"], 4);
}

// A new fridge must take the index after the last saved entry, not the first one without a fridge.
// Here entry 1 has no fridge, and the new one has to become entry 2.
TEST_F(StockRestoreTest, AFridgeThatFailedToRestoreKeepsItsEntryFromANewFridge) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("RefrigeratorsData",
              R"({"Refrigerators":[)" +
                  FridgeJson(R"({"x":-3,"y":0,"z":1})",
                             Cold(2, 5) + "," + kEmptyCold + "," + kEmptyCold + "," + kEmptyCold) +
                  "]}");
    Load();
    // A second saved fridge whose piece could not be built: the restore leaves its slot empty.
    auto& saved = RefrigeratorsData::Instance().Refrigerators;
    // The failed restore is imitated after loading: an entry is added to the live records and a
    // null slot to the environment list, so both have length 2 and still match by index.
    saved.emplace_back(engine::Vector3{-3, 0, 3}, engine::Vector3{0.f}, 4);
    saved[1].Portions[2].sideOrderType = SideOrderTypes::Water;
    saved[1].Portions[2].ItemCount = 7;
    env->Refrigerators.emplace_back(nullptr);

    GameDataManager* gdm = GameDataManager::instance();
    engine::GameObject* g = engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::Fridge)->Template(),
                                                {1, 0, 2}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(g);
    auto* storage = g->GetComponent<MovableStorage_Customers>();
    // The index and the record are checked after the fridge is set down, as that is the step which
    // gives it a place in the shop.
    storage->SetDown({1, 0, 2}, {0, 90, 0});
    Fridge* fresh = g->GetComponent<Fridge>();
    EXPECT_EQ(fresh->FurnitureIndex(), 2);
    ASSERT_EQ(saved.size(), 3u);
    // Had the new fridge taken over index 1, the seven waters or the saved position would have
    // been replaced by its own.
    EXPECT_EQ(saved[1].Portions[2].ItemCount, 7);
    EXPECT_EQ(saved[1].Position, (engine::Vector3{-3, 0, 3}));
    EXPECT_LT(Dist(saved[2].Position, {1, 0, 2}), 1e-4f);
    // The new shelves start empty, so the waters waiting in entry 1 have not been shown on the
    // wrong fridge.
    for (auto& r : storage->shelfs()->Racks)
        EXPECT_TRUE(r.Objects.empty());
    EXPECT_EQ(FridgeAt(0)->shelfs()->Racks[0].Objects.size(), 5u);
}
