/*
 * Checks that saved records become live shop pieces and that the two stay linked by index. The
 * tests that need a save write it before the gameplay scene loads, then compare live objects with
 * the record singletons, and in one case with the file on disk. They cover restoring, appending
 * and moving furniture, table and rack lookups, and the oven query that depends on live ovens. The
 * saved entries differ in their values, so a shifted or shared index shows up as a wrong number.
 */
#include "Engine/Core/Template.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "WorldFixture.h"
#include <nlohmann/json.hpp>

namespace {

// A shop after the tutorial: two racks, two fridges, three ovens (the middle one of an unknown kind),
// two dining sets and three loose pizzas of which one was already put on a rack.
void WriteFixtureSave(const std::function<void(const std::string&, const std::string&)>& write) {
    write("EconomyData", R"({"isTutorial":false,"cash":250.5})");
    write("HeatedRacksData", R"({"HeatedRacks":[
        {"Position":{"x":4.23,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},"Racks":[]},
        {"Position":{"x":2.0,"y":0,"z":-5.6},"Rotation":{"x":0,"y":90,"z":0},"Racks":[]}]})");
    write("RefrigeratorsData", R"({"Refrigerators":[
        {"Position":{"x":-3,"y":0,"z":1},"Rotation":{"x":0,"y":0,"z":0},"Portions":[]},
        {"Position":{"x":-3,"y":0,"z":3},"Rotation":{"x":0,"y":0,"z":0},"Portions":[]}]})");
    // The kinds are 0, 99 and 15, and capacities 4, 6 and 8 tell the entries apart. The middle
    // entry also leaves out its speed, pizza count and level.
    write("BakingOvensData", R"({"BakingOvens":[
        {"OvenType":0,"Position":{"x":-1,"y":0,"z":-5},"Rotation":{"x":0,"y":180,"z":0},"Capacity":4,
         "SpeedMultiplier":20,"AvailablePizzas":2,"CurrentLevel":1},
        {"OvenType":99,"Position":{"x":-2,"y":0,"z":-5},"Rotation":{"x":0,"y":180,"z":0},"Capacity":6},
        {"OvenType":15,"Position":{"x":-3,"y":0,"z":-5},"Rotation":{"x":0,"y":180,"z":0},"Capacity":8,
         "SpeedMultiplier":12,"AvailablePizzas":3,"CurrentLevel":2}]})");
    write("DiningTablesData", R"({"Tables":[
        {"Position":{"x":3,"y":0,"z":2},"Rotation":{"x":0,"y":0,"z":0},"ChairsWithLeftover":[true,false],"NumberOfCash":2},
        {"Position":{"x":3,"y":0,"z":4},"Rotation":{"x":0,"y":0,"z":0},"ChairsWithLeftover":[false,false],"NumberOfCash":0}]})");
    // Types 1, 2 and 3 sit at x = 1, 2 and 3, so a pizza can be traced back to its saved entry
    // after the placed one is removed.
    write("BakedPizzaData", R"({"Pizzas":[
        {"Type":1,"isPlaced":false,"TransformValue":{"pos":{"x":1,"y":0.1,"z":1},"rot":{"x":0,"y":0,"z":0,"w":1}}},
        {"Type":2,"isPlaced":true,"TransformValue":{"pos":{"x":2,"y":0.1,"z":1},"rot":{"x":0,"y":0,"z":0,"w":1}}},
        {"Type":3,"isPlaced":false,"TransformValue":{"pos":{"x":3,"y":0.1,"z":1},"rot":{"x":0,"y":0,"z":0,"w":1}}}]})");
}

// One distance covers all three axes, so a single small tolerance absorbs float rounding.
float RestoreDist(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(a - b);
}

} // namespace

TEST_F(WorldTest, RestoreGivesEveryPieceItsOwnEntryAndIndex) {
    WriteFixtureSave([this](const std::string& r, const std::string& text) { WriteText(r, text); });
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    EnvInitializer* env = EnvInitializer::Instance();
    // Stops here if the restore has not finished, since everything below reads the lists it fills.
    ASSERT_TRUE(env && env->restored());

    ASSERT_EQ(env->HeatedRacks.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        HeatedRack* rack = env->HeatedRacks[static_cast<size_t>(i)].get();
        ASSERT_TRUE(rack);
        EXPECT_EQ(rack->FurnitureIndex(), i);
        EXPECT_LT(RestoreDist(rack->transform()->position(),
                              HeatedRacksData::Instance().HeatedRacks[static_cast<size_t>(i)].Position),
                  1e-4f);
    }
    // The first rack was saved with 180 degrees, so 90 here shows that the second rack got its own
    // rotation.
    EXPECT_NEAR(env->HeatedRacks[1]->transform()->eulerAngles().y, 90.f, 1e-3f);

    ASSERT_EQ(env->Refrigerators.size(), 2u);
    EXPECT_EQ(env->Refrigerators[1]->FurnitureIndex(), 1);
    // The saved economy text holds only the tutorial flag and the cash, so this flag has to be set
    // while loading. The pepperoni flag below works the same way.
    EXPECT_TRUE(EconomyData::Instance().IsFridgeOrdered);

    // The unknown oven keeps its slot: the pepperoni oven after it is still entry 2.
    ASSERT_EQ(env->Ovens.size(), 3u);
    ASSERT_TRUE(env->Ovens[0]);
    EXPECT_FALSE(env->Ovens[1]);
    BakingOven* pepperoni = env->Ovens[2].get();
    ASSERT_TRUE(pepperoni);
    EXPECT_EQ(pepperoni->FurnitureIndex(), 2);
    // Capacity 8 and level 2 belong to the third entry; the first would give 4 and 1.
    EXPECT_EQ(pepperoni->bakingOvenCapacity, 8);
    EXPECT_EQ(pepperoni->CurrentLevel, 2);
    EXPECT_EQ(pepperoni->bakePizzas()->ToBakePizzaType, PizzaTypes::Pepperoni);
    EXPECT_TRUE(EconomyData::Instance().IsPepproniOrdered);
    // A saved oven of kind 0 comes back as the cheese oven.
    EXPECT_EQ(BakingOvensData::Instance().BakingOvens[0].OvenType, FurnitureType::OvenCheese);
    EXPECT_EQ(env->Ovens[0]->bakePizzas()->ToBakePizzaType, PizzaTypes::CheesePizza);
    // The unknown kind stays in the record as 99, even though no live oven stands for it.
    EXPECT_EQ(static_cast<int>(BakingOvensData::Instance().BakingOvens[1].OvenType), 99);

    PizzaShopManager* shop = PizzaShopManager::Instance();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->DiningTables.size(), 2u);
    EXPECT_EQ(shop->DiningTables[0]->FurnitureIndex, 0);
    EXPECT_EQ(shop->DiningTables[1]->FurnitureIndex, 1);
    // The tip notes come from the saved NumberOfCash, which is 2 for this table and 0 for the
    // other.
    EXPECT_EQ(shop->DiningTables[0]->tipNotes, 2);
    EXPECT_EQ(shop->PizzaRacks.size(), 4u);

    // Loose pizzas: the one already placed is dropped, the others take their compacted index.
    // (Pizzas waiting in an oven's slots are the oven's, not loose.)
    auto loose = engine::SceneManager::activeScene()->FindObjectsOfType<PizzaInformation>();
    std::erase_if(loose, [](const PizzaInformation* p) { return p->isPlaced; });
    ASSERT_EQ(loose.size(), 2u);
    // Sorting by index keeps the checks below independent of the order in which the scene returns
    // its objects.
    std::sort(loose.begin(), loose.end(), [](auto* a, auto* b) { return a->dataIndex < b->dataIndex; });
    EXPECT_EQ(loose[0]->dataIndex, 0);
    EXPECT_EQ(loose[0]->selectedPizzaType, PizzaTypes::CheesePizza);
    // This pizza was saved as entry 2. With entry 1 dropped it moves down to index 1 but keeps its
    // type and its position at x = 3.
    EXPECT_EQ(loose[1]->dataIndex, 1);
    EXPECT_EQ(loose[1]->selectedPizzaType, PizzaTypes::NewYorkPizza);
    EXPECT_LT(RestoreDist(loose[1]->transform()->position(), {3, 0.1f, 1}), 1e-4f);
    // The record is compacted too, from three entries to two, so the live indices still point at
    // the right entries.
    EXPECT_EQ(BakedPizzaData::Instance().Pizzas.size(), 2u);
}

TEST_F(WorldTest, NewFurnitureAppendsAfterTheRestoredEntries) {
    WriteFixtureSave([this](const std::string& r, const std::string& text) { WriteText(r, text); });
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    GameDataManager* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);

    // Builds a piece from its template and saves its position through IMoveable, which is what
    // gives a new piece its record entry. The template must carry a component with that interface,
    // because the result is used without a check.
    auto place = [&](FurnitureType kind, engine::Vector3 pos) {
        engine::GameObject* g =
            engine::Instantiate(gdm->GetFurnitureInfo(kind)->Template(), pos, engine::Quaternion(1, 0, 0, 0));
        engine::Component* c = nullptr;
        for (auto& comp : g->components())
            if (dynamic_cast<IMoveable*>(comp.get())) c = comp.get();
        dynamic_cast<IMoveable*>(c)->SavePosition(g->transform());
        return g;
    };
    engine::GameObject* rack = place(FurnitureType::HeatedRack, {0, 0, -2});
    // Restored racks hold 0 and 1, so the new one takes 2.
    EXPECT_EQ(rack->GetComponent<HeatedRack>()->FurnitureIndex(), 2);
    ASSERT_EQ(HeatedRacksData::Instance().HeatedRacks.size(), 3u);
    EXPECT_LT(RestoreDist(HeatedRacksData::Instance().HeatedRacks[2].Position, {0, 0, -2}), 1e-4f);

    // A new oven must not take the unknown oven's entry 1.
    engine::GameObject* oven = place(FurnitureType::OvenTomato, {-4, 0, -5});
    // Three saved entries, counting the unknown one, make 3 the next index. Counting only live
    // ovens would give 2 and overwrite the pepperoni entry.
    EXPECT_EQ(oven->GetComponent<BakingOven>()->FurnitureIndex(), 3);
    ASSERT_EQ(BakingOvensData::Instance().BakingOvens.size(), 4u);
    EXPECT_EQ(static_cast<int>(BakingOvensData::Instance().BakingOvens[1].OvenType), 99);
    EXPECT_EQ(BakingOvensData::Instance().BakingOvens[3].OvenType, FurnitureType::OvenTomato);

    // Moving a restored rack rewrites its own entry only.
    engine::GameObject* first = EnvInitializer::Instance()->HeatedRacks[0]->gameObject();
    first->transform()->setPosition({5, 0, -1});
    // The rack already has index 0, so saving again updates that entry instead of adding one.
    first->GetComponent<HeatedRack>()->SavePosition(first->transform());
    EXPECT_LT(RestoreDist(HeatedRacksData::Instance().HeatedRacks[0].Position, {5, 0, -1}), 1e-4f);
    EXPECT_LT(RestoreDist(HeatedRacksData::Instance().HeatedRacks[1].Position, {2, 0, -5.6f}), 1e-4f);

    // What is on disk matches: three racks.
    FlushSaves();
    auto disk = nlohmann::json::parse(FileText("HeatedRacksData"));
    EXPECT_EQ(disk["HeatedRacks"].size(), 3u);
}

TEST_F(WorldTest, RegistryQueries) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    PizzaShopManager* shop = PizzaShopManager::Instance();
    ASSERT_TRUE(shop);
    // A non-null start value proves that the failed lookup itself clears the pointer when there
    // are no tables.
    DiningTable* table = reinterpret_cast<DiningTable*>(1);
    EXPECT_FALSE(shop->TryGetDinningTable(table));
    EXPECT_EQ(table, nullptr);

    GameDataManager* gdm = GameDataManager::instance();
    auto makeTable = [&](engine::Vector3 p) {
        engine::GameObject* g = engine::Instantiate(
            gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(), p, engine::Quaternion(1, 0, 0, 0));
        auto* t = g->GetComponent<DiningTable>();
        t->SavePosition(g->transform());
        return t;
    };
    DiningTable* a = makeTable({0, 0, 0});
    DiningTable* b = makeTable({2, 0, 0});
    for (auto& c : a->Chairs)
        c->isOccupied = true;
    // Every chair at the first table is taken, which leaves the second as the only answer.
    EXPECT_TRUE(shop->TryGetDinningTable(table));
    EXPECT_EQ(table, b);
    // One chair with trash and one occupied leave no usable seat at the second table. The lookup
    // now fails, yet the pointer still names one of the tables, unlike the empty case above.
    b->Chairs[0]->hasTrash = true;
    b->Chairs[1]->isOccupied = true;
    EXPECT_FALSE(shop->TryGetDinningTable(table));
    EXPECT_TRUE(table == a || table == b);

    // The default rack holds nothing: no storage to shop from, but entries the caller had still count.
    std::vector<Storage_Shelfs*> racks;
    EXPECT_FALSE(shop->TryGetPizzaRacks(racks));
    ASSERT_FALSE(shop->PizzaRacks.empty());
    Storage_Shelfs* shelfs = shop->PizzaRacks[0].get();
    // A single object on one shelf is enough for this rack to be returned.
    shelfs->Racks[1].Objects.emplace_back(engine::SceneManager::activeScene()->CreateGameObject("pizza"));
    EXPECT_TRUE(shop->TryGetPizzaRacks(racks));
    EXPECT_EQ(racks.size(), 1u);
}

TEST_F(WorldTest, OvenRecordReportsPizzasWaitingInTheLiveOvens) {
    WriteFixtureSave([this](const std::string& r, const std::string& text) { WriteText(r, text); });
    // The save already lists 2 and 3 waiting pizzas, but without live ovens the answer is still
    // false.
    EXPECT_FALSE(BakingOvensData::Instance().IsPizzaAvaialbleOnOven()) << "no shop loaded";
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    EXPECT_TRUE(BakingOvensData::Instance().IsPizzaAvaialbleOnOven());
    // The live counts decide, not the saved ones.
    for (auto& oven : EnvInitializer::Instance()->Ovens)
        if (oven && oven->bakePizzas()) oven->bakePizzas()->AvailablePizzas = 0;
    // The saved count stays positive after the live ones are zeroed, so the false result below can
    // only come from the live ovens.
    EXPECT_GT(BakingOvensData::Instance().BakingOvens[0].AvailablePizzas, 0);
    EXPECT_FALSE(BakingOvensData::Instance().IsPizzaAvaialbleOnOven());
}
