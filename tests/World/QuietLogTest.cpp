// A scene where nothing changes writes nothing to the log: state lines (placement, cart, pause) come
// once, when the state changes, never once a frame.
#include "../Hands/StockingFixture.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/PauseMenu.h"
#include "Game/Store/StoreManager.h"
#include <functional>

namespace {

// Collects log lines in lines_ through a debug sink, on top of the stocking world. The sink's
// callback holds this fixture's address, so it must be gone before the fixture is.
class QuietLog : public StockingWorldBase {
protected:
    // The sink is added after the base set-up, so what that logs is not collected.
    void SetUp() override {
        StockingWorldBase::SetUp();
        sink_ = engine::Debug::AddSink(
            [this](engine::Debug::Level, const std::string& s) { lines_.push_back(s); });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        StockingWorldBase::TearDown();
    }
    // Gives the first container marked as holding the cheese oven, or null; containers without
    // item information are passed over.
    static ItemsContainer* OvenBox() {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript &&
                b->ItemInformationScript->selectedFurnitureType == FurnitureType::OvenCheese)
                return b;
        return nullptr;
    }
    std::vector<std::string> lines_;
    int sink_ = 0;
};

} // namespace

TEST_F(QuietLog, AStillSceneLogsNothingFrameAfterFrame) {
    EconomyData::Instance().isTutorial = false;
    StoreManager* store = StoreManager::instance();
    ASSERT_TRUE(store && PauseMenu::instance());
    struct Still {
        const char* name;
        std::function<void()> setUp;
    };
    // The order matters, since each step starts from what the one before left: the store is
    // opened, then closed; the game paused, then resumed; the box picked up, then opened, and the
    // oven it yields is aimed at two places.
    const Still scenes[] = {
        {"standing in the shop", [] {}},
        {"the store open with a line in the cart",
         [&] {
             store->OnClick_OpenStoreButton();
             store->AddItemToCartSideOrder(IngredientTypes::None, SideOrderTypes::Water, FurnitureType::None,
                                           1, ItemType::SideOrder, "");
         }},
        {"the store closed again", [&] { store->OnClick_CloseStoreButton(); }},
        {"paused", [] { PauseMenu::instance()->Open(); }},
        {"resumed", [] { PauseMenu::instance()->Resume(); }},
        {"carrying a box at a shelf",
         [&] {
             // An ASSERT in here ends this lambda only; the loop still goes on to count the lines.
             ItemsContainer* box = OvenBox();
             ASSERT_TRUE(box);
             // For a box at (2, 0, 5) the two points are (2, 0, 3.7) and (2, 0.15, 5): 1.3 short
             // of it along z, and a little above its origin.
             const engine::Vector3 at = box->transform()->position();
             AimAt({at.x, 0, at.z - 1.3f}, at + engine::Vector3(0, 0.15f, 0));
             ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
             Frame(15);
             ASSERT_TRUE(hands->isCarryingItem_Container);
             AimAt({3.05f, 0, 2.2f}, {3.05f, 1.f, -0.3f});
         }},
        {"placing the oven out of its box",
         [&] {
             ASSERT_TRUE(engine::UISystem::Press("HandsControls/OpenBoxButton"));
             Frame(2);
             ASSERT_TRUE(hands->isCarryingItem_MoveableStorage && hands->movableStorageCarriedClone);
             AimAt({3.05f, 0, 2.2f}, {3.05f, 0.f, -0.3f});
         }},
        {"placing the oven where it does not fit",
         [&] {
             AimAt({3.05f, 0, 2.2f}, {5.5f, 0.f, 2.2f});
         }},
    };
    for (const Still& s : scenes) {
        s.setUp();
        Frame(30); // what the change itself logs
        // Lines from the change are dropped here, so anything found after the next 180 frames was
        // logged while nothing was changing. The message below reads front() only when the check
        // fails, that is, when the list has a line.
        lines_.clear();
        Frame(180);
        EXPECT_TRUE(lines_.empty()) << s.name << ": " << lines_.size()
                                    << " lines, the first: " << lines_.front();
    }
}
