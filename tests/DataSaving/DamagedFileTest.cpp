/*
 * Puts broken, mistyped, out-of-range and non-finite data through the saved records and pins down
 * what loading and saving make of it. A record reads its file on the first Instance() call, so a
 * test writes the text first and drops the loaded records before it wants another read. Text that
 * does not parse to a JSON object costs the whole file, while a bad value inside a good object
 * costs only that value. On the way out, EndTutorial() has to come before Save(), and FlushSaves()
 * before the file is read back.
 */
#include "RecordFixture.h"
#include <cmath>
#include <limits>

namespace {

struct BadFile {
    const char* name;
    // A std::string rather than a C string, because one of the inputs contains a zero byte.
    std::string text;
};

// Nested(3) gives "[[[]]]". The brackets balance at any depth, so the result is well-formed JSON
// and a parser can object only to how deep it goes.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The array, number, null and string entries are valid JSON, so they show that the top level must
// be an object. The binary entry passes its length, 3 bytes plus the 10 of {"cash":1}, since a
// plain C string would end at the leading zero and repeat the empty case. In the trailing garbage
// entry each object is fine alone, yet neither may be used: cash has to come out as 100, not 5 or
// 6.
const BadFile kBadFiles[] = {
    {"empty", ""},
    {"truncated", R"({"isShopOpen":false,"cash":12)"},
    {"not json", "cash = 100"},
    {"binary", std::string("\x00\xff\x13{\"cash\":1}", 13)},
    {"invalid utf-8 in a key", "{\"ca\xc3\x28sh\":1}"},
    {"an array", "[1,2,3]"},
    {"a number", "42"},
    {"null", "null"},
    {"a string", "\"EconomyData\""},
    {"deep nesting at the top", Nested(100000)},
    {"deep nesting in a field", "{\"Pizzas\":" + Nested(5000) + "}"},
    {"trailing garbage", R"({"cash":5} {"cash":6})"},
};

} // namespace

TEST_F(RecordTest, DamagedFileIsMovedAsideAndDefaultsAreWritten) {
    // The record writes its own defaults here, so the expected text follows any change to them.
    // Both the loaded record and its file are then dropped, which lets the loop start from
    // nothing.
    const std::string defaults = [&] {
        EconomyData::Instance();
        std::string t = FileText("EconomyData");
        ResetAllRecords();
        std::filesystem::remove(PathOf("EconomyData"));
        return t;
    }();
    // Runs on across the loop because the copies pile up in one directory.
    int copies = 0;
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        errors.clear();
        WriteText("EconomyData", bad.text);
        // The end of the previous round left a cleanly loaded record in memory. Without this reset
        // Instance() would return that one and the bad text would not be read.
        ResetAllRecords();

        EconomyData& e = EconomyData::Instance();
        EXPECT_DOUBLE_EQ(e.cash, 100);
        EXPECT_TRUE(e.isTutorial);
        // One report per damaged file: neither silence nor a series of follow-up errors.
        EXPECT_EQ(errors.size(), 1u);

        // Kept aside under a new name, never over an earlier copy.
        ++copies;
        const std::string aside = PathOf("EconomyData") + ".corrupt-" + std::to_string(copies);
        // The placeholder tells a missing copy from an empty one. The first input is the empty
        // string, so falling back to "" would let a copy that was not made pass.
        EXPECT_EQ(engine::fs::ReadFile(aside).value_or("<missing>"), bad.text);
        EXPECT_EQ(FilesStartingWith("EconomyData.json.corrupt-").size(), static_cast<size_t>(copies));

        // The defaults were written, so the next start loads cleanly.
        EXPECT_EQ(FileText("EconomyData"), defaults);
        // Plays the next start: the record is dropped again and the error list emptied, so an
        // error seen below can come only from reading the rewritten file.
        ResetAllRecords();
        errors.clear();
        EconomyData::Instance();
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(RecordTest, EveryRecordSurvivesADamagedFile) {
    const std::vector<std::string> names = {"EconomyData",      "BakedPizzaData",   "BakingOvensData",
                                            "DeliverableData",  "DiningTablesData", "HeatedRacksData",
                                            "RefrigeratorsData"};
    // All seven files are damaged before the first Instance() call, as loading one record may
    // bring in another.
    for (auto& n : names)
        WriteText(n, R"({"truncated":[)");
    // Defaults are not the same as empty: racks, boxes and shelves each start with one entry, the
    // other three lists with none.
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 100);
    EXPECT_EQ(HeatedRacksData::Instance().HeatedRacks.size(), 1u);
    EXPECT_EQ(DeliverableData::Instance().AvailableBoxes.size(), 1u);
    EXPECT_EQ(BakingOvensData::Instance().HeatedShelfs.size(), 1u);
    EXPECT_TRUE(BakedPizzaData::Instance().Pizzas.empty());
    EXPECT_TRUE(DiningTablesData::Instance().Tables.empty());
    EXPECT_TRUE(RefrigeratorsData::Instance().Refrigerators.empty());
    for (auto& n : names) {
        // Copies are numbered per record, so each of the seven has its own number 1.
        EXPECT_TRUE(engine::fs::Exists(PathOf(n) + ".corrupt-1")) << n;
        EXPECT_TRUE(nlohmann::json::accept(FileText(n))) << n;
    }
}

// A value of the wrong JSON type is not converted. The number 1 does not open the shop, and the
// string "ar" does not select a language.
TEST_F(RecordTest, WrongTypesKeepTheirDefaultsWithoutDiscardingTheFile) {
    WriteText("EconomyData", R"({"cash":"lots","energy":true,"isShopOpen":1,"Pizzas":{"Type":1},)"
                             R"("NewLicense":[true],"CurrentLanguage":"ar","sensitivity":null,"FPS":60,)"
                             R"("SideOrders":[{"Type":"Cola","Price":2.5},7,{"Type":3,"Price":"x"}]})");
    const EconomyData& e = EconomyData::Instance();
    EXPECT_DOUBLE_EQ(e.cash, 100);
    EXPECT_EQ(e.energy, 100);
    EXPECT_FALSE(e.isShopOpen);
    EXPECT_TRUE(e.Pizzas.empty());
    EXPECT_FALSE(e.NewLicense.Available);
    EXPECT_EQ(e.CurrentLanguage, Language::en);
    EXPECT_FLOAT_EQ(e.sensitivity, 3.6f);
    EXPECT_EQ(e.FPS, 60); // the good key is still read
    // The bare 7 still takes up a place as a default entry, so the entry after it stays at index
    // 2. Within an entry each field stands alone: the first loses its Type but keeps its price of
    // 2.5, the third keeps its Type and loses its price.
    ASSERT_EQ(e.SideOrders.size(), 3u);
    EXPECT_EQ(e.SideOrders[0].Type, SideOrderTypes::None);
    EXPECT_DOUBLE_EQ(e.SideOrders[0].Price, 2.5);
    EXPECT_EQ(e.SideOrders[1].Type, SideOrderTypes::None);
    EXPECT_EQ(e.SideOrders[2].Type, SideOrderTypes::LemonPop);
    EXPECT_DOUBLE_EQ(e.SideOrders[2].Price, 0);
    EXPECT_TRUE(FilesStartingWith("EconomyData.json.corrupt").empty());
}

// These values have the right type but make no sense. Each is moved to a usable value, such as a
// progress of 5 to 1 or a store level of -4 to 1, and the rest of the record is still loaded.
TEST_F(RecordTest, LoadedValuesAreBroughtIntoRange) {
    WriteText("EconomyData",
              R"({"cash":1e300,"energy":-10,"CurrentStoreLevel":-4,"CurrentDayProgress":5,)"
              R"("hireCashierCurrentDuration":-30,"dayTotalProfit":-1e300,"FPS":0,"sensitivity":-2,)"
              R"("CurrentLanguage":99,"resolution":7,"Pizzas":[{"Type":77,"Price":-3}]})");
    const EconomyData& e = EconomyData::Instance();
    EXPECT_TRUE(std::isfinite(e.cash));
    EXPECT_LE(e.cash, 1e9);
    EXPECT_GE(e.dayTotalProfit, -1e9);
    EXPECT_EQ(e.energy, 0);
    EXPECT_EQ(e.CurrentStoreLevel, 1);
    EXPECT_FLOAT_EQ(e.CurrentDayProgress, 1.f);
    EXPECT_FLOAT_EQ(e.hireCashierCurrentDuration, 0.f);
    // Only the sign is fixed here; the exact replacement for a zero frame rate or a negative
    // sensitivity is left open.
    EXPECT_GT(e.FPS, 0);
    EXPECT_GT(e.sensitivity, 0.f);
    // Unknown enumeration numbers are kept as numbers; the language look-up falls back to en.
    EXPECT_EQ(static_cast<int>(e.CurrentLanguage), 99);
    EXPECT_EQ(e.LanguageOrDefault(), Language::en);
    EXPECT_EQ(static_cast<int>(e.resolution), 7);
    EXPECT_EQ(static_cast<int>(e.Pizzas.at(0).Type), 77);
    EXPECT_DOUBLE_EQ(e.Pizzas.at(0).Price, 0);

    EconomyData::ResetForTests();
    WriteText("EconomyData", R"({"CurrentLanguage":3})");
    // A number the enumeration knows passes through the look-up unchanged, so the fallback above
    // applies to unknown ones only.
    EXPECT_EQ(EconomyData::Instance().LanguageOrDefault(), Language::ar);
}

// Lists with a fixed number of slots are padded or cut to that number, and counts are held between
// zero and their limit.
TEST_F(RecordTest, FixedArraysAndCountsAreNormalisedOnLoad) {
    WriteText("HeatedRacksData",
              R"({"HeatedRacks":[{"Position":{"x":1e300,"y":-2,"z":"q"},)"
              R"("Racks":[{"ItemCount":-5},{"ItemType":3,"sideOrderType":40,"ItemCount":99},"x"]},)"
              R"({"Racks":[{},{},{},{},{},{},{"ItemCount":4}]},5]})");
    WriteText(
        "RefrigeratorsData",
        R"({"Refrigerators":[{"Portions":[{"sideOrderType":1,"ItemCount":1000},{"ItemCount":-1}]},{}]})");
    WriteText("DiningTablesData", R"({"Tables":[{"ChairsWithLeftover":[true],"NumberOfCash":-3},)"
                                  R"({"ChairsWithLeftover":[true,true,true,true],"NumberOfCash":1e12}]})");
    WriteText("BakingOvensData", R"({"HeatedShelfs":[{"PizzaStacksNew":[{},{},{},{},{"PizzaCount":-1}]}],)"
                                 R"("BakingOvens":[{"OvenType":99,"Capacity":6,"AvailablePizzas":50},)"
                                 R"({"Capacity":-2,"AvailablePizzas":-1,"RemainingBoostTime":-5}]})");
    WriteText("DeliverableData", R"({"AvailableBoxes":[{"ItemsCount":500},{"ItemsCount":-1}],)"
                                 R"("DeliverableItems":[{"amount":-4},{"amount":2000000000}]})");

    const auto& racks = HeatedRacksData::Instance().HeatedRacks;
    // The bare 5 at the end of the list becomes a default rack, which also has its four slots.
    ASSERT_EQ(racks.size(), 3u);
    for (const auto& r : racks)
        EXPECT_EQ(r.Racks.size(), 4u);
    // 1e300 does not fit in a float and would turn into infinity if it were narrowed before being
    // limited.
    EXPECT_FLOAT_EQ(racks[0].Position.x, 1e9f);
    EXPECT_FLOAT_EQ(racks[0].Position.y, -2.f);
    EXPECT_FLOAT_EQ(racks[0].Position.z, 0.f);
    EXPECT_EQ(racks[0].Racks[0].ItemCount, 0);
    // A slot holds at most 12, so 99 becomes 12.
    EXPECT_EQ(racks[0].Racks[1].ItemCount, 12);
    EXPECT_EQ(static_cast<int>(racks[0].Racks[1].sideOrderType), 40);
    EXPECT_EQ(racks[0].Racks[2].ItemCount, 0);
    EXPECT_EQ(racks[1].Racks[3].ItemCount, 0); // entries past the fourth are dropped

    const auto& fridges = RefrigeratorsData::Instance().Refrigerators;
    ASSERT_EQ(fridges.size(), 2u);
    for (const auto& f : fridges)
        EXPECT_EQ(f.Portions.size(), 4u);
    EXPECT_EQ(fridges[0].Portions[0].ItemCount, 12);
    EXPECT_EQ(fridges[0].Portions[1].ItemCount, 0);

    const auto& tables = DiningTablesData::Instance().Tables;
    // A table has two chairs: [true] is padded with false, and four entries are cut to the first
    // two.
    EXPECT_EQ(tables.at(0).ChairsWithLeftover, (std::vector<bool>{true, false}));
    EXPECT_EQ(tables.at(1).ChairsWithLeftover, (std::vector<bool>{true, true}));
    EXPECT_EQ(tables.at(0).NumberOfCash, 0);
    EXPECT_EQ(tables.at(1).NumberOfCash, 0); // out of int range: default kept

    const auto& ovens = BakingOvensData::Instance();
    EXPECT_EQ(ovens.HeatedShelfs.at(0).PizzaStacksNew.size(), 3u);
    EXPECT_EQ(static_cast<int>(ovens.BakingOvens.at(0).OvenType), 99);
    // The limit is the oven's own Capacity, so 50 pizzas become 6. In the next oven Capacity goes
    // from -2 to 0 and the pizzas from -1 to 0.
    EXPECT_EQ(ovens.BakingOvens.at(0).AvailablePizzas, 6);
    EXPECT_EQ(ovens.BakingOvens.at(1).Capacity, 0);
    EXPECT_EQ(ovens.BakingOvens.at(1).AvailablePizzas, 0);
    EXPECT_FLOAT_EQ(ovens.BakingOvens.at(1).RemainingBoostTime, 0.f);

    const auto& d = DeliverableData::Instance();
    EXPECT_EQ(d.AvailableBoxes.at(0).ItemsCount, 12);
    EXPECT_EQ(d.AvailableBoxes.at(1).ItemsCount, 0);
    EXPECT_EQ(d.DeliverableItems.at(0).amount, 0);
    // 2000000000 still fits in an int, so it is the limit on the amount that catches it, not the
    // conversion.
    EXPECT_LE(d.DeliverableItems.at(1).amount, DeliverableItemX::kMaxAmount);
    EXPECT_TRUE(FilesStartingWith("HeatedRacksData.json.corrupt").empty());
}

// JSON has no NaN or infinity, and nlohmann::json writes them as null. Each such value must be
// replaced by a finite one before it gets that far.
TEST_F(RecordTest, NonFiniteValuesAreNeverWritten) {
    EndTutorial();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    EconomyData& e = EconomyData::Instance();
    e.cash = std::numeric_limits<double>::infinity();
    e.dayIncome = std::nan("");
    e.sensitivity = nan;
    e.ovenBoostTotalDuration = -inf;
    e.SetPizzaPrice(PizzaTypes::CheesePizza, nan, false);
    HeatedRacksData::Instance().HeatedRacks[0].Position = {nan, inf, 1};
    BakedPizzaData::Instance().Pizzas.emplace_back();
    BakedPizzaData::Instance().Pizzas[0].TransformValue.rot = engine::Quaternion(nan, 0, 0, 0);
    ASSERT_TRUE(EconomyData::Save());
    ASSERT_TRUE(HeatedRacksData::Save());
    ASSERT_TRUE(BakedPizzaData::Save());
    FlushSaves();

    for (const char* n : {"EconomyData", "HeatedRacksData", "BakedPizzaData"}) {
        const std::string text = FileText(n);
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        // accept() is content with null, so it has to be looked for separately.
        EXPECT_EQ(text.find("null"), std::string::npos) << text;
    }
    const auto j = nlohmann::json::parse(FileText("EconomyData"));
    // An infinite cash falls back to the default of 100, not to the upper limit used on loading.
    EXPECT_EQ(j["cash"], 100.0);
    EXPECT_EQ(j["dayIncome"], 0.0);
    // An exact comparison with the double 3.6. A float widened as it stands would be written as
    // about 3.5999999 and fail.
    EXPECT_EQ(j["sensitivity"], 3.6);
    EXPECT_EQ(j["ovenBoostTotalDuration"], 120.0);
    EXPECT_EQ(j["Pizzas"][0]["Price"], 0.0);
    const auto r = nlohmann::json::parse(FileText("HeatedRacksData"));
    // Only the bad components change, and they become 0 rather than the 4.23 at which the default
    // rack stands; z keeps its 1.
    EXPECT_EQ(r["HeatedRacks"][0]["Position"], (nlohmann::json{{"x", 0.0}, {"y", 0.0}, {"z", 1.0}}));
    const auto p = nlohmann::json::parse(FileText("BakedPizzaData"));
    // With x, y and z at 0, a w of 1 makes this the identity rotation, where 0 would leave no
    // valid rotation.
    EXPECT_EQ(p["Pizzas"][0]["TransformValue"]["rot"]["w"], 1.0);
}

// Looks at the text itself, because parsing it would hide how many digits were written. The case
// of -0.001 also shows that rounding to zero leaves no minus sign.
TEST_F(RecordTest, MoneyIsWrittenToTheCent) {
    EndTutorial();
    EconomyData& e = EconomyData::Instance();
    struct Case {
        double value;
        const char* written;
    } cases[] = {{0.1 + 0.2, "0.3"},
                 {19.999, "20.0"},
                 {1234567.891, "1234567.89"},
                 {-0.001, "0.0"},
                 {100000.07, "100000.07"}};
    for (const Case& c : cases) {
        e.dayIncome = c.value;
        ASSERT_TRUE(EconomyData::Save());
        FlushSaves();
        // The comma closes the match. Without it "0.3" would also be found at the start of
        // 0.30000000000000004, which is what 0.1 + 0.2 gives unrounded.
        EXPECT_NE(FileText("EconomyData").find(std::string(R"("dayIncome":)") + c.written + ","),
                  std::string::npos)
            << c.value;
    }
    e.SetPizzaPrice(PizzaTypes::CheesePizza, 7.1f, false); // a float price keeps its cents
    e.cash = 0.07;
    ASSERT_TRUE(EconomyData::Save());
    FlushSaves();
    const std::string text = FileText("EconomyData");
    EXPECT_NE(text.find(R"("Price":7.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("cash":0.07,)"), std::string::npos) << text;
}
