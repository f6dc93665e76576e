/*
 * Pins down the exact text of freshly written records, when saving is allowed, and that data comes
 * back from disk unchanged. The first access to a record either loads its file or writes the
 * defaults, and that write happens even during the tutorial. Save() is different: it refuses while
 * the economy record says the tutorial is running, and once it accepts, the file is sure to be
 * current only after FlushSaves(). The last test leaves files aside and checks how entries take
 * their position and rotation from a scene object.
 */
#include "Engine/Core/Scene.h"
#include "Game/DataSaving/Records.h"
#include "RecordFixture.h"

namespace {

// Compared byte for byte, so key order, the lack of spaces and the number format all count: a
// floating-point value is written 100.0, an integer 100. Adding, renaming or moving a key in the
// record means changing this text as well.
constexpr const char* kDefaultEconomy =
    R"({"isShopOpen":false,"cash":100.0,"energy":100,"isOvenBoostActivated":false,)"
    R"("ovenBoostTotalDuration":120.0,"isCashierHired":false,"isCleanerHired":false,)"
    R"("hireCashierTotalDuration":720.0,"hireCleanerTotalDuration":720.0,"hireCashierCurrentDuration":0.0,)"
    R"("hireCleanerCurrentDuration":0.0,"CurrentStoreLevel":1,"CurrentGrowth":1,"CurrentLicense":1,)"
    R"("CurrentDay":1,"BakedPizzaCount":0,"CustomersServedCount":0,"CurrentDayProgress":0.0,"dayIncome":0.0,)"
    R"("daySupplyCosts":0.0,"dayOtherCosts":0.0,"dayTips":0.0,"dayTotalProfit":0.0,"dayBalance":0.0,)"
    R"("isTutorial":true,)"
    R"("showEndDayHint":true,"ShowOvenBoostHint":true,"ShowFastDeliveryHint":true,)"
    R"("stopReplacingStorages":true,"cashierIsLocked":true,"cleanerIsLocked":true,"IsChairAvailable":false,)"
    R"("IsChairOrdered":false,"IsPepproniAvailable":false,"IsPepproniOrdered":false,)"
    R"("IsFridgeAvailable":false,"IsFridgeOrdered":false,"NewLicense":{"Available":false,"ShowMask":true},)"
    R"("NewGrowth":{"Available":false,"ShowMask":true},"Pizzas":[],"SideOrders":[],"CurrentLanguage":0,)"
    R"("Music":true,"Audio":true,"Haptics":true,"resolution":2,"FPS":90,"Shadow":false,"sensitivity":3.6})";

// One empty slot, repeated four times in the default rack below.
constexpr const char* kEmptyPortion = R"({"ItemType":0,"Type":0,"sideOrderType":0,"ItemCount":0})";

// The first piece is made a std::string because two C strings can't be joined with +. Reading
// kEmptyPortion here is fine at start-up, as it is a constant fixed at compile time.
const std::string kDefaultRacks = std::string(R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0.0,"z":-5.6},)") +
                                  R"("Rotation":{"x":0.0,"y":180.0,"z":0.0},"Racks":[)" + kEmptyPortion +
                                  "," + kEmptyPortion + "," + kEmptyPortion + "," + kEmptyPortion + "]}]}";

// A new game starts with nothing on order but with one box already in place, so AvailableBoxes is
// not empty. Tests that add a box find theirs at index 1.
constexpr const char* kDefaultDeliverable =
    R"({"DeliverableItems":[],"AvailableBoxes":[{"Position":{"x":1.6,"y":0.0,"z":8.44},)"
    R"("Rotation":{"x":0.0,"y":90.0,"z":0.0},"CartType":1,"IngredientType":0,"SideOrderType":0,)"
    R"("FurnitureType":14,"AccessType":0,"ItemsCount":1,"isTrashed":false}]})";

// One shelf with three empty stacks, and no ovens yet.
constexpr const char* kDefaultOvens =
    R"({"RemainingBakeTime":0.0,"BakingOvens":[],"HeatedShelfs":[{"Position":{"x":-1.9,"y":0.0,"z":-5.6},)"
    R"("Rotation":{"x":0.0,"y":180.0,"z":0.0},"PizzaStacksNew":[{"Type":0,"PizzaCount":0},)"
    R"({"Type":0,"PizzaCount":0},{"Type":0,"PizzaCount":0}]}]})";

void TouchAll() {
    Records::LoadAll();
}

} // namespace

TEST_F(RecordTest, FirstStartWritesEveryRecordWithDefaultsInKeyOrder) {
    // Makes sure the files compared below were made by this test's loading and not left by
    // something before it.
    EXPECT_FALSE(engine::fs::Exists(PathOf("HeatedRacksData")));
    TouchAll();
    // Read without a flush: defaults are on disk by the time loading returns, unlike the result of
    // Save().
    EXPECT_EQ(FileText("EconomyData"), kDefaultEconomy);
    EXPECT_EQ(FileText("HeatedRacksData"), kDefaultRacks);
    EXPECT_EQ(FileText("DeliverableData"), kDefaultDeliverable);
    EXPECT_EQ(FileText("BakingOvensData"), kDefaultOvens);
    EXPECT_EQ(FileText("BakedPizzaData"), R"({"Pizzas":[]})");
    EXPECT_EQ(FileText("DiningTablesData"), R"({"Tables":[]})");
    EXPECT_EQ(FileText("RefrigeratorsData"), R"({"Refrigerators":[]})");
    // A record's file is named after the record, with .json added, in the directory the test runs
    // in.
    EXPECT_EQ(HeatedRacksData::DataPath(), dir + "/HeatedRacksData.json");
}

TEST_F(RecordTest, LoadingReadsTheFileInsteadOfWritingDefaults) {
    WriteText("EconomyData", R"({"cash":250.5,"isTutorial":false,"CurrentDay":7})");
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 250.5);
    EXPECT_EQ(EconomyData::Instance().CurrentDay, 7);
    EXPECT_EQ(EconomyData::Instance().energy, 100); // absent key keeps its default
    // The keys missing from the file are filled in only in memory. Loading must leave the file as
    // it was, and a later Save() is what adds them.
    EXPECT_EQ(FileText("EconomyData"), R"({"cash":250.5,"isTutorial":false,"CurrentDay":7})");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Loaded Data from " + PathOf("EconomyData")), logs.end());
}

// A refused Save() returns false and leaves the file alone, but the changes stay in memory and go
// out with the first save after the tutorial.
TEST_F(RecordTest, NoRecordIsSavedDuringTheTutorial) {
    TouchAll();
    // Loading has just written the defaults, so these are the texts that a refused save must leave
    // in place.
    const std::string economy = FileText("EconomyData");
    const std::string racks = FileText("HeatedRacksData");
    EconomyData::Instance().cash = 5;
    HeatedRacksData::Instance().HeatedRacks[0].Racks[0].ItemCount = 3;
    EXPECT_FALSE(EconomyData::Save());
    EXPECT_FALSE(HeatedRacksData::Save());
    EXPECT_EQ(FileText("EconomyData"), economy);
    EXPECT_EQ(FileText("HeatedRacksData"), racks);

    EndTutorial();
    EXPECT_TRUE(HeatedRacksData::Save());
    EXPECT_TRUE(EconomyData::Save());
    FlushSaves();
    // Differs from the earlier text because of the ItemCount of 3 set before the tutorial ended;
    // nothing was set again since.
    EXPECT_NE(FileText("HeatedRacksData"), racks);
    EXPECT_NE(FileText("EconomyData").find(R"("cash":5.0)"), std::string::npos);
}

// The tutorial flag lives in the economy record, which the test itself never touches. Saving
// another record has to fetch it first to know whether saving is allowed.
TEST_F(RecordTest, SaveOfAnotherRecordLoadsEconomyFirstAndHonoursItsTutorialFlag) {
    WriteText("EconomyData", R"({"isTutorial":true})");
    // Instance() finds no file and writes an empty list before the entry is added, so the new
    // table exists only in memory.
    DiningTablesData::Instance().Tables.emplace_back();
    EXPECT_FALSE(DiningTablesData::Save());
    EXPECT_EQ(FileText("DiningTablesData"), R"({"Tables":[]})");
}

// Lets the set of keys change between releases: a missing key takes its default, and an unknown
// one such as someRemovedKey is skipped without harming its neighbours.
TEST_F(RecordTest, OlderFileWithoutNewerKeysKeepsTheirDefaults) {
    WriteText("EconomyData", R"({"cash":12.0,"FPS":60,"Shadow":true,"someRemovedKey":[1,2,3]})");
    const EconomyData& e = EconomyData::Instance();
    EXPECT_FLOAT_EQ(e.sensitivity, 3.6f);
    EXPECT_EQ(e.FPS, 60);
    EXPECT_TRUE(e.Shadow);
    EXPECT_TRUE(e.NewGrowth.ShowMask);
}

TEST_F(RecordTest, PopulatedRecordsSurviveARoundTrip) {
    // Without this each Save() below would return false.
    EndTutorial();
    {
        EconomyData& e = EconomyData::Instance();
        e.cash = 1234567.89;
        e.energy = 42;
        e.CurrentLanguage = Language::ja;
        e.resolution = GameResolution::Mid;
        e.sensitivity = 1.25f;
        e.dayTotalProfit = -3.5;
        e.NewLicense = {true, false};
        e.SetPizzaPrice(PizzaTypes::Pepperoni, 7.25f, true);
        // 1.1f is not exactly 1.1 when widened to double, yet the check after loading expects 1.1
        // to double precision. That holds because prices are kept to the cent.
        e.SetSideOrderPrice(SideOrderTypes::Cola, 1.1f, false);
        auto& racks = HeatedRacksData::Instance().HeatedRacks;
        // The default rack occupies index 0, so this one is at index 1 here and after loading. The
        // refrigerator, oven, table and pizza lists start empty, and their new entries are at 0.
        racks.emplace_back(engine::Vector3{1, 2, 3}, engine::Vector3{0, 90, 0}, 4);
        racks[1].Racks[2] = {ItemType::SideOrder, PizzaTypes::None, SideOrderTypes::Fries, 6};
        auto& fridges = RefrigeratorsData::Instance().Refrigerators;
        fridges.emplace_back(engine::Vector3{-1, 0, 2}, engine::Vector3{0, 270, 0}, 4);
        fridges[0].Portions[3] = {SideOrderTypes::Water, 11};
        BakingOvensData::Instance().BakingOvens.emplace_back(
            engine::Vector3{5, 0, 5}, engine::Vector3{0, 45, 0}, FurnitureType::OvenPepperoni, 12, 4.5f, 3, 2,
            true, 17.5f);
        TableData t;
        t.ChairsWithLeftover = {false, true};
        t.NumberOfCash = 4;
        DiningTablesData::Instance().Tables.push_back(t);
        DeliverableItemX order(ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Donut,
                               FurnitureType::None, FurnitureAccessType::moveableStorage_Customers, 3, 42.5f);
        DeliverableData::Instance().DeliverableItems.push_back(order);
        // The box takes its item types from the order but its count from the argument, so it must
        // come back with 8 and not the order's 3.
        DeliverableData::Instance().AvailableBoxes.emplace_back(engine::Vector3{2, 0.5f, 1},
                                                                engine::Vector3{0, 10, 0}, 8, order);
        DroppedPizza p;
        p.Type = PizzaTypes::TomatoPie;
        p.isPlaced = true;
        // The arguments are w, x, y, z. Scaling (0.7, 0, 0.7, 0) to length 1 gives 0.7 /
        // sqrt(0.98), about 0.7071, for both w and y.
        p.TransformValue = {{1.5f, 0.25f, -2}, glm::normalize(engine::Quaternion(0.7f, 0.f, 0.7f, 0.f))};
        BakedPizzaData::Instance().Pizzas.push_back(p);
    }
    for (bool ok :
         {EconomyData::Save(), HeatedRacksData::Save(), RefrigeratorsData::Save(), BakingOvensData::Save(),
          DiningTablesData::Save(), DeliverableData::Save(), BakedPizzaData::Save()})
        ASSERT_TRUE(ok);
    // Save() returning true does not yet mean the file has been replaced, so the texts are
    // collected only after this.
    FlushSaves();
    const std::vector<std::string> names = {"EconomyData",     "HeatedRacksData",  "RefrigeratorsData",
                                            "BakingOvensData", "DiningTablesData", "DeliverableData",
                                            "BakedPizzaData"};
    // Kept as raw text for the comparison at the end of the test.
    std::vector<std::string> before;
    for (auto& n : names)
        before.push_back(FileText(n));

    // Forces every check below to go through the files. Without it they would look at the objects
    // that were just filled in.
    ResetAllRecords();
    const EconomyData& e = EconomyData::Instance();
    EXPECT_DOUBLE_EQ(e.cash, 1234567.89);
    EXPECT_EQ(e.energy, 42);
    EXPECT_EQ(e.CurrentLanguage, Language::ja);
    EXPECT_EQ(e.resolution, GameResolution::Mid);
    EXPECT_FLOAT_EQ(e.sensitivity, 1.25f);
    // A loss is a legal value for the profit, so loading must not raise it to zero.
    EXPECT_DOUBLE_EQ(e.dayTotalProfit, -3.5);
    EXPECT_TRUE(e.NewLicense.Available);
    EXPECT_FALSE(e.NewLicense.ShowMask);
    ASSERT_EQ(e.Pizzas.size(), 1u);
    EXPECT_DOUBLE_EQ(e.Pizzas[0].Price, 7.25);
    EXPECT_TRUE(e.Pizzas[0].ShowPricePopup);
    ASSERT_EQ(e.SideOrders.size(), 1u);
    EXPECT_DOUBLE_EQ(e.SideOrders[0].Price, 1.1);

    const auto& rack = HeatedRacksData::Instance().HeatedRacks.at(1);
    EXPECT_EQ(rack.Position, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(rack.Racks[2].ItemType, ItemType::SideOrder);
    EXPECT_EQ(rack.Racks[2].sideOrderType, SideOrderTypes::Fries);
    EXPECT_EQ(rack.Racks[2].ItemCount, 6);
    const auto& fridge = RefrigeratorsData::Instance().Refrigerators.at(0);
    EXPECT_EQ(fridge.Rotation, (engine::Vector3{0, 270, 0}));
    EXPECT_EQ(fridge.Portions[3].sideOrderType, SideOrderTypes::Water);
    EXPECT_EQ(fridge.Portions[3].ItemCount, 11);
    const auto& oven = BakingOvensData::Instance().BakingOvens.at(0);
    EXPECT_EQ(oven.OvenType, FurnitureType::OvenPepperoni);
    EXPECT_EQ(oven.Capacity, 12);
    EXPECT_FLOAT_EQ(oven.SpeedMultiplier, 4.5f);
    EXPECT_EQ(oven.AvailablePizzas, 3);
    EXPECT_EQ(oven.CurrentLevel, 2);
    EXPECT_TRUE(oven.isBoosted);
    EXPECT_FLOAT_EQ(oven.RemainingBoostTime, 17.5f);
    const auto& table = DiningTablesData::Instance().Tables.at(0);
    EXPECT_EQ(table.ChairsWithLeftover, (std::vector<bool>{false, true}));
    EXPECT_EQ(table.NumberOfCash, 4);
    const auto& box = DeliverableData::Instance().AvailableBoxes.at(1);
    EXPECT_EQ(box.CartType, ItemType::SideOrder);
    EXPECT_EQ(box.SideOrderType, SideOrderTypes::Donut);
    EXPECT_EQ(box.AccessType, FurnitureAccessType::moveableStorage_Customers);
    EXPECT_EQ(box.ItemsCount, 8);
    EXPECT_FLOAT_EQ(DeliverableData::Instance().DeliverableItems.at(0).remainingDeliveryTime, 42.5f);
    const auto& pizza = BakedPizzaData::Instance().Pizzas.at(0);
    EXPECT_EQ(pizza.Type, PizzaTypes::TomatoPie);
    EXPECT_TRUE(pizza.isPlaced);
    EXPECT_NEAR(pizza.TransformValue.rot.y, 0.70710678f, 1e-6);
    EXPECT_NEAR(pizza.TransformValue.rot.w, 0.70710678f, 1e-6);

    // Writing what was read gives the same bytes.
    for (bool ok :
         {EconomyData::Save(), HeatedRacksData::Save(), RefrigeratorsData::Save(), BakingOvensData::Save(),
          DiningTablesData::Save(), DeliverableData::Save(), BakedPizzaData::Save()})
        ASSERT_TRUE(ok);
    FlushSaves();
    // Catches drift that the checks with a tolerance would let through, such as a price or
    // rotation that shifts a little each time it is loaded and saved.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(FileText(names[i]), before[i]) << names[i];
}

// Entries must store the world pose, not the pose relative to the parent. The parent is moved and
// turned so that the two differ.
TEST_F(RecordTest, EntriesTakeTheirPoseFromATransform) {
    engine::Scene scene("records", 0);
    engine::GameObject* parent = scene.CreateGameObject("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    engine::GameObject* obj = scene.CreateGameObject("child", parent->transform());
    // Relative to the parent the object is at (0, 1, 2) with a turn of 180. In the world the
    // parent's 90 is added, giving 270, and the offset of 2 swings from the z axis onto the x
    // axis. Code that copied the local values would fail both comparisons.
    obj->transform()->setLocalPosition({0, 1, 2});
    obj->transform()->setLocalEulerAngles({0, 180, 0});
    const engine::Vector3 worldPos = obj->transform()->position();
    const engine::Vector3 worldEuler = obj->transform()->eulerAngles();
    EXPECT_NEAR(worldEuler.y, 270.f, 1e-3);

    // Racks, fridges and ovens take the pose through SetTransform(), tables and pizzas through
    // their constructors; both ways must agree.
    HeatedRackX rack;
    rack.SetTransform(*obj->transform());
    FridgeObject fridge;
    fridge.SetTransform(*obj->transform());
    BakingOvenX oven;
    oven.SetTransform(*obj->transform());
    const TableData table(*obj->transform(), 3);
    const DroppedPizza pizza(PizzaTypes::Apizza, *obj->transform());
    for (const engine::Vector3& p :
         {rack.Position, fridge.Position, oven.Position, table.Position, pizza.TransformValue.pos})
        EXPECT_NEAR(glm::length(p - worldPos), 0.f, 1e-4);
    // The pizza is left out because it stores a quaternion instead of Euler angles. The angles are
    // subtracted directly, so -90 in place of 270 would count as wrong.
    for (const engine::Vector3& r : {rack.Rotation, fridge.Rotation, oven.Rotation, table.Rotation})
        EXPECT_NEAR(glm::length(r - worldEuler), 0.f, 1e-3);
    EXPECT_EQ(table.NumberOfCash, 3);
    // A table built from a transform already has its two chairs, both without leftovers.
    EXPECT_EQ(table.ChairsWithLeftover, (std::vector<bool>{false, false}));
    EXPECT_FALSE(pizza.isPlaced);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // abs() accepts both.
    EXPECT_NEAR(std::abs(glm::dot(pizza.TransformValue.rot, obj->transform()->rotation())), 1.f, 1e-5);
}
