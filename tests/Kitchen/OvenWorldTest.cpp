// Ovens in the real gameplay scene under the fixed 1/60 s step: baking, restore, boost, the oven panel
// and the carried stack of boxed pizzas.
#include "../Player/PlayerFixture.h"
#include "../Support/FakeFileOps.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/DaySummary.h"
#include "Game/HUD/UIManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/OvenUpgradePanel.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"

namespace {

// Frames in one simulated second. Seconds() multiplies by it, so it has to match the fixed 1/60 s
// step or every wait in these tests lasts the wrong time.
constexpr int kFps = 60;

// SetUp ends the tutorial so that an oven bakes on its own timer as soon as it is set down. The
// last OvenWorld test turns the tutorial back on for itself.
class OvenWorld : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        EndTutorial();
    }

    // A cheese oven set down in the kitchen, registered like one the player placed.
    BakingOven* SetDownOven(engine::Vector3 at = {-3.f, 0.f, -5.f}) {
        const auto* info = GameDataManager::instance()->GetFurnitureInfo(FurnitureType::OvenCheese);
        engine::GameObject* g = engine::Instantiate(info->Template(), at, engine::math::Euler({0, 0, 0}));
        auto* oven = g->GetComponent<BakingOven>();
        // Entry() finds the oven's record through its furniture index, so a test may only call it
        // once the oven has been registered here.
        oven->SavePosition(g->transform());
        return oven;
    }
    static std::vector<PizzaInformation*> InSlots(BakePizzas* b) {
        std::vector<PizzaInformation*> out;
        // Walks the points in slot order, so front() is the pizza in the lowest occupied slot. A
        // slot counts only when it is both marked occupied and holds an object.
        for (auto& s : b->pizzaSpawnPoints)
            if (s.isOccupied && s.i) out.push_back(s.i->GetComponent<PizzaInformation>());
        return out;
    }
    // Takes every waiting pizza off the oven and away.
    static int Empty(BakePizzas* b) {
        int n = 0;
        // InSlots returns its own list, so slots may be freed inside the loop without upsetting
        // the walk. OnPickPizza comes before Destroy, so the slot and the record are released
        // while the pizza still exists.
        for (PizzaInformation* p : InSlots(b)) {
            p->OnPickPizza();
            engine::Destroy(p->gameObject());
            ++n;
        }
        return n;
    }
    void Seconds(double s, const std::function<void()>& each = {}) {
        // The frame count is cut to a whole number: 0.5 s gives 30 frames. The callback runs after
        // each frame and so sees that frame's result.
        for (int i = 0; i < static_cast<int>(s * kFps); ++i) {
            Frame();
            if (each) each();
        }
    }
    const BakingOvenX& Entry(BakingOven* oven) {
        // Refers to the live record in memory, not the file. Ask again after a restart or after
        // the list changes; at() throws if the index is outside the list.
        return BakingOvensData::Instance().BakingOvens.at(static_cast<size_t>(oven->FurnitureIndex()));
    }
    // Quits (everything written) and starts the gameplay scene again from the files.
    void Restart() {
        // Saves are queued, so they must reach the files before the scene is rebuilt from them.
        // Pointers to scene objects taken before this call must not be used after it.
        FlushSaves();
        RestartFromDisk();
    }
    static BakingOven* OnlyOven() {
        EnvInitializer* env = EnvInitializer::Instance();
        // Gives null unless there is exactly one oven, so a restore that loses or doubles an oven
        // fails the caller's ASSERT_TRUE.
        return env && env->Ovens.size() == 1 ? env->Ovens[0].get() : nullptr;
    }
};

} // namespace

TEST_F(OvenWorld, ANewOvenFillsItsSlotsOnItsTimerThenWaitsForRoom) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    ASSERT_EQ(oven->bakingOvenCapacity, b->UpgradeInfo.DefaultCapacity);
    const float t = oven->TimerBTW;
    const int cap = oven->bakingOvenCapacity;
    ASSERT_GT(t, 0.f);
    // The economy counter is a running total, so the tests compare how much it grew and not its
    // value.
    const int baked = EconomyData::Instance().BakedPizzaCount;

    // With capacity 4 this stops half a second before the fourth interval ends, so three pizzas
    // are ready. The next second crosses that moment and brings the fourth.
    Seconds(t * cap - 0.5);
    EXPECT_EQ(b->AvailablePizzas, cap - 1);
    Seconds(1.0);
    EXPECT_EQ(b->AvailablePizzas, cap);
    EXPECT_EQ(EconomyData::Instance().BakedPizzaCount, baked + cap);
    EXPECT_EQ(Entry(oven).AvailablePizzas, cap);
    // Laid in the first slots, each under its own point, and nothing more while full.
    for (int i = 0; i < cap; ++i) {
        const auto& slot = b->pizzaSpawnPoints[static_cast<size_t>(i)];
        ASSERT_TRUE(slot.isOccupied && slot.i);
        EXPECT_EQ(slot.i->transform()->parent(), slot.t->transform());
        EXPECT_TRUE(slot.i->GetComponent<PizzaInformation>()->isPlaced);
    }
    Seconds(t * 2);
    EXPECT_EQ(b->AvailablePizzas, cap);
    // Calls the spawn directly, past the timer: a full oven has to be refused by InstantiatePizza
    // itself, not only by the baking loop.
    EXPECT_EQ(b->InstantiatePizza(), nullptr);
    EXPECT_FALSE(b->itemsToDisable.at(0)->activeSelf());

    // Taking one frees its slot at once in the record; the next comes one interval later.
    PizzaInformation* taken = InSlots(b).front();
    taken->OnPickPizza();
    EXPECT_EQ(b->AvailablePizzas, cap - 1);
    EXPECT_EQ(Entry(oven).AvailablePizzas, cap - 1);
    EXPECT_FALSE(b->pizzaSpawnPoints[0].isOccupied);
    Frame();
    EXPECT_TRUE(b->itemsToDisable.at(0)->activeSelf());
    // The oven stood full for two whole intervals, yet no pizza comes early. Time spent full is
    // not saved up; the wait for the freed slot is a whole interval.
    Seconds(t - 0.5);
    EXPECT_EQ(b->AvailablePizzas, cap - 1);
    Seconds(1.0);
    EXPECT_EQ(b->AvailablePizzas, cap);
    EXPECT_TRUE(b->pizzaSpawnPoints[0].isOccupied); // the freed slot first
}

TEST_F(OvenWorld, OverFourteenMinutesTheCountMatchesTheTimer) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    const int baked = EconomyData::Instance().BakedPizzaCount;
    int taken = 0;
    // Emptying after every one of the 50400 frames keeps the oven from ever standing full, so only
    // the timer limits the count. An interval of 20 s, for example, would give 840 / 20 = 42
    // pizzas.
    Seconds(840.0, [&] { taken += Empty(b); });
    const int expected = static_cast<int>(840.0 / oven->TimerBTW);
    // One pizza of slack allows for an interval that ends right at the edge of the run, where
    // summed float steps can fall on either side.
    EXPECT_NEAR(EconomyData::Instance().BakedPizzaCount - baked, expected, 1);
    EXPECT_NEAR(taken, expected, 1);
}

TEST_F(OvenWorld, ABoostBakesSevenTimesFasterAndSavesNowAndThen) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    const float duration = EconomyData::Instance().ovenBoostTotalDuration;
    ASSERT_FLOAT_EQ(duration, 120.f);

    // A full oven: only the boost itself writes the record while it runs.
    Seconds(oven->TimerBTW * oven->bakingOvenCapacity + 1.0);
    ASSERT_EQ(b->AvailablePizzas, oven->bakingOvenCapacity);
    // Clears out writes still waiting from the baking, so that the counter put in next sees only
    // what follows.
    FlushSaves();
    auto counting = std::make_shared<testsupport::CountingFileOps>();
    DataManagementX::SaveQueue::Get().UseFileOps(counting);
    b->EnableBoost();
    EXPECT_TRUE(b->BoostEffect->activeSelf());
    EXPECT_TRUE(Entry(oven).isBoosted);
    Seconds(60.0);
    // Half of the 120 s has passed. The record in memory stays within 0.1 s of the running boost,
    // although the file is written far less often.
    EXPECT_NEAR(Entry(oven).RemainingBoostTime, 60.f, 0.1f);
    EXPECT_EQ(b->TimerText, BakingOven::BoostTimerText(b->BoostTime));
    // Going to the background writes the time left at once.
    engine::AppEvents::pauseChanged().Invoke(true);
    FlushSaves();
    EXPECT_NEAR(nlohmann::json::parse(FileText("BakingOvensData"))["BakingOvens"][0]["RemainingBoostTime"]
                    .get<float>(),
                b->BoostTime, 1e-3f);
    engine::AppEvents::pauseChanged().Invoke(false);
    // Together with the 60 s above this makes 121 s, one second past the end of the boost, so the
    // switch-off and its last save are included.
    Seconds(61.0);
    FlushSaves();
    const int writes = counting->WritesOf(PathOf("BakingOvensData"));
    DataManagementX::SaveQueue::Get().UseFileOps(nullptr);
    EXPECT_FALSE(b->IsBoostEnable);
    EXPECT_FLOAT_EQ(b->Multiplier, 1.f);
    EXPECT_FALSE(b->BoostEffect->activeSelf());
    EXPECT_FALSE(Entry(oven).isBoosted);
    // Over 121 s these limits allow about one write every 3 to 6 s. Too few would lose boost time
    // on a sudden stop; too many would load the disk.
    EXPECT_GE(writes, 20); // the time left is kept
    EXPECT_LE(writes, 40); // but not on every one of 7260 frames

    // Boosted and emptied as it bakes: the pizzas of 840 s in 120 s.
    Empty(b);
    const int baked = EconomyData::Instance().BakedPizzaCount;
    b->EnableBoost();
    Seconds(duration, [&] { Empty(b); });
    // Seven times the speed for 120 s equals 7 * 120 = 840 s of normal baking, hence the same
    // figure as in the fourteen-minute test.
    EXPECT_NEAR(EconomyData::Instance().BakedPizzaCount - baked, static_cast<int>(840.0 / oven->TimerBTW), 1);
}

TEST_F(OvenWorld, PizzasTakenBeforeAQuitDoNotComeBackAndRestoredOnesAreNotCountedAgain) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    // Three intervals fill slots 0, 1 and 2. The extra half second is far short of a fourth pizza,
    // so the count stays at three until the quit.
    Seconds(oven->TimerBTW * 3 + 0.5);
    ASSERT_EQ(b->AvailablePizzas, 3);
    // Two picked up through the pizzas' own interaction, then quit before the next one is baked.
    auto pizzas = InSlots(b);
    for (int i = 0; i < 2; ++i)
        pizzas[static_cast<size_t>(i)]->GetComponent<PizzaContainer>()->Interact();
    ASSERT_EQ(PlayerHands::instance()->pizzaContainers_Carried.size(), 2u);
    const int baked = EconomyData::Instance().BakedPizzaCount;

    Restart();
    BakingOven* again = OnlyOven();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bakePizzas()->AvailablePizzas, 1);
    EXPECT_EQ(InSlots(again->bakePizzas()).size(), 1u);
    // The pizza left behind lay in slot 2, but the record keeps a count and not slot numbers, so
    // the restored one is laid in the first slot.
    EXPECT_TRUE(again->bakePizzas()->pizzaSpawnPoints[0].isOccupied);
    // Restoring puts pizzas back without adding to the lifetime total, otherwise each start of the
    // game would raise it.
    EXPECT_EQ(EconomyData::Instance().BakedPizzaCount, baked);
    // The two carried ones are loose pizzas now, each once.
    EXPECT_EQ(BakedPizzaData::Instance().Pizzas.size(), 2u);
}

TEST_F(OvenWorld, SavedCountsBeyondTheSlotsAreKeptWithinThem) {
    EndTutorial();
    auto& ovens = BakingOvensData::Instance().BakingOvens;
    ovens.clear();
    // A record with values far out of range: more pizzas than slots, no baking time, and a level
    // beyond the last step. The checks below show each brought back to something the oven can use.
    BakingOvenX e({-3.f, 0.f, -5.f}, {0, 0, 0}, FurnitureType::OvenCheese, 60, 0.f, 60, 99, true, 1e9f);
    ovens.push_back(e);
    // Restart rebuilds the scene from the files, so the edited list has to be saved or the old one
    // would be loaded.
    BakingOvensData::Save();
    Restart();
    BakingOven* oven = OnlyOven();
    ASSERT_TRUE(oven);
    BakePizzas* b = oven->bakePizzas();
    EXPECT_EQ(oven->bakingOvenCapacity, b->SlotCount());
    EXPECT_EQ(b->AvailablePizzas, b->SlotCount());
    EXPECT_EQ(InSlots(b).size(), static_cast<size_t>(b->SlotCount()));
    EXPECT_GT(oven->TimerBTW, 0.f);
    EXPECT_EQ(oven->CurrentLevel, b->UpgradeInfo.Steps());
    EXPECT_TRUE(oven->IsMax());
    EXPECT_EQ(b->InstantiatePizza(), nullptr); // full: no slot past the end
    Frame(5);
}

TEST_F(OvenWorld, TheUpgradePanelSellsFiveStepsAndRefusesWhatCannotBePaid) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    ASSERT_EQ(b->UpgradeInfo.Steps(), 5);
    OvenUpgradePanel* panel = OvenUpgradePanel::instance();
    ASSERT_TRUE(panel);
    // Reads the label afresh on each call, so the same path can be checked again after a purchase
    // changes the panel.
    auto text = [](const char* path) { return engine::UISystem::Find<engine::Text>(path)->text; };
    auto& eco = EconomyData::Instance();

    // Tapping the oven opens the panel for it.
    PlayerHands::openOvenPizzaMenu(oven->gameObject());
    Frame();
    ASSERT_TRUE(Shown("OvenUpgradePanel/Panel"));
    // The panel counts levels from 1 while CurrentLevel starts at 0, which is why the loop below
    // expects i + 2 after purchase i.
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/LevelValue"), "1");
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/CapacityValue"), "4");
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/FreeValue"), "0" + std::to_string(4 - b->AvailablePizzas));
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/UpgradeButton/Price"), "$150");
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/TimeNext"), "17 sec");

    // One cent under the price of $150. The button still accepts the press; the refusal happens in
    // its handler, which leaves level and cash alone.
    eco.cash = 149.99;
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
    EXPECT_EQ(oven->CurrentLevel, 0);
    EXPECT_DOUBLE_EQ(eco.cash, 149.99);

    eco.cash = 10000;
    struct Step {
        int price, capacity;
        float time;
    };
    // Price, capacity and seconds per pizza after each purchase. The five prices add up to $4750,
    // so $5250 is left and the refusal at the top level cannot be due to lack of money.
    const Step steps[] = {{150, 5, 17}, {300, 6, 14}, {600, 7, 11}, {1200, 8, 8}, {2500, 10, 6}};
    double cash = 10000;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
        cash -= steps[i].price;
        EXPECT_DOUBLE_EQ(eco.cash, cash);
        EXPECT_EQ(oven->CurrentLevel, i + 1);
        EXPECT_EQ(oven->bakingOvenCapacity, steps[i].capacity);
        EXPECT_FLOAT_EQ(oven->TimerBTW, steps[i].time);
        // The saved record must change together with the oven, or a restart would bring back the
        // level before the purchase.
        EXPECT_EQ(Entry(oven).Capacity, steps[i].capacity);
        EXPECT_EQ(Entry(oven).CurrentLevel, i + 1);
        EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/LevelValue"), std::to_string(i + 2));
    }
    EXPECT_TRUE(oven->IsMax());
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/UpgradeButton/Price"), "Max");
    EXPECT_EQ(text("OvenUpgradePanel/Panel/Card/TimeNext"), "Max");
    EXPECT_FLOAT_EQ(
        engine::UISystem::Find<engine::Image>("OvenUpgradePanel/Panel/Card/TimeBarBack/Fill")->fillAmount,
        1.f);
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
    EXPECT_EQ(oven->CurrentLevel, 5);
    EXPECT_DOUBLE_EQ(eco.cash, cash);
    EXPECT_EQ(UIManager::instance()->toast_Text->text, "Fully Upgraded");

    // Energy: 4 is refused, 5 leaves 0 and starts the boost; the panel closes.
    eco.energy = 4;
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/BoostEnergyButton"));
    EXPECT_FALSE(b->IsBoostEnable);
    EXPECT_EQ(eco.energy, 4);
    // No ad can be shown: the rewarded boost is refused with a system toast, nothing is granted.
    MobileToast::ClearHistory();
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/BoostAdButton"));
    Frame(5);
    EXPECT_FALSE(b->IsBoostEnable);
    EXPECT_FALSE(MobileToast::History().empty());
    eco.energy = 5;
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/BoostEnergyButton"));
    Frame(2);
    EXPECT_TRUE(b->IsBoostEnable);
    EXPECT_EQ(eco.energy, 0);
    EXPECT_FALSE(Shown("OvenUpgradePanel/Panel"));
    // Reopened while boosted, both boost buttons are unusable.
    panel->OpenPanel(oven);
    EXPECT_FALSE(engine::UISystem::Find<engine::Button>("OvenUpgradePanel/Panel/Card/BoostEnergyButton")
                     ->interactable());
    EXPECT_FALSE(
        engine::UISystem::Find<engine::Button>("OvenUpgradePanel/Panel/Card/BoostAdButton")->interactable());
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/CloseButton"));
    EXPECT_FALSE(Shown("OvenUpgradePanel/Panel"));
}

// The day's summary accounts for every dollar an upgrade takes; a refused one takes and books nothing.
TEST_F(OvenWorld, UpgradesAreCountedInTheDaySummary) {
    BakingOven* oven = SetDownOven();
    auto& eco = EconomyData::Instance();
    // Enough for two steps: 460 - 150 = 310, then 310 - 300 = 10, which cannot pay the third.
    eco.cash = 460;
    // The day's totals start from zero so that the summary shows these purchases alone. With no
    // income, the profit equals the costs with a minus sign.
    eco.dayIncome = eco.daySupplyCosts = eco.dayOtherCosts = 0;
    PlayerHands::openOvenPizzaMenu(oven->gameObject());
    Frame();
    for (int i = 0; i < 3; ++i) // $150 and $300 are paid, $600 is refused
        ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
    Frame();
    EXPECT_EQ(oven->CurrentLevel, 2);
    const DaySummary s = DaySummary::From(eco);
    EXPECT_EQ(s.supplyCosts, "-$450.00");
    EXPECT_EQ(s.otherCosts, "-$0.00");
    EXPECT_EQ(s.profit, "-$450.00");
    EXPECT_EQ(s.balance, "$10.00");
}

TEST_F(OvenWorld, AFullStackFromTheOvenGoesOntoAHeatedRackOneBoxAtATime) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    PlayerHands* hands = PlayerHands::instance();
    const int slots = static_cast<int>(hands->pizzaCarryPositionsArray.size());
    ASSERT_GE(slots, 2);
    // Upgrades without the panel, and so without paying, until the oven holds more than the hands
    // can. The spare pizza is needed to try a pick-up with a full stack.
    while (oven->bakingOvenCapacity <= slots && !oven->IsMax())
        oven->UpdateLevel();
    ASSERT_GT(oven->bakingOvenCapacity, slots);
    // The interval is read after the upgrades, which shorten it. One interval more than the carry
    // slots gives the spare pizza.
    Seconds(oven->TimerBTW * (slots + 1) + 0.5);
    auto pizzas = InSlots(b);
    ASSERT_GE(static_cast<int>(pizzas.size()), slots);
    for (int i = 0; i < slots; ++i)
        pizzas[static_cast<size_t>(i)]->GetComponent<PizzaContainer>()->Interact();
    Frame(20);
    ASSERT_TRUE(hands->stackFull());
    EXPECT_TRUE(hands->isCarryingItem_PizzaContainer);
    EXPECT_EQ(b->AvailablePizzas, static_cast<int>(pizzas.size()) - slots);
    // A further pizza is not offered while the stack is full.
    if (static_cast<int>(pizzas.size()) > slots) {
        pizzas[static_cast<size_t>(slots)]->GetComponent<PizzaContainer>()->Interact();
        // Still being placed means the pizza stayed in the oven: Interact on a full stack changes
        // nothing.
        EXPECT_TRUE(pizzas[static_cast<size_t>(slots)]->isPlaced);
    }
    // Only pizzas that left the oven have an entry here. Those still inside are covered by the
    // oven's own count.
    EXPECT_EQ(BakedPizzaData::Instance().Pizzas.size(), static_cast<size_t>(slots));

    EnvInitializer* env = EnvInitializer::Instance();
    ASSERT_FALSE(env->HeatedRacks.empty());
    HeatedRack* rack = env->HeatedRacks[0].get();
    ASSERT_TRUE(rack);
    ItemPlacement* portion = nullptr;
    std::vector<ItemPlacement*> portions;
    // The true also brings in placements on inactive children, which the search would otherwise
    // miss.
    rack->gameObject()->GetComponentsInChildren<ItemPlacement>(portions, true);
    // Portion 0 is the one whose stock is kept in Racks[0], the entry compared before and after.
    for (auto* p : portions)
        if (p->GetPortionIndex() == 0 && p->PlacementType == ShelfTypes::HeatedRack) portion = p;
    ASSERT_TRUE(portion);
    const int before = HeatedRacksData::Instance().HeatedRacks[0].Racks[0].ItemCount;
    // One call moves one box, so emptying a stack of n boxes takes n calls.
    for (int i = 0; i < slots; ++i)
        portion->CheckItem();
    Frame(30);
    EXPECT_EQ(HeatedRacksData::Instance().HeatedRacks[0].Racks[0].ItemCount, before + slots);
    EXPECT_TRUE(hands->pizzaContainers_Carried.empty());
    EXPECT_FALSE(hands->isCarryingItem_PizzaContainer);
    // Boxes on the rack keep their entries and are marked as placed, which sets them apart from
    // loose pizzas on the floor.
    for (const DroppedPizza& p : BakedPizzaData::Instance().Pizzas)
        EXPECT_TRUE(p.isPlaced);
}

TEST_F(OvenWorld, AThrownPizzaIsSavedWhereItComesToRest) {
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    Seconds(oven->TimerBTW + 0.5);
    PizzaInformation* p = InSlots(b).at(0);
    p->GetComponent<PizzaContainer>()->Interact();
    // Thrown at the back wall beside the oven.
    AimAt({-1.5f, 0.f, -3.5f}, {-1.5f, 1.2f, -6.f});
    Frame(20);
    PizzaContainer* c = p->GetComponent<PizzaContainer>();
    c->Throw();
    // The flag is up while the thrown pizza is still moving and drops once its resting place is
    // saved, so the wait below ends on the save and not on a guessed delay.
    EXPECT_TRUE(p->dataFlag);
    // The limit of 20 simulated seconds makes a pizza that never settles fail the test instead of
    // hanging it.
    ASSERT_TRUE(FramesUntil([&] { return !p->dataFlag; }, 20 * kFps));
    const auto& saved = BakedPizzaData::Instance().Pizzas.at(static_cast<size_t>(p->dataIndex));
    EXPECT_LT(glm::length(saved.TransformValue.pos - p->transform()->position()), 1e-3f);
    EXPECT_FALSE(saved.isPlaced);
    const engine::Vector3 rest = p->transform()->position();

    Restart();
    auto loose = engine::SceneManager::activeScene()->FindObjectsOfType<PizzaInformation>();
    // Pizzas sitting in the oven are found by the search too. Dropping the placed ones leaves only
    // those lying loose.
    std::erase_if(loose, [](const PizzaInformation* q) { return q->isPlaced; });
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_EQ(loose[0]->dataIndex, 0);
    // Five centimetres of slack, against one millimetre for the saved value, since the restored
    // pizza is a physics body that may shift a little.
    EXPECT_LT(glm::length(loose[0]->transform()->position() - rest), 0.05f);
    // Picked up again, it keeps its entry.
    loose[0]->GetComponent<PizzaContainer>()->Interact();
    // Its existing entry is used again. Adding a new one at each pick-up would bring back two
    // pizzas after the next restart.
    EXPECT_EQ(BakedPizzaData::Instance().Pizzas.size(), 1u);
}

TEST(OvenPanelFigures, BarsTimerTextAndStepLookUpStayInRange) {
    struct Bar {
        float time, def, last, fill;
    };
    // The fill is the share of the possible saving already won: 17 s gives (20 - 17) / (20 - 6) =
    // 3/14. A time above the default stays at 0, and equal default and last times, which would
    // divide by zero, give a full bar.
    for (const Bar c : {Bar{17, 20, 6, 3.f / 14.f}, Bar{6, 20, 6, 1}, Bar{20, 20, 6, 0}, Bar{10, 10, 10, 1},
                        Bar{30, 20, 6, 0}})
        EXPECT_NEAR(OvenUpgradePanel::TimeBar(c.time, c.def, c.last), c.fill, 1e-6f)
            << c.time << " " << c.def;
    EXPECT_FLOAT_EQ(OvenUpgradePanel::CapacityBar(2), 0.f);
    EXPECT_FLOAT_EQ(OvenUpgradePanel::CapacityBar(6), 0.5f);
    // From 2 giving 0 and 6 giving a half, an even scale is full at 10, so 14 checks that the bar
    // is held at 1.
    EXPECT_FLOAT_EQ(OvenUpgradePanel::CapacityBar(14), 1.f);
    EXPECT_EQ(OvenUpgradePanel::ShortNumber(20.f), "20");
    EXPECT_EQ(OvenUpgradePanel::ShortNumber(7.5f), "7.5");

    struct Clock {
        float seconds;
        const char* text;
    };
    // Part seconds are dropped, so 119.9 reads 01:59 and not 02:00. Negative and not-a-number
    // times must read 00:00, not garbage.
    for (const Clock c : {Clock{120, "02:00"}, Clock{119.9f, "01:59"}, Clock{60, "01:00"},
                          Clock{0.4f, "00:00"}, Clock{-3, "00:00"}, Clock{std::nanf(""), "00:00"}})
        EXPECT_EQ(BakingOven::BoostTimerText(c.seconds), c.text) << c.seconds;

    OvenUpgradeInfo info;
    // With no steps loaded there is nothing to clamp to, so the result is null and callers have to
    // check for it.
    EXPECT_EQ(info.Step(0), nullptr);
    info.ReadSteps(nlohmann::json::parse(
        R"([{"Price":10,"Capacity":5,"TimeBTW":15},{"Price":20,"Capacity":0,"TimeBTW":9},{"Price":30,"Capacity":6,"TimeBTW":9}])"));
    ASSERT_EQ(info.Steps(), 2); // the step with no capacity is dropped
    EXPECT_EQ(info.Step(-1)->Price, 10);
    // Indexes count only the steps that were kept: with the middle one dropped, the step priced 30
    // moves up to index 1.
    EXPECT_EQ(info.Step(1)->Price, 30);
    EXPECT_EQ(info.Step(2)->Price, 30); // never one past the end
    EXPECT_EQ(info.Last()->Capacity, 6);
}

TEST_F(OvenWorld, TheTutorialHoldsTheFirstOvenUntilItsUpgradeStep) {
    auto* tutorial =
        engine::SceneManager::activeScene()->CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    ASSERT_EQ(TutorialManager::instance(), tutorial);
    // The tutorial flags have to be set before the oven is set down, since its two starting pizzas
    // and its hold on baking are checked straight afterwards.
    EconomyData::Instance().isTutorial = true;
    tutorial->pickPizzasFromOven = true;
    BakingOven* oven = SetDownOven();
    BakePizzas* b = oven->bakePizzas();
    EXPECT_EQ(b->AvailablePizzas, 2);
    EXPECT_FALSE(b->CanBakePizza);
    // Two whole intervals pass without a third pizza, so the hold stops the timer's baking
    // although slots are free.
    Seconds(oven->TimerBTW * 2);
    EXPECT_EQ(b->AvailablePizzas, 2);

    tutorial->pickPizzasFromOven = false;
    tutorial->UpgradeOven = true;
    EconomyData::Instance().cash = 1000;
    OvenUpgradePanel::instance()->OpenPanel(oven);
    ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
    EXPECT_FALSE(tutorial->UpgradeOven);
    EXPECT_EQ(oven->CurrentLevel, 1);
    // The first step raises the capacity to 5, so min(6, 5) = 5 pizzas are expected at once,
    // without waiting for the timer.
    EXPECT_EQ(b->AvailablePizzas, std::min(6, oven->bakingOvenCapacity));
    EXPECT_TRUE(b->CanBakePizza);
    EXPECT_FALSE(Shown("OvenUpgradePanel/Panel"));
    EXPECT_EQ(oven->gameObject()->layer(), engine::LayerMask::NameToLayer("Default"));
}
