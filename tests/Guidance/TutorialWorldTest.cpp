// The tutorial of a new game, played through by a player in the real shop from a fresh data folder.
#include "Engine/Core/Random.h"
#include "Engine/Physics/LayerMask.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/Records.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"
#include "Monetization/Services/AnalyticsType.h"
#include "TutorialDriver.h"
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using T = TutorialManager;

// The order the steps prepare one another in.
const std::vector<std::string> kOrder = {"ShowLangaugePanel",
                                         "showInitialObjective",
                                         "showTrackPadMovement",
                                         "showJoystickMovement",
                                         "interectWithOvenBox",
                                         "MoveToOvenPosition",
                                         "OpenOvenBox",
                                         "PlaceOven",
                                         "pickPizzasFromOven",
                                         "placePizzasIntoHeatedRack",
                                         "interactWithPricePlate",
                                         "adjustPizzaPrice",
                                         "confirmPizzaPrice",
                                         "openPizzaShop",
                                         "useShopCounter",
                                         "checkoutShopCounter",
                                         "leaveShopCounter",
                                         "useStoreComputer",
                                         "addFriesIntoCart",
                                         "buyFries",
                                         "waitForFriesDelivery",
                                         "pickFriesParcel",
                                         "openFriesParcel",
                                         "placeFriesIntoRack",
                                         "discardEmptyBox",
                                         "UpgradeOven",
                                         "Second_pickPizzasFromOven",
                                         "Second_placePizzasIntoHeatedRack",
                                         "Second_useShopCounter",
                                         "Second_checkoutShopCounter",
                                         "Second_leaveShopCounter"};

class TutorialWorld : public TutorialDriver {
protected:
    void SetUp() override {
        TutorialDriver::SetUp();
        engine::Random::InitState(17);
        AnalyticsManager::Create();
        FlushSaves();
        fresh_ = Disk();
    }
    void TearDown() override {
        AnalyticsManager::Dispose();
        TutorialDriver::TearDown();
    }

    std::map<std::string, std::string> Disk() const {
        std::map<std::string, std::string> files;
        Records::ForEach([&]<class R>() { files[R::kRecordName] = FileText(R::kRecordName); });
        return files;
    }
    // Every record on disk is the record as the shop holds it now.
    void ExpectDiskAgreesWithShop() {
        FlushSaves();
        Records::ForEach([&]<class R>() {
            EXPECT_EQ(nlohmann::json::parse(FileText(R::kRecordName)),
                      nlohmann::json::parse(R::Instance().ToJson().dump()))
                << R::kRecordName;
        });
    }
    // The tutorial's own analytics events, in the order sent.
    static std::vector<std::string> StepEvents() {
        std::vector<std::string> out;
        std::ifstream in(AnalyticsEventSink::FilePath());
        for (std::string line; std::getline(in, line);) {
            const auto row = nlohmann::json::parse(line, nullptr, false);
            if (row.is_object() && row.value("event", "") == AnalyticsType::GameData &&
                row["parameters"].contains("Tutorial") && row["parameters"]["Tutorial"].is_string())
                out.push_back(row["parameters"]["Tutorial"].get<std::string>());
        }
        return out;
    }
    // Plays from the current step until the tutorial ends; the flags of the steps played, in order.
    std::vector<std::string> PlayToEnd(const std::function<void()>& afterEachStep = {}) {
        std::vector<std::string> played;
        while (!Ended() && played.size() <= kOrder.size()) {
            played.push_back(CurrentFlag());
            const int before = served;
            const bool ok = PlayStep();
            servedIn[played.back()] += served - before;
            if (!ok) {
                ADD_FAILURE() << "stuck at step " << played.back();
                break;
            }
            if (::testing::Test::HasFailure()) break;
            if (afterEachStep && !Ended()) afterEachStep();
        }
        return played;
    }

    std::map<std::string, std::string> fresh_;
    std::map<std::string, int> servedIn; // customers served at the till, by step
};

} // namespace

TEST_F(TutorialWorld, ANewGamePlaysEveryStepInOrderAndSavesOnlyAtTheEnd) {
    ASSERT_TRUE(Tutorial() && Tutorial()->running());
    int endings = 0;
    engine::Connection ended = TutorialManager::TutorialEnded().Subscribe([&] { ++endings; });
    EXPECT_EQ(CustomersManager::Instance()->ShopCapacity, 2);
    Frame(2);
    EXPECT_FALSE(engine::UISystem::FindButton("StoreCanvas/HUD/StoreButton")->interactable())
        << "the store opens from the computer when the tutorial gets there";

    const std::vector<std::string> played = PlayToEnd([&] {
        // A kill now would find the fresh shop on disk: nothing the tutorial does is written before its end.
        FlushSaves();
        EXPECT_EQ(Disk(), fresh_) << "written during " << CurrentFlag();
        EXPECT_TRUE(EconomyData::Instance().isTutorial);
    });
    EXPECT_EQ(played, kOrder);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(endings, 1);
    // The first visit lasts until the shop is empty; the second takes exactly three customers.
    EXPECT_GE(servedIn["checkoutShopCounter"], 1);
    EXPECT_EQ(servedIn["Second_checkoutShopCounter"], 3);
    EXPECT_FALSE(Tutorial()->running());
    EXPECT_FALSE(Shown("TutorialCanvas/Instruction"));
    EXPECT_EQ(CustomersManager::Instance()->ShopCapacity, 4);

    // Each step reported once, in the order played.
    std::vector<std::string> names;
    for (const TutorialData& step : Tutorial()->tutorialData)
        names.push_back(step.m_event);
    EXPECT_EQ(StepEvents(), names);

    // The seven files hold the shop as it stands: the oven in the kitchen, its box gone, the flag clear.
    ExpectDiskAgreesWithShop();
    const auto eco = nlohmann::json::parse(FileText("EconomyData"));
    EXPECT_FALSE(eco["isTutorial"].get<bool>());
    EXPECT_EQ(eco["CustomersServedCount"].get<int>(), EconomyData::Instance().CustomersServedCount);
    EXPECT_GE(EconomyData::Instance().CustomersServedCount, 5);
    const auto ovens = nlohmann::json::parse(FileText("BakingOvensData"));
    ASSERT_EQ(ovens["BakingOvens"].size(), 1u);
    EXPECT_NEAR(ovens["BakingOvens"][0]["Position"]["x"].get<double>(), -1.73, 1e-3);
    // Interactions are back: the counter, the computer and the price plates answer again.
    EXPECT_EQ(engine::SceneManager::activeScene()->FindObjectOfType<ShopCounter>(true)->gameObject()->layer(),
              engine::LayerMask::NameToLayer("ShopCounter"));
    EXPECT_EQ(engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>()->gameObject()->layer(),
              engine::LayerMask::NameToLayer("ShopComputer"));
    EXPECT_TRUE(FirstOven()->bakePizzas()->CanBakePizza);
    EXPECT_TRUE(engine::UISystem::FindButton("StoreCanvas/HUD/StoreButton")->interactable());
}

TEST_F(TutorialWorld, AHookFiredOutOfTurnAdvancesNothing) {
    // Every hook there is, fired while the tutorial waits for a step that is none of theirs.
    const std::vector<std::pair<const char*, std::function<void()>>> hooks = {
        {"box picked", [] { T::OnBoxPicked(); }},
        {"box opened", [] { T::OnBoxOpened(); }},
        {"oven placed", [] { T::OnOvenPlaced(nullptr); }},
        {"pizza picked",
         [] {
             for (int i = 0; i < 8; ++i)
                 T::OnPizzaPicked();
         }},
        {"pizza placed", [] { T::OnPizzaPlaced(true); }},
        {"side order placed",
         [] {
             for (int i = 0; i < 8; ++i)
                 T::OnSideOrderPlaced(true);
         }},
        {"pizza price confirmed", [] { T::OnPriceConfirmed(ItemType::Pizza); }},
        {"side order price confirmed", [] { T::OnPriceConfirmed(ItemType::SideOrder); }},
        {"customer paid",
         [] {
             for (int i = 0; i < 3; ++i)
                 T::OnCustomerPaid(true);
         }},
        {"counter entered", [] { T::OnCounterEntered(); }},
        {"counter left", [] { T::OnCounterLeft(); }},
        {"store opened", [] { T::OnStoreOpened(); }},
        {"added to cart", [] { T::OnSideOrderAddedToCart(); }},
        {"cart bought", [] { T::OnCartBought(); }},
        {"empty box binned", [] { T::OnEmptyBoxBinned(); }},
        {"price adjusted", [] { T::Complete(&T::adjustPizzaPrice); }},
        {"shop opened", [] { T::Complete(&T::openPizzaShop); }},
        {"upgrade", [] { T::Complete(&T::UpgradeOven); }},
    };
    auto fireAll = [&](const std::string& waitingFor) {
        const int index = Tutorial()->currentTutorialIndex;
        for (const auto& [name, fire] : hooks) {
            fire();
            Frame(30);
            EXPECT_EQ(Tutorial()->currentTutorialIndex, index) << name << " while waiting for " << waitingFor;
            EXPECT_EQ(CurrentFlag(), waitingFor) << name;
            EXPECT_FALSE(Tutorial()->TempClose) << name;
            EXPECT_TRUE(EconomyData::Instance().isTutorial) << name;
        }
    };
    ASSERT_EQ(CurrentFlag(), "ShowLangaugePanel");
    fireAll("ShowLangaugePanel");
    // The step's own action still completes it, and the next ones run on.
    while (CurrentFlag() != "MoveToOvenPosition" && !HasFatalFailure())
        ASSERT_TRUE(PlayStep());
    fireAll("MoveToOvenPosition");
    ASSERT_TRUE(PlayStep());
    EXPECT_EQ(CurrentFlag(), "OpenOvenBox");
}

namespace {

// Killed and relaunched after the first `GetParam()` steps.
class TutorialRestart : public TutorialWorld, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(TutorialRestart, ARelaunchAtAnyStepStartsAFreshShopThatPlaysToTheEnd) {
    const int steps = GetParam();
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(PlayStep()) << "step " << kOrder[static_cast<size_t>(i)];
    ASSERT_EQ(CurrentFlag(), kOrder[static_cast<size_t>(steps)]);
    if (CurrentFlag() == "placeFriesIntoRack") {
        // Stopped in the middle of the price pause the fries open: nothing was written in it either.
        for (int i = 0; i < Tutorial()->placeFriesCountRequired; ++i)
            UseLevel(ShelfTypes::HeatedRack, kFriesLevel, 1.4f);
        ASSERT_TRUE(FramesUntil([] { return PricePanel::instance()->isOpen(); }, kFps));
        ASSERT_TRUE(Tutorial()->TempClose);
    }
    FlushSaves();
    ASSERT_EQ(Disk(), fresh_);

    Relaunch();
    // What the disk held: the fresh shop, its oven still boxed, the tutorial from its first step.
    ASSERT_TRUE(Tutorial() && Tutorial()->running());
    EXPECT_EQ(CurrentFlag(), kOrder.front());
    EXPECT_TRUE(Shown("HUD/LanguagePanel"));
    EXPECT_TRUE(EconomyData::Instance().isTutorial);
    EXPECT_TRUE(EnvInitializer::Instance()->Ovens.empty());
    EXPECT_TRUE(Box(SideOrderTypes::None, FurnitureType::OvenCheese));
    FlushSaves();
    EXPECT_EQ(Disk(), fresh_);

    EXPECT_EQ(PlayToEnd(), kOrder);
    ASSERT_TRUE(Ended());
    ExpectDiskAgreesWithShop();
    EXPECT_FALSE(nlohmann::json::parse(FileText("EconomyData"))["isTutorial"].get<bool>());
    EXPECT_EQ(nlohmann::json::parse(FileText("BakingOvensData"))["BakingOvens"].size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, TutorialRestart, ::testing::Range(0, static_cast<int>(kOrder.size())));

TEST_F(TutorialWorld, TheCounterHintsAndTheExitFollowTheCheckoutStep) {
    while (CurrentFlag() != "checkoutShopCounter" && !HasFatalFailure())
        ASSERT_TRUE(PlayStep()) << CurrentFlag();
    ASSERT_TRUE(ShopCounter::InView());
    // A customer paid while another is still in the shop: the step waits for the last one.
    T::OnCustomerPaid(false);
    Frame(30);
    EXPECT_TRUE(T::Pending(&T::checkoutShopCounter));
    EXPECT_FALSE(Shown("HandsControls/ExitButton"));

    // The pizza-on-counter hint is offered five times at most.
    TutorialManager* t = Tutorial();
    engine::GameObject* hint = t->pizzaOnCounterIndication_Object.get();
    ASSERT_TRUE(hint);
    for (int call = t->TotalServe + 1; call <= 7; ++call) {
        hint->SetActive(false);
        t->ActivatePizzaOnCounterIndication();
        EXPECT_EQ(hint->activeSelf(), call <= t->pizzaOnCounterIndicationCount) << "call " << call;
    }
    t->DisablePizzaOnCounterIndication();
    EXPECT_FALSE(hint->activeSelf());
    // The offered payment's hint shows until the payment is taken.
    t->ActivateCashInHandIndication();
    EXPECT_TRUE(t->cashInHandIndication_Object->activeSelf());
    t->DisableCashInHandIndication();
    EXPECT_FALSE(t->cashInHandIndication_Object->activeSelf());

    ASSERT_TRUE(PlayStep());
    EXPECT_EQ(CurrentFlag(), "leaveShopCounter");
    EXPECT_TRUE(FramesUntil([] { return Shown("HandsControls/ExitButton"); }, 5 * kFps))
        << "the exit comes back";
}

TEST_F(TutorialWorld, APlayerShortOfCashStillPassesTheUpgradeStep) {
    while (CurrentFlag() != "UpgradeOven" && !HasFatalFailure())
        ASSERT_TRUE(PlayStep()) << CurrentFlag();
    EconomyData::Instance().cash = 0;
    BakingOven* oven = FirstOven();
    const int level = oven->CurrentLevel;
    ASSERT_TRUE(PlayStep()) << "stuck at the upgrade with no cash";
    EXPECT_EQ(CurrentFlag(), "Second_pickPizzasFromOven");
    EXPECT_EQ(oven->CurrentLevel, level) << "nothing was paid, so nothing was upgraded";
    EXPECT_EQ(EconomyData::Instance().cash, 0);
    EXPECT_EQ(PlayToEnd().back(), "Second_leaveShopCounter");
    EXPECT_TRUE(Ended());
}
