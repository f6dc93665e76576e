/*
 * Checks what happens when a save file holds values that loading has to drop, change or cut, and
 * that files the game itself wrote come through untouched. The tests put raw JSON in the data
 * folder and let the first Instance() call after a reset load it. They then compare three things:
 * the record in memory, the numbered copy of the original text, and the captured log. Saving and
 * flushing afterwards shows that the normalised record replaces the file while the copy stays. The
 * file therefore has to be written after the reset and before a record is first touched.
 */
#include "Game/DataSaving/ShopCapacity.h"
#include "RecordFixture.h"
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Joins n copies with commas between them and none at the end, so the result fits between the
// brackets of a JSON array. An entry of {} with n = 3 gives {},{},{} and n = 0 gives an empty
// string.
std::string RepeatEntry(const std::string& entry, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (i) s += ",";
        s += entry;
    }
    return s;
}

// Both texts must be in the same line, so a path and a field named by two separate messages do not
// count. An empty b is found in any line, which turns this into a search for a alone.
bool AnyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

} // namespace

// A readable file whose loading drops or changes a value is kept as it was, and the log names the value.
TEST_F(RecordTest, LoadingThatChangesDataKeepsTheOriginalFile) {
    struct Case {
        const char* record;
        std::string text;
        const char* path; // named in the log line
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"EconomyData", R"({"isTutorial":false,"cash":"1234.56","energy":40})", "cash",
         [] {
             // The file holds cash as text, not as a number, so the record keeps the 100 it has
             // when fresh.
             EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 100.0);
             // One unusable value does not cost its neighbours: energy is still taken from the
             // file.
             EXPECT_EQ(EconomyData::Instance().energy, 40);
         }},
        {"DeliverableData",
         R"({"DeliverableItems":[{"cartItemType":3,"sideOrderType":5,"amount":"2","remainingDeliveryTime":30}],)"
         R"("AvailableBoxes":[]})",
         "DeliverableItems[0].amount",
         [] { EXPECT_EQ(DeliverableData::Instance().DeliverableItems.at(0).amount, 0); }},
        // Normalize's changes count too: a count beyond the portion, a third chair.
        {"HeatedRacksData",
         R"({"HeatedRacks":[{"Position":{"x":1,"y":0,"z":1},"Rotation":{"x":0,"y":0,"z":0},)"
         R"("Racks":[{"ItemType":2,"Type":1,"sideOrderType":0,"ItemCount":99}]}]})",
         "HeatedRacks[0].Racks[0].ItemCount",
         [] { EXPECT_LT(HeatedRacksData::Instance().HeatedRacks.at(0).Racks[0].ItemCount, 99); }},
        {"DiningTablesData", R"({"Tables":[{"ChairsWithLeftover":[true,false,true],"NumberOfCash":1}]})",
         "Tables[0].ChairsWithLeftover",
         [] { EXPECT_EQ(DiningTablesData::Instance().Tables.at(0).ChairsWithLeftover.size(), 2u); }},
        {"BakingOvensData", R"({"BakingOvens":[{"OvenType":14,"Position":{"x":"left","y":0,"z":2}}]})",
         "BakingOvens[0].Position.x",
         [] { EXPECT_FLOAT_EQ(BakingOvensData::Instance().BakingOvens.at(0).Position.x, 0.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Forgets the records loaded by the previous case; otherwise Instance() would return them
        // and the new file would not be read.
        ResetAllRecords();
        logs.clear();
        WriteText(c.record, c.text);
        // Has to follow WriteText, because it touches EconomyData and so already loads that
        // record's file.
        EndTutorial();
        // The other records are loaded here at the latest, so the copy and the log can be looked
        // at only after this call.
        c.check();
        // The number stays 1 because no record occurs twice in this table and the folder starts
        // empty.
        const std::string copy = PathOf(c.record) + ".original-1";
        EXPECT_EQ(engine::fs::ReadFile(copy).value_or("<none>"), c.text);
        EXPECT_TRUE(AnyLineHas(logs, PathOf(c.record), c.path));
        // The next save writes the normalised record; the copy still holds what the player had.
        Records::ForEach([]<class R>() { R::Save(); });
        // Save() only marks a record; the file changes once the flush has run.
        FlushSaves();
        EXPECT_NE(FileText(c.record), c.text);
        EXPECT_EQ(engine::fs::ReadFile(copy).value_or("<none>"), c.text);
    }
}

// What the game writes reads back unchanged: no copy, no warning.
TEST_F(RecordTest, FilesTheGameWroteLoadWithoutACopy) {
    EndTutorial();
    EconomyData& e = EconomyData::Instance();
    // Fractions such as 250.55 and 4.7f have no exact binary form. If writing and reading them
    // back lost digits, loading would take them for changed values.
    e.cash = 250.55;
    e.sensitivity = 4.7f;
    e.CurrentDayProgress = 0.3333333f;
    e.SetPizzaPrice(PizzaTypes::Pepperoni, 7.35f, true);
    HeatedRacksData::Instance().HeatedRacks[0].Position = {4.23f, 0.f, -5.6f};
    HeatedRacksData::Instance().HeatedRacks[0].Racks[1].ItemCount = 3;
    BakedPizzaData::Instance().Pizzas.emplace_back();
    BakedPizzaData::Instance().Pizzas[0].TransformValue.rot = engine::math::Euler({10.f, 33.3f, 0.f});
    DeliverableData::Instance().DeliverableItems.emplace_back(
        ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Cola, FurnitureType::None,
        FurnitureAccessType::moveableStorage, 2, 59.98333);
    // An entry with nothing but its defaults must also pass loading without being corrected.
    DiningTablesData::Instance().Tables.emplace_back();
    RefrigeratorsData::Instance().Refrigerators.emplace_back(engine::Vector3{-3, 0, 1},
                                                             engine::Vector3{0, 270, 0}, 4);
    BakingOvensData::Instance().BakingOvens.emplace_back();
    Records::ForEach([]<class R>() { EXPECT_TRUE(R::Save()); });
    FlushSaves();

    // Empties the memory but leaves the files, so LoadAll has to bring the values back from disk.
    ResetAllRecords();
    logs.clear();
    Records::LoadAll();
    Records::ForEach([this]<class R>() {
        // The dot at the end of the prefix leaves out the record's own file, EconomyData.json, and
        // matches names such as EconomyData.json.original-1.
        EXPECT_TRUE(FilesStartingWith(std::string(R::kRecordName) + ".json.").empty()) << R::kRecordName;
    });
    EXPECT_FALSE(AnyLineHas(logs, "changed on loading", ""));
    // Shows that the values really came from the files; fresh records would pass the checks above
    // as well.
    EXPECT_DOUBLE_EQ(DeliverableData::Instance().DeliverableItems.at(0).remainingDeliveryTime, 59.98333);
}

// Each list keeps at most what the shop can hold; the cut entries stay in the kept original.
TEST_F(RecordTest, ListsBeyondTheirCapAreCutAndTheOriginalKept) {
    struct Case {
        const char* record;
        const char* key;
        size_t cap;
        std::string entry;
        std::function<size_t()> size;
    };
    const std::string pose = R"("Position":{"x":1,"y":0,"z":1},"Rotation":{"x":0,"y":0,"z":0})";
    const std::vector<Case> cases = {
        {"DiningTablesData", "Tables", ShopCapacity::kDiningSets, "{" + pose + "}",
         [] { return DiningTablesData::Instance().Tables.size(); }},
        {"HeatedRacksData", "HeatedRacks", ShopCapacity::kHeatedRacks, "{" + pose + "}",
         [] { return HeatedRacksData::Instance().HeatedRacks.size(); }},
        {"RefrigeratorsData", "Refrigerators", ShopCapacity::kFridges, "{" + pose + "}",
         [] { return RefrigeratorsData::Instance().Refrigerators.size(); }},
        {"BakingOvensData", "BakingOvens", ShopCapacity::kOvens, R"({"OvenType":14,)" + pose + "}",
         [] { return BakingOvensData::Instance().BakingOvens.size(); }},
        {"DeliverableData", "AvailableBoxes", ShopCapacity::kBoxes,
         R"({"CartType":3,"ItemsCount":1,)" + pose + "}",
         [] { return DeliverableData::Instance().AvailableBoxes.size(); }},
        {"DeliverableData", "DeliverableItems", DataManagementX::RecordJson::kMaxListEntries,
         R"({"amount":1})", [] { return DeliverableData::Instance().DeliverableItems.size(); }},
        {"BakedPizzaData", "Pizzas", DataManagementX::RecordJson::kMaxListEntries, R"({"Type":1})",
         [] { return BakedPizzaData::Instance().Pizzas.size(); }},
    };
    // The floor holds far fewer pieces than the general bound.
    EXPECT_LT(ShopCapacity::kDiningSets, 4096u / 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ResetAllRecords();
        // DeliverableData has two rows. Without this the copy from its first row would still be
        // there when the second looks for number 1. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(PathOf(c.record) + ".original-1");
        logs.clear();
        // Five entries too many: with a cap of 3 the file would hold 8 entries, and the log would
        // have to say "8 entries -> 3".
        const std::string text =
            std::string(R"({")") + c.key + R"(":[)" + RepeatEntry(c.entry, c.cap + 5) + "]}";
        WriteText(c.record, text);
        EndTutorial();
        EXPECT_EQ(c.size(), c.cap);
        EXPECT_TRUE(
            AnyLineHas(logs, c.key, std::to_string(c.cap + 5) + " entries -> " + std::to_string(c.cap)));
        Records::ForEach([]<class R>() { R::Save(); });
        FlushSaves();
        EXPECT_EQ(nlohmann::json::parse(FileText(c.record))[c.key].size(), c.cap);
        // If there is no copy, the empty object gives a size of 0, and the comparison below fails
        // instead of the parser throwing.
        auto original =
            nlohmann::json::parse(engine::fs::ReadFile(PathOf(c.record) + ".original-1").value_or("{}"));
        EXPECT_EQ(original[c.key].size(), c.cap + 5);
    }
}

// Nesting is counted outside strings only: brackets and escaped quotes in a string are text.
TEST_F(RecordTest, BracketsInsideStringsAreNotNesting) {
    const std::string brackets(60, '[');
    // The note starts with an escaped quote and ends with an escaped backslash. A counter that
    // took the first for the end of the string would see 60 open brackets; one that took the
    // closing quote for an escaped one would miss the end.
    WriteText("EconomyData", R"({"note":"\")" + brackets + R"(\\","energy":42})");
    EXPECT_EQ(EconomyData::Instance().energy, 42);
    EXPECT_TRUE(FilesStartingWith("EconomyData.json.corrupt").empty());
}
