#include "Game/Player/Autoplay/TutorialPhase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Button.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/BoxItemX.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Player/Autoplay/KitchenJobs.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Autoplay/ShopFrontJobs.h"
#include "Game/Player/Autoplay/StockJobs.h"
#include "Game/Player/Autoplay/TillJobs.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Monetization/Services/MonetizationServices.h"

namespace {

bool Running() {
    return TutorialManager::instance() && EconomyData::Instance().isTutorial;
}

} // namespace

void TutorialPhase::EndWithoutScript() {
    // The scene holds nothing the tutorial keeps out of reach, so no interaction is to be restored.
    if (CustomersManager* cm = CustomersManager::Instance()) cm->SetShopCapacity(4);
    MonetizationServices::Ads::ExtendInterstitialTime();
    EconomyData::Instance().isTutorial = false;
    GameDataManager::SaveAllGameData();
}

// Each step's flag with what a player does for it, in the order the steps come.
std::vector<TutorialPhase::Step> TutorialPhase::Steps() {
    using T = TutorialManager;
    auto press = [this](engine::Button* b) -> engine::Routine {
        in_.Press(b);
        co_await engine::WaitForSeconds(0.5);
    };
    auto language = [press]() -> engine::Routine {
        engine::Scene* s = engine::SceneManager::activeScene();
        auto* panel = s ? s->FindObjectOfType<SelectLanguagePanel>() : nullptr;
        co_await press(panel ? panel->confirmButton.get() : nullptr);
    };
    auto lookAround = [this]() -> engine::Routine {
        PlayerManager* pm = PlayerManager::instance();
        if (!pm) co_return;
        const engine::Vector3 p = pm->transform()->position();
        co_await in_.WalkTo(p + pm->transform()->forward() * 1.5f, 0.4f);
    };
    auto ovenBox = [this]() -> engine::Routine {
        if (ItemsContainer* box = StockJobs::FurnitureBox()) co_await kitchen_.PickUpBox(box);
    };
    auto toOvenPlace = [this]() -> engine::Routine {
        co_await kitchen_.WalkToFurnitureSpot(FurnitureType::OvenCheese);
    };
    auto openBox = [this]() -> engine::Routine {
        if (PlayerHands* hands = PlayerHands::instance()) in_.Press(hands->openItemsContainerButton.get());
        co_await engine::WaitForSeconds(0.5);
    };
    auto place = [this]() -> engine::Routine {
        PlayerHands* hands = PlayerHands::instance();
        for (int i = 0; i < 120 && hands && !in_.Press(hands->placeButton.get()); ++i)
            co_await engine::NextFrame();
        co_await engine::WaitForSeconds(0.5);
    };
    auto pick = [this]() -> engine::Routine {
        for (int i = 0; i < 300 && !KitchenJobs::PizzasWaiting(); ++i)
            co_await engine::WaitForSeconds(0.1);
        if (BakingOven* oven = KitchenJobs::AnyOvenWithPizzas()) co_await kitchen_.TakeFromOven(oven);
    };
    auto shelve = [this]() -> engine::Routine { co_await kitchen_.ShelveCarried(); };
    auto plate = [this]() -> engine::Routine { co_await front_.UseAnyPricePlate(); };
    auto price = [this]() -> engine::Routine { co_await pricing_.Settle(0.5f); };
    auto open = [this]() -> engine::Routine { co_await front_.OpenShop(); };
    auto enter = [this]() -> engine::Routine { co_await till_.EnterCounter(); };
    auto serve = [this]() -> engine::Routine { co_await till_.Serve(3.f, {}); };
    auto leave = [this]() -> engine::Routine { co_await till_.LeaveCounter(); };
    auto upgrade = [this]() -> engine::Routine { co_await front_.UpgradeFirstOven(); };
    auto fries = [this]() -> engine::Routine {
        if (ItemsContainer* box = StockJobs::SideOrderBox()) co_await kitchen_.PickUpBox(box);
    };
    auto unpack = [this]() -> engine::Routine { co_await stock_.UnpackCarried(); };
    // Steps the tutorial adds beyond these (the store computer, the fries order, the bin, the last
    // counter exit) join here under their own flags once they exist.
    return {
        {&T::ShowLangaugePanel, "ShowLangaugePanel", language},
        {&T::showInitialObjective, "showInitialObjective", lookAround},
        {&T::showTrackPadMovement, "showTrackPadMovement", lookAround},
        {&T::showJoystickMovement, "showJoystickMovement", lookAround},
        {&T::interectWithOvenBox, "interectWithOvenBox", ovenBox},
        {&T::MoveToOvenPosition, "MoveToOvenPosition", toOvenPlace},
        {&T::OpenOvenBox, "OpenOvenBox", openBox},
        {&T::PlaceOven, "PlaceOven", place},
        {&T::pickPizzasFromOven, "pickPizzasFromOven", pick},
        {&T::placePizzasIntoHeatedRack, "placePizzasIntoHeatedRack", shelve},
        {&T::interactWithPricePlate, "interactWithPricePlate", plate},
        {&T::adjustPizzaPrice, "adjustPizzaPrice", price},
        {&T::confirmPizzaPrice, "confirmPizzaPrice", price},
        {&T::openPizzaShop, "openPizzaShop", open},
        {&T::useShopCounter, "useShopCounter", enter},
        {&T::checkoutShopCounter, "checkoutShopCounter", serve},
        {&T::leaveShopCounter, "leaveShopCounter", leave},
        {&T::pickFriesParcel, "pickFriesParcel", fries},
        {&T::openFriesParcel, "openFriesParcel", openBox},
        {&T::placeFriesIntoRack, "placeFriesIntoRack", unpack},
        {&T::UpgradeOven, "UpgradeOven", upgrade},
        {&T::Second_pickPizzasFromOven, "Second_pickPizzasFromOven", pick},
        {&T::Second_placePizzasIntoHeatedRack, "Second_placePizzasIntoHeatedRack", shelve},
        {&T::Second_useShopCounter, "Second_useShopCounter", enter},
        {&T::Second_checkoutShopCounter, "Second_checkoutShopCounter", serve},
    };
}

engine::Routine TutorialPhase::Run() {
    if (!EconomyData::Instance().isTutorial) co_return;
    if (!TutorialManager::instance()) {
        // No tutorial in this scene: set the starter oven up as its steps would, then end it.
        engine::Debug::Log("Autoplay: no tutorial runs; the starter oven is set up and the tutorial ended");
        co_await SetUpStarterOven();
        EndWithoutScript();
        co_return;
    }
    scripted_ = true;
    const auto steps = Steps();
    int tries = 0;
    const Step* last = nullptr;
    while (Running()) {
        const Step* current = nullptr;
        for (const Step& s : steps)
            if (TutorialManager::Pending(s.flag)) {
                current = &s;
                break;
            }
        if (!current) {
            // A step without a flag here (or the end's last beat): the tutorial moves on by itself.
            co_await engine::WaitForSeconds(0.5);
            continue;
        }
        tries = current == last ? tries + 1 : 0;
        if (current != last && last) ++steps_;
        last = current;
        if (tries > 20) {
            stuck_ = current->name;
            co_return;
        }
        co_await current->act();
        co_await engine::WaitForSeconds(0.3);
    }
}

engine::Routine TutorialPhase::SetUpStarterOven() {
    for (int tries = 0; tries < 3; ++tries) {
        ItemsContainer* box = StockJobs::FurnitureBox();
        if (!box) co_return;
        co_await kitchen_.SetUpFurniture(box);
    }
}
