// Taking pieces out of an open delivery box into a fridge portion, as a player does.
#include "../Render/RenderWindowFixture.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/RefrigeratorsData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Storage/Storage_Shelfs.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "StockingFixture.h"
#include <nlohmann/json.hpp>

namespace {

// A fridge by the dining area (its top level full of colas) and, in front of it, three delivered boxes:
// twelve colas, eight fries and a last cola.
const char* kBoxes = R"({"DeliverableItems":[],"AvailableBoxes":[
  {"Position":{"x":2.2,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":2,"FurnitureType":0,"AccessType":1,"ItemsCount":12,"isTrashed":false},
  {"Position":{"x":3.8,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":5,"FurnitureType":0,"AccessType":1,"ItemsCount":8,"isTrashed":false},
  {"Position":{"x":5.0,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":2,"FurnitureType":0,"AccessType":1,"ItemsCount":1,"isTrashed":false}]})";
const char* kFridge = R"({"Refrigerators":[{"Position":{"x":3,"y":0,"z":2.5},"Rotation":{"x":0,"y":0,"z":0},
  "Portions":[{"sideOrderType":2,"ItemCount":12}]}]})";

class StockingWorld : public StockingWorldBase {
protected:
    ItemsContainer* Box(SideOrderTypes t, int count) {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript && b->ItemInformationScript->selectedSideOrderType == t &&
                b->ItemInformationScript->remainingAmount == count)
                return b;
        return nullptr;
    }
    bool ColaPopup() {
        for (auto& p : EconomyData::Instance().SideOrders)
            if (p.Type == SideOrderTypes::Cola) return p.ShowPricePopup;
        return false;
    }
};

} // namespace

TEST_F(StockingWorld, PiecesGoFromTheOpenBoxIntoTheFridgeAndTheRecordsFollow) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DeliverableData", kBoxes);
    WriteText("RefrigeratorsData", kFridge);
    ResetAllRecords();
    Reload();
    ItemsContainer* cola = Box(SideOrderTypes::Cola, 12);
    ASSERT_TRUE(cola && Level(ShelfTypes::Fridge, 1));

    CarryOpen(cola);
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    // Each piece has landed exactly on its display point.
    ItemPlacement* level1 = Level(ShelfTypes::Fridge, 1)->itemPlacement.get();
    const auto points = level1->GetPointsForItem(StorageLimit::Twelve);
    const auto& shown = level1->Storage()->Racks[1].Objects;
    ASSERT_EQ(shown.size(), 2u);
    for (size_t k = 0; k < shown.size(); ++k)
        EXPECT_LT(glm::length(shown[k]->transform()->position() - points[k]->position()), 1e-3f);
    auto& portion = RefrigeratorsData::Instance().Refrigerators[0].Portions[1];
    EXPECT_EQ(portion.sideOrderType, SideOrderTypes::Cola);
    EXPECT_EQ(portion.ItemCount, 2);
    EXPECT_EQ(cola->ItemInformationScript->remainingAmount, 10);
    EXPECT_EQ(cola->ItemInformationScript->Entry()->ItemsCount, 10);
    FlushSaves();
    auto disk = nlohmann::json::parse(FileText("RefrigeratorsData"));
    EXPECT_EQ(disk["Refrigerators"][0]["Portions"][1]["ItemCount"], 2);
    EXPECT_EQ(nlohmann::json::parse(FileText("DeliverableData"))["AvailableBoxes"][0]["ItemsCount"], 10);

    // Fries belong on a heated rack: the fridge refuses them with the storage hint.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    Frame(5);
    CarryOpen(Box(SideOrderTypes::Fries, 8));
    UseLevel(ShelfTypes::Fridge, 2, -1.4f);
    EXPECT_EQ(Toast(), "Place item into DISPLAY RACK");
    EXPECT_EQ(RefrigeratorsData::Instance().Refrigerators[0].Portions[2].ItemCount, 0);

    // The last cola of a box at a full level is refused, and the price plate's first-time flag stays.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    Frame(5);
    ItemsContainer* last = Box(SideOrderTypes::Cola, 1);
    ASSERT_TRUE(last);
    CarryOpen(last);
    ASSERT_TRUE(ColaPopup());
    UseLevel(ShelfTypes::Fridge, 0, -1.4f);
    EXPECT_EQ(Toast(), "Portion Full! No More Slots");
    EXPECT_EQ(last->ItemInformationScript->remainingAmount, 1);
    EXPECT_TRUE(ColaPopup());
    // Put where it fits, it is the kind's first display: the flag clears and is saved.
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    EXPECT_EQ(RefrigeratorsData::Instance().Refrigerators[0].Portions[1].ItemCount, 3);
    EXPECT_FALSE(ColaPopup());
    FlushSaves();
    const auto economy = nlohmann::json::parse(FileText("EconomyData"));
    bool savedFlag = true;
    for (auto& p : economy["SideOrders"])
        if (p["Type"] == 2) savedFlag = p["ShowPricePopup"].get<bool>();
    EXPECT_FALSE(savedFlag);
}

// An open box in the hands in front of the fridge, drawn in a real window (looked at by a person with
// PIZZERIA_KEEP_STOCK_SCREENSHOT=file).
TEST_F(StockingWorld, OpenBoxInFrontOfTheFridgeOnScreen) {
    rendertest::DisplayGuard display;
    if (!display.Enter()) GTEST_SKIP() << "no display";
    std::unique_ptr<engine::Window> window = engine::Window::Create({"stock", 640, 360, false, false});
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.ok());
    engine::Renderer::SetUIDrawListProvider([] { return engine::UISystem::drawList(); });
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DeliverableData", kBoxes);
    WriteText("RefrigeratorsData", kFridge);
    ResetAllRecords();
    Reload();
    CarryOpen(Box(SideOrderTypes::Cola, 12));
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    PizzaShelf* shelf = Level(ShelfTypes::Fridge, 1);
    AimAt({3.f, 0, 0.9f}, shelf->transform()->position());
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    renderer.Render(w, h);
    const std::string path = rendertest::TempPng("stock");
    ASSERT_TRUE(renderer.WriteScreenshot(path));
    if (const char* keep = std::getenv("PIZZERIA_KEEP_STOCK_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(rendertest::ReadPng(path).has_value());
    engine::Renderer::SetUIDrawListProvider(nullptr);
    rendertest::RemoveTempDir();
}

// One piece into an empty level claims that level alone: the saved record's other levels stay empty
// and kindless, whatever the aim passed over or the hover asked on the way.
TEST_F(StockingWorld, OnePieceClaimsOnlyItsOwnLevelInTheSavedRecord) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    WriteText("DeliverableData", kBoxes);
    WriteText("RefrigeratorsData", R"({"Refrigerators":[{"Position":{"x":3,"y":0,"z":2.5},
      "Rotation":{"x":0,"y":0,"z":0},"Portions":[]}]})");
    ResetAllRecords();
    Reload();
    CarryOpen(Box(SideOrderTypes::Cola, 12));
    // Hovering every level on the way asks each whether the cola fits.
    for (int level : {0, 2, 3}) {
        PizzaShelf* shelf = Level(ShelfTypes::Fridge, level);
        ASSERT_TRUE(shelf);
        AimAt({3.f, 0, 1.1f}, shelf->GetComponent<engine::Collider>()->bounds().center());
    }
    UseLevel(ShelfTypes::Fridge, 1, -1.4f);
    FlushSaves();
    const auto portions =
        nlohmann::json::parse(FileText("RefrigeratorsData"))["Refrigerators"][0]["Portions"];
    ASSERT_EQ(portions.size(), 4u);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(portions[level]["ItemCount"], level == 1 ? 1 : 0);
        EXPECT_EQ(portions[level]["sideOrderType"], level == 1 ? 2 : 0);
    }
}
