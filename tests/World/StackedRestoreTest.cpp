/*
 * Writes save files in which many pieces share one position, loads the gameplay scene from them
 * and inspects what the restore built. Racks are checked through EnvInitializer, boxes through
 * StoreManager and the DeliverableData entries they point to, and loose pizzas by searching the
 * scene. At the end the saves are flushed and the rack file is compared with the text it started
 * from, so a restore that dropped the unbuilt racks would fail.
 */
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/StoreManager.h"
#include "WorldFixture.h"
#include <nlohmann/json.hpp>
#include <set>

namespace {
// Joins n copies with commas between them and none at the end, as a JSON array needs: n = 3 gives
// e,e,e and n = 0 an empty string, hence an empty array.
std::string Repeat(const std::string& entry, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        s += entry;
    }
    return s;
}
} // namespace

// Pieces saved on one spot are not built inside each other: furniture after the first is left in the
// save (its slot kept), boxes and loose pizzas are stacked.
TEST_F(WorldTest, PiecesSavedOnOneSpotAreNotBuiltInsideEachOther) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    const std::string rack = R"({"Position":{"x":1,"y":0,"z":-3},"Rotation":{"x":0,"y":0,"z":0},"Racks":[]})";
    WriteText("HeatedRacksData", R"({"HeatedRacks":[)" + Repeat(rack, 300) + "]}");
    const std::string box = R"({"Position":{"x":1.6,"y":0,"z":8.44},"Rotation":{"x":0,"y":90,"z":0},)"
                            R"("CartType":3,"SideOrderType":5,"ItemsCount":2})";
    WriteText("DeliverableData", R"({"DeliverableItems":[],"AvailableBoxes":[)" + Repeat(box, 5) + "]}");
    const std::string pizza =
        R"({"Type":1,"isPlaced":false,"TransformValue":{"pos":{"x":1,"y":0.1,"z":1},"rot":{"x":0,"y":0,"z":0,"w":1}}})";
    WriteText("BakedPizzaData", R"({"Pizzas":[)" + Repeat(pizza, 4) + "]}");
    // Kept from before the load, as the reference for the comparison at the end.
    const std::string racksText = FileText("HeatedRacksData");
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    EnvInitializer* env = EnvInitializer::Instance();
    ASSERT_TRUE(env && env->restored());

    ASSERT_EQ(env->HeatedRacks.size(), 300u);
    EXPECT_TRUE(env->HeatedRacks[0]);
    for (size_t i = 1; i < env->HeatedRacks.size(); ++i)
        ASSERT_FALSE(env->HeatedRacks[i]) << i;
    // 300 saved racks less the one that was built make the 299 in the message.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("299 saved pieces stand inside earlier ones or find the floor full") !=
               std::string::npos;
    }));

    // Five boxes one on another, each its own entry.
    StoreManager* store = StoreManager::instance();
    ASSERT_TRUE(store);
    ASSERT_EQ(store->InstantiatedBoxes.size(), 5u);
    // Sets drop duplicates, so a size of five proves that no two boxes share an entry or a height.
    std::set<int> heights, entries;
    for (auto& b : store->InstantiatedBoxes) {
        ASSERT_TRUE(b);
        entries.insert(b->BoxIndex);
        // Heights come from the record and not from the box's transform. They are rounded to whole
        // tenths so that floats can be compared exactly: 0.8 becomes 8, and the expected 0 to 16
        // is five boxes 0.4 apart from the floor up.
        heights.insert(static_cast<int>(std::lround(
            DeliverableData::Instance().AvailableBoxes.at(static_cast<size_t>(b->BoxIndex)).Position.y *
            10.f)));
    }
    EXPECT_EQ(entries.size(), 5u);
    EXPECT_EQ(heights, (std::set<int>{0, 4, 8, 12, 16}));

    auto loose = engine::SceneManager::activeScene()->FindObjectsOfType<PizzaInformation>();
    ASSERT_EQ(loose.size(), 4u);
    std::set<float> pizzaHeights;
    for (auto* p : loose)
        pizzaHeights.insert(p->transform()->position().y);
    EXPECT_EQ(pizzaHeights.size(), 4u);

    // The racks that were not built stay in the file as they were.
    FlushSaves();
    // Parsed values are compared, not text, so key order and spacing in the rewritten file do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(FileText("HeatedRacksData")), nlohmann::json::parse(racksText));
}
