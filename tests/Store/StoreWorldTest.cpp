/*
 * Plays the store's whole supply chain in the gameplay scene: filling the cart, paying, counting
 * the delivery down, unpacking boxes and finding them again after a restart. Start writes the save
 * files, resets the records and only then loads the scene; Restart does the same on the files
 * already there. Orders wait in DeliverableItems, whose first entry is the one being counted down
 * or unpacked. An unpacked box is tied to its saved entry in AvailableBoxes by BoxIndex, and many
 * checks guard that link. Time is advanced by running frames, 60 to the second.
 */
#include "../World/WorldFixture.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Store/CartItemUIReferences.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include <nlohmann/json.hpp>
#include <set>

namespace {

// Path prefixes of the HUD and of the cart panel. The tests append the name of a button or label
// to them.
constexpr const char* kHud = "StoreCanvas/HUD";
constexpr const char* kCart = "StoreCanvas/StorePanel/Window/StoreSection/Cart";

// Loads the world from chosen save data and looks up rows, boxes and texts. The helpers go through
// `store`, so they work only after Start.
class StoreWorld : public PhysicalWorldTest {
protected:
    // The files have to be written before the records are reset and the scene is loaded. With an
    // empty `deliverable` no such file is written, and the store then places its starter box, a
    // cheese oven.
    void Start(const std::string& economy, const std::string& deliverable = "") {
        WriteText("EconomyData", economy);
        if (!deliverable.empty()) WriteText("DeliverableData", deliverable);
        engine::Prefs::DeleteKey("LastSavedTime"); // fresh records: no time away from an earlier run
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        store = StoreManager::instance();
        ASSERT_TRUE(store);
        WaitForQueueStart();
    }
    // The queue starts once the time away has been taken off it, a quarter second after the start.
    void WaitForQueueStart() {
        const auto& queue = DeliverableData::Instance().DeliverableItems;
        // Stops as soon as the queue is empty, counting or unpacking. The last case matters after
        // a restart in the middle of unpacking, where no countdown comes first. The limit of 60
        // frames is one second, well above the quarter second needed.
        for (int i = 0; i < 60 && !queue.empty() && !store->CountdownRunning() && !store->isUnpacking(); ++i)
            Frames(1);
    }
    // Quits and starts again on the same data folder.
    void Restart() {
        // The scene goes first, then the routines it left behind, so that none of them runs on
        // into the newly loaded one.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        // An instant restart: however long the reload takes on this machine, no time away is counted.
        engine::Prefs::DeleteKey("LastSavedTime");
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        // The old manager went with its scene. Rows and boxes fetched before a restart are just as
        // stale and have to be looked up again.
        store = StoreManager::instance();
        ASSERT_TRUE(store);
        WaitForQueueStart();
    }
    // Finds the row of a side order, or null when the list has none.
    SideOrderUIReferences* Row(SideOrderTypes t) const {
        for (auto& r : store->sideOrderUIReferencesList_Instantiated)
            if (r && r->sideOrderType == t) return r.get();
        return nullptr;
    }
    // Furniture above the current licence has no row at all, so null is also the answer for
    // something that cannot be bought yet.
    FurnitureUIReferences* Row(FurnitureType t) const {
        for (auto& r : store->furnitureUIReferencesList_Instantiated)
            if (r && r->furnitureType == t) return r.get();
        return nullptr;
    }
    // Both kinds have to match. A furniture box is therefore found with SideOrderTypes::None plus
    // its furniture type, and a side order box by its side order alone.
    std::vector<ItemInformation*> Boxes(SideOrderTypes side, FurnitureType fur = FurnitureType::None) const {
        std::vector<ItemInformation*> out;
        for (auto& b : store->InstantiatedBoxes)
            if (b && b->selectedSideOrderType == side && b->selectedFurnitureType == fur)
                out.push_back(b.get());
        return out;
    }
    std::string Text(const std::string& path) const {
        auto* t = engine::UISystem::Find<engine::Text>(path);
        // A missing label gives a marker text, so it cannot be mistaken for a label that is empty.
        return t ? t->text : "<none>";
    }
    std::string Toast() const { return Text("HUD/Toast/Label"); }
    // Reads what is on disk, not what is in memory. Call FlushSaves first, or recent changes may
    // not be there yet.
    nlohmann::json File(const std::string& record) const { return nlohmann::json::parse(FileText(record)); }
    // Every live box is its own entry, and the entry holds what the box holds.
    void ExpectBoxesOwnTheirEntries() const {
        // Goes from boxes to entries only; an entry without a box is not reported. Tests that care
        // about this compare the counts as well.
        const auto& entries = DeliverableData::Instance().AvailableBoxes;
        std::set<int> seen;
        for (auto& b : store->InstantiatedBoxes) {
            ASSERT_TRUE(b);
            ASSERT_GE(b->BoxIndex, 0);
            ASSERT_LT(b->BoxIndex, static_cast<int>(entries.size()));
            // The insert reports false when the index was seen before. Two boxes on one entry
            // would take pieces from the same count.
            EXPECT_TRUE(seen.insert(b->BoxIndex).second) << "two boxes share entry " << b->BoxIndex;
            const BoxItemX& e = entries[static_cast<size_t>(b->BoxIndex)];
            EXPECT_EQ(e.CartType, b->selectedItemType);
            EXPECT_EQ(e.SideOrderType, b->selectedSideOrderType);
            EXPECT_EQ(e.FurnitureType, b->selectedFurnitureType);
        }
    }
    // Tests the condition before each frame and stops on the first one where it holds, which lets
    // a test act in the middle of an unpacking. The condition runs once more for the result, so it
    // should have no side effects.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frames(1);
        return done();
    }

    // Set by Start and Restart after loading; null before that.
    StoreManager* store = nullptr;
};

// The usual player: tutorial over, $500 and 100 energy. The expected balances below are worked out
// from these numbers.
const char* kPlayer = R"({"isTutorial":false,"cash":500,"energy":100})";

} // namespace

TEST_F(StoreWorld, RoadOfStockSurvivesRestartsMidDeliveryAndMidUnpacking) {
    Start(kPlayer);
    ASSERT_TRUE(engine::UISystem::Press(std::string(kHud) + "/StoreButton"));
    ASSERT_TRUE(store->isStoreOpen());
    EXPECT_TRUE(store->openThroughUIButton);

    SideOrderUIReferences* fries = Row(SideOrderTypes::Fries);
    ASSERT_TRUE(fries);
    // One press takes the amount from 1 to 2 packs.
    EXPECT_TRUE(engine::UISystem::Press(fries->increase_Button.get()));
    EXPECT_TRUE(engine::UISystem::Press(fries->addToCart_Button.get()));
    EXPECT_EQ(Toast(), "Item Added into Cart!");
    EXPECT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/FurnitureTab"));
    ASSERT_TRUE(Row(FurnitureType::Fridge));
    EXPECT_TRUE(engine::UISystem::Press(Row(FurnitureType::Fridge)->addToCart_Button.get()));
    EXPECT_EQ(Text(std::string(kCart) + "/Total"), "$52.00"); // 2 packs x 8 x $0.75 + $40

    EXPECT_TRUE(engine::UISystem::Press(std::string(kCart) + "/BuyButton"));
    auto& eco = EconomyData::Instance();
    // The $52.00 leaves the cash, 500 - 52 = 448, and is booked as the day's supply cost at the
    // same time.
    EXPECT_DOUBLE_EQ(eco.cash, 448.0);
    EXPECT_DOUBLE_EQ(eco.daySupplyCosts, 52.0);
    FlushSaves();
    EXPECT_DOUBLE_EQ(File("EconomyData")["daySupplyCosts"].get<double>(), 52.0);
    auto& queue = DeliverableData::Instance().DeliverableItems;
    ASSERT_EQ(queue.size(), 2u);
    // The wait grows by order, not by pack: the two packs of fries ahead add 20 s once.
    EXPECT_FLOAT_EQ(queue[1].remainingDeliveryTime, 75.f); // 55 + 20 for the fries ahead of it
    EXPECT_EQ(queue[1].furnitureType, FurnitureType::Fridge);
    EXPECT_EQ(Toast(), "Item(s) Order Placed.");
    EXPECT_TRUE(store->cartItemUIReferencesList.empty());
    EXPECT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton"));
    EXPECT_FALSE(store->isStoreOpen());

    // The HUD counts the head down from 55 + 5 for its second pack.
    EXPECT_EQ(Text(std::string(kHud) + "/DeliveryUI/Queue/Count"), "2");
    EXPECT_TRUE(store->deliveryUI->activeSelf());
    EXPECT_EQ(Text(std::string(kHud) + "/DeliveryUI/Timer"), "01:00");
    // 60 frames x 30 are half a minute, so the timer goes from 01:00 to 00:30.
    Frames(60 * 30);
    EXPECT_EQ(Text(std::string(kHud) + "/DeliveryUI/Timer"), "00:30");

    Restart();
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 448.0);
    EXPECT_DOUBLE_EQ(EconomyData::Instance().daySupplyCosts, 52.0);
    ASSERT_EQ(DeliverableData::Instance().DeliverableItems.size(), 2u);
    // The countdown carries on from the saved remainder and does not begin again at 60 s. The
    // tolerance covers the frames run until the queue starts.
    EXPECT_NEAR(store->timeRemaining, 30.f, 0.5f);
    EXPECT_EQ(Boxes(SideOrderTypes::None, FurnitureType::OvenCheese).size(), 1u); // the starter box

    // Quit right after the first of the two fries boxes appeared.
    ASSERT_TRUE(RunUntil([&] { return Boxes(SideOrderTypes::Fries).size() == 1; }, 60 * 40));
    ItemInformation* first = Boxes(SideOrderTypes::Fries)[0];
    const engine::Vector3 at = first->transform()->position();
    EXPECT_NEAR(at.z, 8.44f, 0.3f);
    // A full pack of fries shows its eight pieces.
    EXPECT_EQ(first->instantiatedItems.size(), 8u);
    // `first` belongs to the scene that is shut down here and must not be used after this line.
    Restart(); // the rest of the delivery arrives at once
    Frames(60);
    // The box delivered before the restart counts towards the order. Unpacking from the beginning
    // would leave three.
    EXPECT_EQ(Boxes(SideOrderTypes::Fries).size(), 2u) << "only the missing box is delivered";
    // The fries leave the queue once their last box is out, and the fridge moves up and starts
    // counting.
    ASSERT_EQ(DeliverableData::Instance().DeliverableItems.size(), 1u);
    EXPECT_TRUE(store->CountdownRunning());

    // The fridge, sped up with energy.
    store->OnClickStoreBoost_Energy(5);
    // The energy is paid and the remaining wait skipped; these frames give the fridge time to be
    // unpacked.
    Frames(60);
    EXPECT_EQ(EconomyData::Instance().energy, 95);
    EXPECT_EQ(Boxes(SideOrderTypes::None, FurnitureType::Fridge).size(), 1u);
    EXPECT_TRUE(DeliverableData::Instance().DeliverableItems.empty());
    EXPECT_FALSE(store->deliveryUI->activeSelf());

    ExpectBoxesOwnTheirEntries();
    // The starter oven, two boxes of fries and the fridge.
    EXPECT_EQ(DeliverableData::Instance().AvailableBoxes.size(), 4u);
    Restart();
    // Restoring has to give the same four boxes. Placing the starter box again or repeating a
    // finished delivery would show up as a fifth.
    EXPECT_EQ(store->InstantiatedBoxes.size(), 4u);
    EXPECT_EQ(Boxes(SideOrderTypes::Fries).size(), 2u);
    ExpectBoxesOwnTheirEntries();
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 448.0);
}

// The order at the head stays in the queue until its last box is out. Starting a countdown in
// between would treat it as not yet delivered, so neither buying nor coming back may do so.
TEST_F(StoreWorld, CheckoutAndReturnFromBackgroundWhileUnpackingDoNotRestartTheHead) {
    Start(
        kPlayer,
        R"({"DeliverableItems":[{"cartItemType":3,"sideOrderType":5,"amount":4,"remainingDeliveryTime":0.2}],
                      "AvailableBoxes":[]})");
    ASSERT_TRUE(RunUntil([&] { return Boxes(SideOrderTypes::Fries).size() == 1; }, 120));
    ASSERT_TRUE(store->isUnpacking());

    store->OnClick_OpenStoreButton();
    // Bought while the fries are still being unpacked, which makes the water second in the queue.
    Row(SideOrderTypes::Water)->OnClick_AddToCartButton();
    store->OnClick_BuyCartButton();
    store->CheckItemsDeliveryManagement(); // the game came back from the background
    EXPECT_FALSE(store->CountdownRunning());
    // Two orders: the fries, still not finished, and the water behind them.
    EXPECT_EQ(Text(std::string(kHud) + "/DeliveryUI/Queue/Count"), "2");

    Frames(120);
    EXPECT_EQ(Boxes(SideOrderTypes::Fries).size(), 4u);
    const auto& queue = DeliverableData::Instance().DeliverableItems;
    // Only the fries may be removed at the end of the unpacking. Removing one entry too many would
    // lose an order already paid for.
    ASSERT_EQ(queue.size(), 1u) << "the paid water order must stay queued";
    EXPECT_EQ(queue[0].sideOrderType, SideOrderTypes::Water);
    EXPECT_TRUE(store->CountdownRunning());
    // The water was given 55 + 20 = 75 s for the one order ahead of it. At most two seconds have
    // passed since its countdown began.
    EXPECT_GT(store->timeRemaining, 70.f);
    ExpectBoxesOwnTheirEntries();
}

TEST_F(StoreWorld, SpeedUpsChargeNothingWithoutACountdownAndTheAdPathIsRefusedWithNoFill) {
    Start(kPlayer);
    // With nothing on its way both speed-ups do nothing: the energy stays at 100 and no wait is
    // left pending.
    store->OnClickStoreBoost_Energy(5);
    store->OnClickStoreSpeedupReward();
    Frames(60);
    EXPECT_EQ(EconomyData::Instance().energy, 100);
    EXPECT_FALSE(store->onEnergyWait);

    store->OnClick_OpenStoreButton();
    Row(SideOrderTypes::Cola)->OnClick_AddToCartButton();
    store->OnClick_BuyCartButton();
    store->OnClick_CloseStoreButton();
    store->OnClickStoreSpeedupReward(); // no ad is ever ready
    Frames(30);
    // A single pack with an empty queue takes 55 s. Half a second later more than 50 s have to
    // remain, so the refused reward did not shorten the wait.
    EXPECT_GT(store->timeRemaining, 50.f);

    // Two short of the price of 5. Nothing is taken, the countdown goes on, and the store, closed
    // a moment ago, opens again.
    EconomyData::Instance().energy = 3;
    store->OnClickStoreBoost_Energy(5);
    Frames(30);
    EXPECT_EQ(EconomyData::Instance().energy, 3);
    EXPECT_EQ(Toast(), "Not Enough Energy!");
    EXPECT_TRUE(store->isStoreOpen());
    EXPECT_TRUE(store->CountdownRunning());
}

// A purchase goes through completely or not at all. With $10 for a $40 fridge the cash, the day's
// costs and the queue stay as they were, and the cart keeps its line for another try.
TEST_F(StoreWorld, ShortCashChangesNothingAndCountdownProgressIsSavedOnItsOwn) {
    Start(R"({"isTutorial":false,"cash":10})");
    store->OnClick_OpenStoreButton();
    Row(FurnitureType::Fridge)->OnClick_AddToCartButton();
    store->OnClick_BuyCartButton();
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 10.0);
    EXPECT_DOUBLE_EQ(EconomyData::Instance().daySupplyCosts, 0.0);
    EXPECT_TRUE(DeliverableData::Instance().DeliverableItems.empty());
    EXPECT_EQ(store->cartItemUIReferencesList.size(), 1u);
    EXPECT_EQ(Toast(), "Not Enough Cash!");

    // Exactly the total in cash is enough.
    store->OnClick_ClearCartButton();
    // Two presses on the same row make one order of two packs, so the price is 2 x 4.80 = $9.60
    // and the delivery takes 55 + 5 = 60 s.
    Row(SideOrderTypes::Water)->OnClick_AddToCartButton(); // $4.80
    Row(SideOrderTypes::Water)->OnClick_AddToCartButton();
    EconomyData::Instance().cash = 9.60;
    store->OnClick_BuyCartButton();
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 0.0);
    ASSERT_EQ(DeliverableData::Instance().DeliverableItems.size(), 1u);
    EXPECT_FLOAT_EQ(DeliverableData::Instance().DeliverableItems[0].remainingDeliveryTime, 60.f);

    // After 7 s the live countdown stands near 53 s, while the save made at 5 s holds about 55.
    // Both lie inside the limits, but the original 60 does not, so a missing save is noticed.
    Frames(60 * 7);
    FlushSaves();
    const auto saved = File("DeliverableData")["DeliverableItems"][0]["remainingDeliveryTime"].get<float>();
    EXPECT_LE(saved, 55.5f);
    EXPECT_GE(saved, 53.f);
}

TEST_F(StoreWorld, RestoredBoxesKeepOwnEntriesWhenTakingPiecesAndBinning) {
    // The first entry is trashed and the third is of a kind that loading drops. The second and
    // fourth move up to 0 and 1, and their boxes have to use these new positions; an index counted
    // in the file would point past the end.
    Start(kPlayer, R"({"DeliverableItems":[],"AvailableBoxes":[
        {"Position":{"x":0.4,"y":0,"z":8.44},"Rotation":{"x":0,"y":90,"z":0},"CartType":1,"FurnitureType":3,"ItemsCount":1,"isTrashed":true},
        {"Position":{"x":1.6,"y":0,"z":8.44},"Rotation":{"x":0,"y":90,"z":0},"CartType":3,"SideOrderType":5,"ItemsCount":5},
        {"Position":{"x":2.8,"y":0,"z":8.44},"Rotation":{"x":0,"y":0,"z":0},"CartType":1,"FurnitureType":5,"ItemsCount":1},
        {"Position":{"x":2.8,"y":0,"z":8.44},"Rotation":{"x":0,"y":0,"z":0},"CartType":1,"FurnitureType":1,"ItemsCount":1}]})");
    // A reference to the live list, so the checks below see each change the boxes make.
    auto& entries = DeliverableData::Instance().AvailableBoxes;
    ASSERT_EQ(entries.size(), 2u);
    ItemInformation* fries = Boxes(SideOrderTypes::Fries).at(0);
    ItemInformation* chairs = Boxes(SideOrderTypes::None, FurnitureType::ChairsSet).at(0);
    EXPECT_EQ(fries->BoxIndex, 0);
    EXPECT_EQ(chairs->BoxIndex, 1);
    EXPECT_EQ(fries->instantiatedItems.size(), 5u);
    EXPECT_NEAR(fries->transform()->eulerAngles().y, 90.f, 1e-3f);

    // Taking a piece lowers the saved count and removes the shown piece together, from 5 to 4.
    EXPECT_TRUE(fries->TakePiece());
    EXPECT_EQ(entries[0].ItemsCount, 4);
    EXPECT_EQ(fries->instantiatedItems.size(), 4u);
    // The binned box is only flagged; its entry stays in place. Erasing it right away would shift
    // the entries behind it and break the indices of their boxes.
    ASSERT_TRUE(chairs->GetComponent<ItemsContainer>()->SaveBoxAsTrash(true));
    EXPECT_TRUE(entries[1].isTrashed);
    EXPECT_FALSE(entries[0].isTrashed);
    EXPECT_EQ(entries[0].ItemsCount, 4);
    // The list of boxes is checked after a frame has passed, when the binned one is gone from it.
    Frames(1);
    EXPECT_EQ(store->InstantiatedBoxes.size(), 1u);

    Restart();
    // The flagged entry is gone after the reload, and the fries come back with the four pieces
    // that were left.
    ASSERT_EQ(store->InstantiatedBoxes.size(), 1u);
    EXPECT_EQ(store->InstantiatedBoxes[0]->BoxIndex, 0);
    EXPECT_EQ(store->InstantiatedBoxes[0]->instantiatedItems.size(), 4u);
}

// The saved count and the pieces on show can differ when a box has nothing to build them from.
// Taking from such a box gives null and leaves the count at 3, so no piece is lost from the save
// without being handed out.
TEST_F(StoreWorld, BoxWithACountButNoPiecesHandsNothingOut) {
    Start(kPlayer, R"({"DeliverableItems":[],"AvailableBoxes":[]})");
    auto& entries = DeliverableData::Instance().AvailableBoxes;
    BoxItemX entry;
    entry.CartType = ItemType::SideOrder;
    entry.SideOrderType = SideOrderTypes::Fries;
    entry.ItemsCount = 3;
    entries.push_back(entry);
    auto* g = engine::SceneManager::activeScene()->CreateGameObject("BareBox");
    auto* info = g->AddComponent<ItemInformation>();
    info->selectedSideOrderType = SideOrderTypes::Fries;
    // The argument is the position in AvailableBoxes: it ties the box to the entry just added and
    // takes over its count of 3.
    info->GenerateBoxItems(0); // no layout and no FurnitureItemInfo: shows nothing
    EXPECT_EQ(info->remainingAmount, 3);
    EXPECT_EQ(info->PeekPiece(), nullptr);
    EXPECT_EQ(info->TakePiece(), nullptr);
    EXPECT_EQ(entries[0].ItemsCount, 3);

    // Only one entry exists, so 7 is out of range. The box lets go of entry 0 and is left with
    // index -1 and no entry.
    info->GenerateBoxItems(7);
    EXPECT_EQ(info->BoxIndex, -1);
    EXPECT_EQ(info->Entry(), nullptr);
}

TEST_F(StoreWorld, CatalogueRowsCartLinesAndNewItemFlags) {
    // The fridge counts as ordered before, which should keep it from being offered as new; the
    // chairs have no such flag and should be.
    Start(R"({"isTutorial":false,"cash":500,"IsFridgeOrdered":true})");
    store->OnClick_OpenStoreButton();
    int visible = 0;
    // Counts the rows switched on, not the length of the list.
    for (auto& r : store->sideOrderUIReferencesList_Instantiated)
        visible += r->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, 3); // licence 1: water, cola, fries
    // The list's layout group stacks the rows and its fitter sizes the content when the UI lays out.
    engine::UISystem::UpdateLayout();
    auto* content = store->ingredientContainer->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 3 * 150.f + 2 * 12.f);
    EXPECT_FALSE(EconomyData::Instance().IsFridgeAvailable) << "a fridge bought before is not new";
    EXPECT_TRUE(EconomyData::Instance().IsChairAvailable);
    EXPECT_TRUE(Row(FurnitureType::ChairsSet)->newItem_Badge->activeSelf());
    EXPECT_FALSE(Row(FurnitureType::OvenPepperoni)) << "needs licence 2";

    SideOrderUIReferences* fries = Row(SideOrderTypes::Fries);
    // One pack: 8 x 0.75 = 6.00.
    EXPECT_EQ(fries->totalPrice_Text->text, "$6.00");
    fries->OnDecreaseButton();
    EXPECT_EQ(fries->amount, 1);
    // Six steps up from 1 would give 7; the row stops at 5, and the label follows the number.
    for (int i = 0; i < 6; ++i)
        fries->OnIncreaseButton();
    EXPECT_EQ(fries->amount, 5);
    EXPECT_EQ(fries->amount_Text->text, "5");
    fries->OnClick_AddToCartButton();
    // The row keeps its amount after adding, so the second press adds five more to the same line.
    // A cart line may therefore hold 10, although a row stops at 5.
    fries->OnClick_AddToCartButton();
    Row(SideOrderTypes::Cola)->OnClick_AddToCartButton();
    ASSERT_EQ(store->cartItemUIReferencesList.size(), 2u);
    EXPECT_EQ(store->cartItemUIReferencesList[0]->amount, 10);
    // Ten packs of fries at 600 cents and one of cola at 720.
    EXPECT_EQ(store->cartTotalCents(), 6000 + 720);
    EXPECT_EQ(Text(std::string(kCart) + "/Total"), "$67.20");

    CartItemUIReferences* cola = store->cartItemUIReferencesList[1].get();
    cola->OnIncreaseButton();
    EXPECT_EQ(store->cartTotalCents(), 6000 + 1440);
    cola->OnDecreaseButton();
    // The first step down goes from 2 to 1, this one to 0, which removes the line from the cart.
    // `cola` must not be used afterwards.
    cola->OnDecreaseButton();
    ASSERT_EQ(store->cartItemUIReferencesList.size(), 1u);
    EXPECT_EQ(Text(std::string(kCart) + "/Total"), "$60.00");

    // Clearing the cart and trying to buy with an empty one give two different messages. The
    // failed purchase puts nothing in the queue.
    store->OnClick_ClearCartButton();
    EXPECT_EQ(Toast(), "Cart Empty!");
    EXPECT_EQ(store->cartTotalCents(), 0);
    store->OnClick_BuyCartButton();
    EXPECT_EQ(Toast(), "Cart is empty!");
    EXPECT_TRUE(DeliverableData::Instance().DeliverableItems.empty());

    // Buying the dining set clears its new-item flag.
    Row(FurnitureType::ChairsSet)->OnClick_AddToCartButton();
    store->OnClick_BuyCartButton();
    // The purchase itself ends the new state, without waiting for the delivery: Available goes
    // off, Ordered goes on and the badge disappears at once.
    EXPECT_FALSE(EconomyData::Instance().IsChairAvailable);
    EXPECT_TRUE(EconomyData::Instance().IsChairOrdered);
    EXPECT_FALSE(Row(FurnitureType::ChairsSet)->newItem_Badge->activeSelf());
}

// An unknown kind from a save must not block the queue. The first order has kind 99 and an amount
// of 300; it is removed without a box or an entry, and the two packs of fries behind it arrive as
// usual.
TEST_F(StoreWorld, AnOrderOfAKindTheCatalogueDoesNotSellBringsNoBoxesAndTheNextOneStillArrives) {
    Start(kPlayer, R"({"DeliverableItems":[
        {"cartItemType":3,"sideOrderType":99,"amount":300,"remainingDeliveryTime":0.2},
        {"cartItemType":3,"sideOrderType":5,"amount":2,"remainingDeliveryTime":0.2}],"AvailableBoxes":[]})");
    // An empty queue means both orders are done. Five seconds are enough because each has only 0.2
    // s left.
    ASSERT_TRUE(RunUntil([&] { return DeliverableData::Instance().DeliverableItems.empty(); }, 60 * 5));
    EXPECT_EQ(Boxes(SideOrderTypes::Fries).size(), 2u);
    EXPECT_EQ(store->InstantiatedBoxes.size(), 2u) << "no empty boxes for the unknown kind";
    EXPECT_EQ(DeliverableData::Instance().AvailableBoxes.size(), 2u);
    ExpectBoxesOwnTheirEntries();
}

TEST_F(StoreWorld, TheHeaderTabOfTheShownSectionIsTheHighlightedOne) {
    Start(kPlayer);
    store->OnClick_OpenStoreButton();
    const char* const tabs[] = {"StoreTab", "ManageTab", "ServicesTab"};
    auto colour = [](const char* tab) {
        auto* image =
            engine::UISystem::Find<engine::Image>(std::string("StoreCanvas/StorePanel/Window/Header/") + tab);
        // An impossible colour stands for a tab that was not found. If both tabs below were
        // missing, their colours would be equal and the check that they differ would fail.
        return image ? image->color : engine::Vector4(-1.f);
    };
    // The store opens on its first section, so the two colours are read from the screen instead of
    // being written into the test.
    const engine::Vector4 selected = colour("StoreTab");
    const engine::Vector4 plain = colour("ManageTab");
    ASSERT_NE(selected, plain);
    for (int shown = 0; shown < 3; ++shown) {
        if (shown == 0) store->OnClick_StoreSectionButton();
        if (shown == 1) store->OnClick_ManageSectionButton();
        if (shown == 2) store->OnClick_ServicesSectionButton();
        // All three tabs are checked after each switch, so a highlight left on the previous tab
        // fails as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(colour(tabs[i]), i == shown ? selected : plain) << tabs[i] << " with section " << shown;
    }
}

// Long countdowns move by the time that passed: at 600,000 s a float step of 1/60 s is lost, at 300,000 s
// it is rounded up to 1/32 s.
TEST_F(StoreWorld, LongDeliveryCountdownsRunAtTheClocksPace) {
    // Floats near 600,000 lie 1/16 s apart, so subtracting 1/60 s changes nothing. Near 300,000
    // they lie 1/32 s apart and each step is rounded up to that: 12 s of frames, 720 steps, would
    // take off 22.5 s.
    for (double start : {600000.0, 300000.0}) {
        SCOPED_TRACE(start);
        Start(kPlayer, R"({"DeliverableItems":[{"cartItemType":3,"sideOrderType":5,"amount":1,)"
                       R"("remainingDeliveryTime":)" +
                           std::to_string(start) + R"(}],"AvailableBoxes":[]})");
        ASSERT_TRUE(store->CountdownRunning());
        Frames(60 * 12);
        EXPECT_NEAR(store->timeRemaining, start - 12.0, 0.05);
        FlushSaves();
        const double saved = File("DeliverableData")["DeliverableItems"][0]["remainingDeliveryTime"];
        // Saves fall at 5 s and 10 s, so after 12 s the file holds the value from the tenth
        // second.
        EXPECT_NEAR(saved, start - 10.0, 0.05) << "progress is saved every 5 s";
        // The second start value loads a fresh scene in the same test, so the first scene and its
        // routines are cleared away as in Restart.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
    }
}
