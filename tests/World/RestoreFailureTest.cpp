/*
 * Writes a complete saved shop, makes one allocation fail while the gameplay scene loads, and then
 * lets the game run on. The player must see the failure toast, the checked furniture and box lists
 * must be empty, and the files must still hold the text written at the start, even after saving
 * and flushing are tried.
 */
#include "../Support/AllocationFault.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Presentation/Messages/RestoreMessages.h"
#include "Game/Store/StoreManager.h"
#include "WorldFixture.h"
#include <map>

// Memory running out while the saved shop is read: nothing of it is built, no file is written over, and
// the player is told.
TEST_F(WorldTest, OutOfMemoryDuringRestoreLeavesEverySaveAsItWas) {
    // The fault is chosen by byte size alone, so the file and the fault must use the same count. A
    // large, odd count gives a size that other allocations are unlikely to share.
    constexpr size_t kPizzas = 3001;
    std::string pizzas;
    for (size_t i = 0; i < kPizzas; ++i)
        pizzas += std::string(i ? "," : "") + R"({"Type":1,"TransformValue":{"pos":{"x":1,"y":0.1,"z":1}}})";
    // Kept for the whole test: these strings are both what is written and what the files are
    // compared with at the end.
    const std::map<std::string, std::string> saved = {
        {"EconomyData", R"({"isTutorial":false,"cash":321.5,"energy":7})"},
        {"HeatedRacksData", R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0,"z":-5.6},"Racks":[]},)"
                            R"({"Position":{"x":2,"y":0,"z":-5.6},"Racks":[]}]})"},
        {"RefrigeratorsData", R"({"Refrigerators":[{"Position":{"x":-3,"y":0,"z":1}}]})"},
        {"BakingOvensData", R"({"BakingOvens":[{"OvenType":14,"Position":{"x":-1,"y":0,"z":-5}}]})"},
        {"DiningTablesData", R"({"Tables":[{"Position":{"x":3,"y":0,"z":2}}]})"},
        {"DeliverableData",
         R"({"DeliverableItems":[{"cartItemType":3,"sideOrderType":5,"amount":1,)"
         R"("remainingDeliveryTime":1}],"AvailableBoxes":[{"CartType":3,"SideOrderType":5,)"
         R"("ItemsCount":3,"Position":{"x":1.6,"y":0,"z":8.44}}]})"},
        {"BakedPizzaData", R"({"Pizzas":[)" + pizzas + "]}"},
    };
    for (auto& [record, text] : saved)
        WriteText(record, text);
    AcceptPolicy();
    {
        // The loose pizzas' list is the allocation that fails.
        FailAllocationOfSize fault(kPizzas * sizeof(DroppedPizza));
        // The fault lives only in this block, so later frames run with normal memory. Checking
        // that it happened proves the load reached that allocation; otherwise the checks below
        // would say nothing about running out of memory.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Gameplay"));
        EXPECT_TRUE(fault.happened());
    }
    Frames(3);
    auto* toast = engine::UISystem::Find<engine::Text>("HUD/Toast/Label");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, Messages::RestoreFailedToastLang());
    Frames(300); // the delivery would arrive and the ovens bake if anything ran on

    EnvInitializer* env = EnvInitializer::Instance();
    ASSERT_TRUE(env);
    EXPECT_TRUE(env->restoreFailed());
    EXPECT_FALSE(env->restored());
    EXPECT_TRUE(env->HeatedRacks.empty());
    EXPECT_TRUE(env->Ovens.empty());
    ASSERT_TRUE(StoreManager::instance());
    EXPECT_TRUE(StoreManager::instance()->InstantiatedBoxes.empty());

    // Saving must be refused after a failed restore. Flushing both before and after the shutdown
    // also catches writes queued while the scene is torn down.
    EXPECT_FALSE(EconomyData::Save());
    Records::FlushAll();
    engine::SceneManager::Shutdown();
    Records::FlushAll();
    for (auto& [record, text] : saved)
        EXPECT_EQ(FileText(record), text) << record;
    // The trailing dot leaves out the record itself and matches files named after it with a
    // further suffix.
    EXPECT_TRUE(FilesStartingWith("BakedPizzaData.json.").empty());
}
