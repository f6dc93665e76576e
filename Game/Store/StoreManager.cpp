/*
 * Runs the shop from catalogue to delivered box: it builds the rows, keeps the cart, takes the
 * payment, counts down deliveries, spawns boxes and opens or closes the store screen. Paid cart
 * lines become entries in the saved DeliverableItems queue. The countdown works on the head of
 * that queue; Unpack then turns the head's units into AvailableBoxes entries with a scene object
 * each, erases the head and lets the next one start. Start prepares rows, buttons and saved boxes,
 * but the queue waits for CheckItemsDeliveryManagement.
 */
#include "Game/Store/StoreManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/ShopCapacity.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/FurnitureItemInfo.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/LicenseRule.h"
#include "Game/Foundation/RestoreSpots.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/Money.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Store/CartItemUIReferences.h"
#include "Game/Store/DeliverySchedule.h"
#include "Game/Store/FurnitureUIReferences.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/LadderRows.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreStation.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <cmath>
#include <functional>

PIZZERIA_COMPONENT(StoreManager);

namespace {

constexpr const char* kFurnitureBox = "CardboardBoxes/Cardboard Box (Furnitures)";
constexpr const char* kSideOrderBox = "CardboardBoxes/Cardboard Box (SideOrders)";
// Where boxes land when the scene has no delivery points.
const engine::Vector3 kFallbackSpawn{1.6f, 0.f, 8.44f};

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
bool ActiveSelf(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeSelf();
}

} // namespace

// Callers may ask before Awake has run, so the active scene is searched when nothing is cached.
// The result is null when no scene is active or it holds no manager, and callers have to check for
// that.
StoreManager* StoreManager::instance() {
    if (!instance_)
        if (engine::Scene* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<StoreManager>(true);
    return instance_.get();
}

std::string StoreManager::ToastLangCash() {
    return StoreMessages::NotEnoughCash();
}
std::string StoreManager::ToastLangEnergy() {
    return StoreMessages::NotEnoughEnergy();
}
std::string StoreManager::ToastLangAdCart() {
    return StoreMessages::AddedToCart();
}
std::string StoreManager::ToastLangBoxEmpty() {
    return StoreMessages::BoxEmpty();
}

void StoreManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    // The three helpers share the buffer p and link a field only after its key was read, so a
    // missing key leaves the reference as it was.
    auto obj = [&](const char* key, engine::Ref<engine::GameObject>& r) {
        if (engine::fields::Read(f, key, p)) ctx.LinkObject(r, p);
    };
    auto text = [&](const char* key, engine::Ref<engine::Text>& r) {
        if (engine::fields::Read(f, key, p)) ctx.Link(r, p);
    };
    auto scroll = [&](const char* key, engine::Ref<engine::ScrollView>& r) {
        if (engine::fields::Read(f, key, p)) ctx.Link(r, p);
    };
    obj("storePanel", storePanel);
    obj("storeSection", storeSection);
    obj("manageSection", manageSection);
    obj("ServicesSection", ServicesSection);
    if (engine::fields::Read(f, "storeSectionBtn", p)) ctx.Link(storeSectionBtn, p);
    scroll("ingredientScrollView", ingredientScrollView);
    scroll("furnitureScrollView", furnitureScrollView);
    scroll("licenseScrollView", licenseScrollView);
    scroll("growthScrollView", growthScrollView);
    obj("ingredientContainer", ingredientContainer);
    obj("furnitureContainer", furnitureContainer);
    obj("licenseContainer", licenseContainer);
    obj("growthContainer", growthContainer);
    obj("cartItemContainer", cartItemContainer);
    obj("cartEmpty_Hint", cartEmpty_Hint);
    text("cartTotalPrice_Text", cartTotalPrice_Text);
    obj("deliveryUI", deliveryUI);
    obj("deliveryQueueUI", deliveryQueueUI);
    obj("storeButton", storeButton);
    text("deliveryQueueCount_Text", deliveryQueueCount_Text);
    text("timerText", timerText);
    // The speed multiplies the elapsed time. Zero would freeze a delivery and a negative value
    // would make its time grow, so the lowest accepted value is 1.
    if (engine::fields::Read(f, "currentStoreDeliverySpeed", currentStoreDeliverySpeed))
        currentStoreDeliverySpeed = std::max(currentStoreDeliverySpeed, 1);
    if (engine::fields::Read(f, "storeBoostEnergy", storeBoostEnergy))
        storeBoostEnergy = std::max(storeBoostEnergy, 1);
    std::vector<std::string> points;
    if (engine::fields::Read(f, "itemsSpawnPositions", points)) {
        // The list gets its full size before linking, because the context receives a reference to
        // each slot and growing the vector later could move the slots.
        itemsSpawnPositions.assign(points.size(), nullptr);
        for (size_t i = 0; i < points.size(); ++i)
            ctx.LinkObject(itemsSpawnPositions[i], points[i]);
    }
    if (engine::fields::Read(f, "sectionAreasArray", points)) ctx.LinkAllObjects(sectionAreasArray, points);
    // The object maps handler names to button paths. BindButtons, ShowSection and ShowList find
    // buttons by the same handler names.
    if (auto it = f.find("buttons"); it != f.end() && it->is_object())
        for (auto& [handler, path] : it->items())
            if (path.is_string()) ctx.Link(buttons_[handler], path.get<std::string>());
}

void StoreManager::Awake() {
    instance_ = this;
    // -1 means that no box has been spawned yet; SpawnBox stores the entry index here.
    BoxIndex = -1;
}

void StoreManager::OnDestroy() {
    // Progress is saved first, while the countdown value is still at hand. The subscriptions
    // capture this object, so they are cut before it goes.
    SaveDeliveryProgress();
    appEvents_.DisconnectAll();
    // Only the manager that is registered clears the pointer; if another one has taken over in its
    // Awake, that one stays reachable.
    if (instance_.get() == this) instance_.reset();
}

void StoreManager::Start() {
    // The templates come before the row builders below, which make no rows without them.
    cartTemplate_ = engine::Resources::LoadTemplate("UI/CartItemPrefab");
    sideOrderTemplate_ = engine::Resources::LoadTemplate("UI/SideOrderPrefab");
    furnitureTemplate_ = engine::Resources::LoadTemplate("UI/FurniturePrefab");
    licenseTemplate_ = engine::Resources::LoadTemplate("UI/LicensePrefab");
    growthTemplate_ = engine::Resources::LoadTemplate("UI/GrowthPrefab");
    BindButtons();
    // Spawn points have to be known before RestoreBoxes, because SpawnBox advances the spawn index
    // over this list.
    FindSpawnPoints();
    BuildSideOrderRows();
    GenerateFurnitureUI();
    LadderRows::Build(*this, licenseTemplate_, growthTemplate_);
    // The panel and the delivery display start hidden, whatever the scene data says; the panel's
    // rows are built by then.
    SetActive(storePanel, false);
    SetActive(deliveryUI, false);
    UpdateCartTotalAmount();
    // After a failed restore nothing of the saved shop is built or delivered.
    const EnvInitializer* env = EnvInitializer::Instance();
    // Returning here also leaves out the pause and quit saves subscribed below.
    if (env && env->restoreFailed()) return;
    RestoreBoxes();
    // A mobile system can end a paused app without a quit event, so pausing has to save as well.
    appEvents_ += engine::AppEvents::pauseChanged().Subscribe([this](bool paused) {
        if (paused) SaveDeliveryProgress();
    });
    appEvents_ += engine::AppEvents::quitting().Subscribe([this] { SaveDeliveryProgress(); });
    appEvents_ += VartekTranslator::OnLanguageUpdate().Subscribe([this](Language) { RefreshTexts(); });
    // The queue is started by TimeSpanManager, once the time away has been taken off it.
}

void StoreManager::BindButtons() {
    using Handler = std::function<void(StoreManager*)>;
    // The keys must match the names in the scene data letter for letter, including
    // OnClick_ProductsButtion. Renaming one here alone would leave its button unbound.
    const std::map<std::string, Handler> handlers = {
        {"OnClick_BuyCartButton", &StoreManager::OnClick_BuyCartButton},
        {"OnClick_ClearCartButton", &StoreManager::OnClick_ClearCartButton},
        {"OnClick_StoreSectionButton", &StoreManager::OnClick_StoreSectionButton},
        {"OnClick_ManageSectionButton", &StoreManager::OnClick_ManageSectionButton},
        {"OnClick_ServicesSectionButton", &StoreManager::OnClick_ServicesSectionButton},
        {"OnClick_ProductsButtion", &StoreManager::OnClick_ProductsButtion},
        {"OnClick_FurnitureButton", &StoreManager::OnClick_FurnitureButton},
        {"OnClick_LicenseButton", &StoreManager::OnClick_LicenseButton},
        {"OnClick_GrowthButton", &StoreManager::OnClick_GrowthButton},
        {"OnClick_ExitStoreButton", &StoreManager::OnClick_ExitStoreButton},
        {"OnClick_OpenStoreButton", &StoreManager::OnClick_OpenStoreButton},
        {"OnClick_CloseStoreButton", &StoreManager::OnClick_CloseStoreButton},
        {"OnClickStoreBoost_Energy",
         [](StoreManager* s) { s->OnClickStoreBoost_Energy(s->storeBoostEnergy); }},
        {"OnClickStoreSpeedupReward", &StoreManager::OnClickStoreSpeedupReward},
    };
    // A name without a handler or a button is logged and skipped, so one bad entry does not stop
    // the others from being bound.
    for (auto& [name, button] : buttons_) {
        auto h = handlers.find(name);
        if (h == handlers.end()) {
            engine::Debug::LogWarning("StoreManager: no handler " + name);
            continue;
        }
        if (!button) {
            engine::Debug::LogWarning("StoreManager: no button for " + name);
            continue;
        }
        // The handler map is local to this method, so the click callback takes its own copy of the
        // function.
        Handler fn = h->second;
        buttonClicks_ += button->onClick.Subscribe([this, fn] { fn(this); });
    }
}

void StoreManager::FindSpawnPoints() {
    // Links that led to nothing are dropped first. The name search below is used only when no
    // linked point remains.
    std::erase_if(itemsSpawnPositions, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (!itemsSpawnPositions.empty()) return;
    // Names are tried from 0 upwards and the first gap ends the search: with points 0, 1 and 3 in
    // the scene, only 0 and 1 are used. If two objects share a name, the later one in the scene's
    // list wins.
    for (int i = 0;; ++i) {
        engine::GameObject* found = nullptr;
        const std::string name = "DeliveryPoint_" + std::to_string(i);
        for (auto& o : gameObject()->scene()->objects())
            if (o->name() == name && !o->isDestroying()) found = o.get();
        if (!found) break;
        itemsSpawnPositions.emplace_back(found);
    }
}

// Catalogue rows

void StoreManager::BuildSideOrderRows() {
    const GameDataManager* gdm = GameDataManager::instance();
    if (!gdm || !sideOrderTemplate_ || !ingredientContainer) return;
    // Locked side orders get a row too; SetupSideOrder hides it until the licence level is
    // reached.
    for (const SideOrderInfo& info : gdm->SideOrders) {
        engine::GameObject* g = engine::Instantiate(sideOrderTemplate_, ingredientContainer->transform());
        auto* row = g ? g->GetComponent<SideOrderUIReferences>() : nullptr;
        if (!row) continue;
        row->SetupSideOrder(info.Type);
        sideOrderUIReferencesList_Instantiated.emplace_back(row);
    }
    // Ordering waits until all rows exist, since a sibling index set earlier would be shifted by
    // the rows still to come.
    for (auto& row : sideOrderUIReferencesList_Instantiated)
        if (row) row->ReOrder();
}

// Can be called again at any time. Unlike side orders, furniture gets a row only once its licence
// is reached, and furnitureUI remembers the types already shown so that a repeated call adds only
// the new ones.
void StoreManager::GenerateFurnitureUI() {
    const GameDataManager* gdm = GameDataManager::instance();
    if (!gdm || !furnitureTemplate_ || !furnitureContainer) return;
    const int license = EconomyData::Instance().CurrentLicense;
    std::vector<FurnitureUIReferences*> made;
    for (const FurnitureInfoX& info : gdm->Furnitures) {
        if (!IsUnlocked(info.License, license)) continue;
        if (std::find(furnitureUI.begin(), furnitureUI.end(), info.Type) != furnitureUI.end()) continue;
        engine::GameObject* g = engine::Instantiate(furnitureTemplate_, furnitureContainer->transform());
        auto* row = g ? g->GetComponent<FurnitureUIReferences>() : nullptr;
        if (!row) continue;
        row->SetupFurniture(info.Type);
        furnitureUIReferencesList_Instantiated.emplace_back(row);
        furnitureUI.push_back(info.Type);
        made.push_back(row);
    }
    // Only the new rows are placed; the existing ones were placed when they were made.
    for (auto* row : made)
        row->ReOrder();
}

void StoreManager::RefreshTexts() {
    for (auto& row : sideOrderUIReferencesList_Instantiated)
        if (row) row->RefreshTexts();
    for (auto& row : furnitureUIReferencesList_Instantiated)
        if (row) row->RefreshTexts();
    for (auto& line : cartItemUIReferencesList)
        if (line) line->RefreshTexts();
    LadderRows::RefreshTexts(*this);
}

// Brings the lists in line with the current levels. Furniture rows are generated before the badges
// are refreshed, so rows added in this call are covered as well.
void StoreManager::RefreshCompleteUI() {
    for (auto& row : sideOrderUIReferencesList_Instantiated)
        if (row) row->UpdateSideOrderUI();
    GenerateFurnitureUI();
    for (auto& row : furnitureUIReferencesList_Instantiated)
        if (row) row->RefreshBadge();
    LadderRows::EvaluateLicenses(*this);
    LadderRows::EvaluateGrowth(*this);
}

// Cart

CartItemUIReferences* StoreManager::FindLine(ItemType type, SideOrderTypes side, FurnitureType fur) const {
    // Each item type is compared by its own kind of identifier. A type other than side order or
    // furniture finds no line, so it cannot be merged.
    for (auto& line : cartItemUIReferencesList) {
        if (!line || line->selectedCartItemType != type) continue;
        if (type == ItemType::SideOrder && line->selectedSideOrderType == side) return line.get();
        if (type == ItemType::Furniture && line->selectedFurnitureType == fur) return line.get();
    }
    return nullptr;
}

void StoreManager::AddItemToCartSideOrder(IngredientTypes ing, SideOrderTypes side, FurnitureType fur,
                                          int amount, ItemType type, const std::string& sprite) {
    AddToCart(ing, side, fur, amount, type, sprite);
}

void StoreManager::AddItemToCartFurniture(IngredientTypes ing, SideOrderTypes side, FurnitureType fur,
                                          int amount, ItemType type, const std::string& sprite) {
    AddToCart(ing, side, fur, amount, type, sprite);
}

void StoreManager::AddToCart(IngredientTypes ing, SideOrderTypes side, FurnitureType fur, int amount,
                             ItemType type, const std::string& sprite) {
    // A zero or negative amount is refused here, so it cannot create a line or shrink an existing
    // one.
    if (amount <= 0) return;
    // An item already in the cart raises the amount of its line. Adding 2 and then 3 of one side
    // order gives one line changed by AddAmount(3), not two lines.
    if (CartItemUIReferences* line = FindLine(type, side, fur)) {
        line->AddAmount(amount);
        UpdateCartTotalAmount();
        engine::Debug::Log("!!!!!! Duplication Found in Cart !!!!!!");
        return;
    }
    if (!cartTemplate_ || !cartItemContainer) return;
    engine::GameObject* g = engine::Instantiate(cartTemplate_, cartItemContainer->transform());
    auto* line = g ? g->GetComponent<CartItemUIReferences>() : nullptr;
    if (!line || !line->AddItem(ing, side, fur, amount, type, sprite)) {
        engine::Debug::LogError("Could not add " + ToString(type) + " to the cart");
        // A line that could not be filled is destroyed, so no blank entry stays in the container.
        if (g) engine::Destroy(g);
        return;
    }
    cartItemUIReferencesList.emplace_back(line);
    UpdateCartTotalAmount();
}

void StoreManager::RemoveItemFromCart(ItemType type, IngredientTypes, SideOrderTypes side,
                                      FurnitureType fur) {
    for (auto it = cartItemUIReferencesList.begin(); it != cartItemUIReferencesList.end(); ++it) {
        CartItemUIReferences* line = it->get();
        if (!line || line->selectedCartItemType != type) continue;
        const bool match = (type == ItemType::SideOrder && line->selectedSideOrderType == side) ||
                           (type == ItemType::Furniture && line->selectedFurnitureType == fur);
        if (!match) continue;
        // The line is hidden first, so it is out of sight whenever Destroy takes the object away.
        line->gameObject()->SetActive(false);
        engine::Destroy(line->gameObject());
        cartItemUIReferencesList.erase(it);
        // Erasing invalidates the iterator, so the loop has to end here. One match is enough
        // because AddToCart merges equal items.
        break;
    }
    UpdateCartTotalAmount();
}

void StoreManager::UpdateCartTotalAmount() {
    // Dead references go first; the sum below and the checkout loop use the lines without a null
    // check.
    std::erase_if(cartItemUIReferencesList, [](const engine::Ref<CartItemUIReferences>& r) { return !r; });
    int64_t cents = 0;
    for (auto& line : cartItemUIReferencesList)
        cents += line->totalCents();
    // The whole-cent total is the one the checkout charges. The float beside it is a converted
    // copy and takes no part in the payment.
    cartTotalCents_ = cents;
    cartTotalPrice = static_cast<float>(money::FromCents(cents));
    if (cartTotalPrice_Text) cartTotalPrice_Text->text = StorePrice::Format(cents);
    LayoutCart();
}

void StoreManager::LayoutCart() {
    SetActive(cartEmpty_Hint, cartItemUIReferencesList.empty());
}

void StoreManager::ClearCart() {
    for (auto& line : cartItemUIReferencesList) {
        if (!line) continue;
        line->gameObject()->SetActive(false);
        engine::Destroy(line->gameObject());
    }
    // The list is emptied before the update, so the total becomes 0 and the empty hint appears.
    cartItemUIReferencesList.clear();
    UpdateCartTotalAmount();
    StoreFeedback::Toast(StoreMessages::CartCleared(), uicolors::White);
    StoreFeedback::Sound(ClipType::DeleteDiscardItem);
    StoreFeedback::Medium();
}

void StoreManager::OnClick_ClearCartButton() {
    // The update removes dead lines, so the emptiness test counts only lines that still exist.
    UpdateCartTotalAmount();
    if (cartItemUIReferencesList.empty()) return;
    ClearCart();
}

// Checks out the whole cart. The total is recomputed, the cash is taken in one payment, and only
// then do the lines enter the delivery queue, so a refused payment leaves cart and queue
// unchanged.
void StoreManager::OnClick_BuyCartButton() {
    UpdateCartTotalAmount();
    if (cartItemUIReferencesList.empty()) {
        StoreFeedback::Toast(StoreMessages::CartIsEmpty(), uicolors::Yellow);
        return;
    }
    auto& eco = EconomyData::Instance();
    auto& data = DeliverableData::Instance();
    const money::Cents total{cartTotalCents_};
    bool paid = false;
    // Cash is converted to cents before the comparison, so both sides are whole numbers and a cart
    // costing exactly the balance passes this test.
    if (money::ToCents(eco.cash) < total.value) {
        StoreFeedback::Refuse(ToastLangCash());
    } else if (UIManager* hud = UIManager::instance()) {
        paid = hud->TrySpendCash(total);
    } else {
        engine::Debug::LogError("Checkout without the HUD: nothing was paid");
    }
    if (paid) {
        eco.BookSupplyCost(total);
        EconomyData::Save();
        for (auto& line : cartItemUIReferencesList) {
            // The queue grows by one with each turn, so each line's time is worked out from its
            // own place. Starting from an empty queue, the first line passes 0 and the second
            // passes 1.
            const float seconds = DeliverySchedule::DeliveryTime(
                eco.isTutorial, static_cast<int>(data.DeliverableItems.size()), line->amount);
            // Outside the tutorial, ordering one of these three kinds marks it as ordered and no
            // longer available. The oven's flags are written only the first time.
            if (!eco.isTutorial) {
                const FurnitureType f = line->selectedFurnitureType;
                if (f == FurnitureType::OvenPepperoni && !eco.IsPepproniOrdered) {
                    eco.IsPepproniAvailable = false;
                    eco.IsPepproniOrdered = true;
                } else if (f == FurnitureType::ChairsSet) {
                    eco.IsChairAvailable = false;
                    eco.IsChairOrdered = true;
                } else if (f == FurnitureType::Fridge) {
                    eco.IsFridgeAvailable = false;
                    eco.IsFridgeOrdered = true;
                }
            }
            // The values are copied out of the line here, because ClearCart destroys the lines
            // further down.
            data.DeliverableItems.emplace_back(line->selectedCartItemType, line->selectedIngredientType,
                                               line->selectedSideOrderType, line->selectedFurnitureType,
                                               line->selectedFurnitureAccessType, line->amount, seconds);
            line->BuyItem();
            line->gameObject()->SetActive(false);
        }
        EconomyData::Save();
        ClearCart();
        // A countdown may already be running. Starting it again loses no progress, because
        // RefreshTimerText has been writing the current time into the queue's head on each frame.
        ItemsDeliveryManagement();
        StoreFeedback::Toast(StoreMessages::OrderPlaced(), uicolors::White);
        StoreFeedback::Sound(ClipType::OrderItemAndPizza);
        StoreFeedback::Light();
        // Comes after the ordered flags are set, so the rows are evaluated with the new values.
        RefreshCompleteUI();
        TutorialManager::OnCartBought();
    }
    DeliverableData::Save();
}

// Delivery queue

void StoreManager::CheckItemsDeliveryManagement() {
    // After a failed restore the queue is left alone, in line with Start.
    if (const EnvInitializer* env = EnvInitializer::Instance(); env && env->restoreFailed()) return;
    if (!DeliverableData::Instance().DeliverableItems.empty()) ItemsDeliveryManagement();
}

// Brings the delivery display and the countdown in line with the queue. It runs after a purchase,
// after an unpacked delivery and when the saved queue is first started; an empty queue hides the
// display.
void StoreManager::ItemsDeliveryManagement() {
    auto& queue = DeliverableData::Instance().DeliverableItems;
    if (queue.empty()) {
        SetActive(deliveryUI, false);
        timerRunning = false;
        return;
    }
    SetActive(deliveryUI, true);
    SetActive(deliveryQueueUI, true);
    if (deliveryQueueCount_Text) deliveryQueueCount_Text->text = std::to_string(queue.size());
    // The head is still being unpacked: its countdown is over and the next one starts when it is done.
    if (unpacking_) return;
    StartCountdown(queue.front().remainingDeliveryTime);
}

void StoreManager::StartCountdown(double seconds) {
    // A time that is not finite, as a damaged save could hold, counts as 0 and the delivery is due
    // at once. Negative times are raised to 0 too.
    timeRemaining = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    // Periodic saves measure from this value, so the first one comes a full step after the start.
    lastSavedRemaining_ = timeRemaining;
    timerRunning = true;
    // The old countdown is stopped first; two at once would both subtract from timeRemaining and
    // double the speed.
    if (countdown_.running()) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

// The speed-ups ask this before they charge or act. A delivery that has reached 0 or is being
// unpacked has nothing left to shorten.
bool StoreManager::CountdownRunning() const {
    return timerRunning && !unpacking_ && timeRemaining > 0.0;
}

void StoreManager::RefreshTimerText() {
    if (timerText) timerText->text = DeliverySchedule::TimerText(timeRemaining);
    auto& queue = DeliverableData::Instance().DeliverableItems;
    // The head carries its own remaining time into the save. While it is being unpacked its time
    // is over, so nothing is written to it.
    if (!queue.empty() && !unpacking_) queue.front().remainingDeliveryTime = timeRemaining;
}

void StoreManager::SaveDeliveryProgress() {
    if (DeliverableData::Instance().DeliverableItems.empty()) return;
    // The head is brought up to date first, because the file holds the head's time and not
    // timeRemaining.
    if (timerRunning) RefreshTimerText();
    lastSavedRemaining_ = timeRemaining;
    DeliverableData::Save();
}

engine::Routine StoreManager::Countdown() {
    while (true) {
        if (timeRemaining > 0.0) {
            RefreshTimerText();
            // At speed 2 a delivery of 60 seconds is over after 30 seconds of game time.
            timeRemaining -= engine::Time::deltaTimeAsDouble() * currentStoreDeliverySpeed;
            // Saving by counted seconds and not by frames keeps the file writes rare, and a sudden
            // stop loses about one step of progress at most.
            if (lastSavedRemaining_ - timeRemaining >= kProgressSaveStep) SaveDeliveryProgress();
            co_await engine::NextFrame();
            continue;
        }
        timeRemaining = 0.0;
        timerRunning = false;
        // Writes 0 into the head before unpacking starts, so a save from here on marks the
        // delivery as due.
        RefreshTimerText();
        engine::Debug::Log("DeliveryTimerCompleted");
        if (unpack_.running()) co_return;
        // Set before the routine starts, so a purchase made during unpacking cannot start the
        // head's countdown again.
        unpacking_ = true;
        unpack_ = StartCoroutine(Unpack());
        co_return;
    }
}

// Gives the pose for the next box without advancing the index; SpawnBox does that after a
// successful spawn. The modulo keeps the index inside the list: index 3 with three points means
// point 0. The fallback pose stands when the list is empty or the point is gone.
void StoreManager::NextSpawnPoint(engine::Vector3& pos, engine::Vector3& euler) const {
    pos = kFallbackSpawn;
    euler = engine::Vector3(0.f, 90.f, 0.f);
    if (itemsSpawnPositions.empty()) return;
    const size_t i = static_cast<size_t>(itemsSpawnPositionIndex) % itemsSpawnPositions.size();
    if (engine::GameObject* p = itemsSpawnPositions[i].get()) {
        pos = p->transform()->position();
        euler = p->transform()->eulerAngles();
    }
}

// Delivers the head of the queue one box at a time. An amount of 3 gives three boxes, with saves
// holding 2, 1 and 0 units left, and then the entry is erased and the next delivery may count
// down.
engine::Routine StoreManager::Unpack() {
    unpacking_ = true;
    auto& data = DeliverableData::Instance();
    const GameDataManager* gdm = GameDataManager::instance();
    // Each box is saved with the head's units left, so a restart in the middle delivers only the rest.
    while (!data.DeliverableItems.empty() && data.DeliverableItems.front().amount > 0) {
        // Taken by value and fetched anew on each turn, since a purchase during the wait below can
        // append to the queue and move its elements.
        const DeliverableItemX head = data.DeliverableItems.front();
        int pieces = 1;
        const SideOrderInfo* side = head.cartItemType == ItemType::SideOrder && gdm
                                        ? gdm->GetSideOrderInfo(head.sideOrderType)
                                        : nullptr;
        const bool known = head.cartItemType == ItemType::SideOrder ? side != nullptr
                           : head.cartItemType == ItemType::Furniture
                               ? gdm && gdm->GetFurnitureInfo(head.furnitureType) != nullptr
                               : false;
        if (!known) {
            // A kind this catalogue does not sell (a damaged or newer save) has no box to bring.
            engine::Debug::LogWarning("Delivery of an unknown kind dropped: " + ToString(head.cartItemType) +
                                      " " + ToString(head.sideOrderType) + "/" +
                                      ToString(head.furnitureType) + " x" + std::to_string(head.amount));
            // Zero units end this delivery; the erase after the loop then removes the entry, so it
            // cannot block those behind it.
            data.DeliverableItems.front().amount = 0;
            break;
        }
        // A side order box holds a whole pack, while a furniture box keeps the single piece set
        // above.
        if (side) pieces = static_cast<int>(side->PiecesPerPack);
        engine::Vector3 pos, euler;
        NextSpawnPoint(pos, euler);
        // The entry must exist before SpawnBox, which reads it by index. The new box and the
        // lowered amount go into the same save, so a restart neither repeats a unit nor loses one.
        data.AvailableBoxes.emplace_back(pos, euler, pieces, head);
        data.DeliverableItems.front().amount -= 1;
        SpawnBox(static_cast<int>(data.AvailableBoxes.size()) - 1, true);
        DeliverableData::Save();
        StoreFeedback::Sound(ClipType::ParcelArrived);
        // The pause makes the boxes arrive one after another and lets other code run in between.
        co_await engine::WaitForSeconds(0.25);
    }
    if (!data.DeliverableItems.empty()) data.DeliverableItems.erase(data.DeliverableItems.begin());
    // Has to be cleared before ItemsDeliveryManagement, which would otherwise return without
    // starting the next countdown.
    unpacking_ = false;
    DeliverableData::Save();
    ItemsDeliveryManagement();
}

// Boxes

void StoreManager::RestoreBoxes() {
    auto& data = DeliverableData::Instance();
    if (DeliverySchedule::Prune(data)) DeliverableData::Save();
    auto& eco = EconomyData::Instance();
    // A box saved inside an earlier one is put on top of it (see RestoreSpots).
    RestoreSpots spots(false);
    for (int i = 0; i < static_cast<int>(data.AvailableBoxes.size()); ++i) {
        engine::Vector3& at = data.AvailableBoxes[static_cast<size_t>(i)].Position;
        // The reference changes the saved entry itself, so SpawnBox below and later saves use the
        // lifted position.
        at = spots.ClaimLifted(at, ShopCapacity::kBox.separation(), ShopCapacity::kBoxHeight);
        if (!SpawnBox(i, false)) continue;
        const BoxItemX& box = data.AvailableBoxes[static_cast<size_t>(i)];
        // A stored oven box shows that the oven was ordered, so a save without that flag is
        // brought in line.
        if (box.FurnitureType == FurnitureType::OvenPepperoni && !eco.IsPepproniOrdered) {
            eco.IsPepproniAvailable = false;
            eco.IsPepproniOrdered = true;
            EconomyData::Save();
        }
    }
}

// Creates the scene object for one AvailableBoxes entry and fills in its details. It returns null
// for a bad index, an unknown kind or a failed template; the saved entry stays in each case.
engine::GameObject* StoreManager::SpawnBox(int entryIndex, bool delivered) {
    auto& boxes = DeliverableData::Instance().AvailableBoxes;
    if (entryIndex < 0 || entryIndex >= static_cast<int>(boxes.size())) return nullptr;
    // A copy keeps the entry's values steady even if calls below change the list.
    const BoxItemX entry = boxes[static_cast<size_t>(entryIndex)];
    const char* path = entry.CartType == ItemType::Furniture   ? kFurnitureBox
                       : entry.CartType == ItemType::SideOrder ? kSideOrderBox
                                                               : nullptr;
    if (!path) return nullptr;
    engine::TemplatePtr t = engine::Resources::LoadTemplate(path);
    engine::GameObject* g = engine::Instantiate(t, entry.Position, engine::math::Euler(entry.Rotation));
    if (!g) {
        engine::Debug::LogError(std::string("Missing box template ") + path);
        return nullptr;
    }
    auto* info = g->GetComponent<ItemInformation>();
    if (!info) {
        engine::Debug::LogError(std::string("Box template without ItemInformation: ") + path);
        engine::Destroy(g);
        return nullptr;
    }
    InstantiatedBoxes.emplace_back(info);
    const GameDataManager* gdm = GameDataManager::instance();
    info->selectedItemType = entry.CartType;
    info->selectedIngredientType = entry.IngredientType;
    info->selectedSideOrderType = entry.SideOrderType;
    info->selectedFurnitureType = entry.FurnitureType;
    info->selectedFurnitureAccessType = entry.AccessType;
    if (entry.CartType == ItemType::Furniture) {
        // The furniture component inside the box needs the contained type as well; true is passed
        // to the child search here.
        if (auto* fi = g->GetComponentInChildren<FurnitureItemInfo>(true)) {
            fi->_cartItemType = ItemType::Furniture;
            fi->_ContainedItem = entry.FurnitureType;
        }
        const FurnitureInfoX* f = gdm ? gdm->GetFurnitureInfo(entry.FurnitureType) : nullptr;
        info->selectedSprite = f ? f->Icon : "";
    } else {
        const SideOrderInfo* s = gdm ? gdm->GetSideOrderInfo(entry.SideOrderType) : nullptr;
        info->selectedSprite = s ? s->Icon : "";
    }
    if (!itemsSpawnPositions.empty())
        itemsSpawnPositionIndex =
            (itemsSpawnPositionIndex + 1) % static_cast<int>(itemsSpawnPositions.size());
    // The item types and the sprite are set before this call, so the box content is generated from
    // a complete description.
    info->GenerateBoxItems(entryIndex);
    BoxIndex = entryIndex;
    if (delivered)
        if (auto* box = g->GetComponent<ItemsContainer>()) box->dataFlag = true;
    return g;
}

// Removes the box from the list of scene objects, along with references that have died; the saved
// AvailableBoxes entry is not touched.
void StoreManager::ForgetBox(const ItemInformation* box) {
    std::erase_if(InstantiatedBoxes,
                  [box](const engine::Ref<ItemInformation>& r) { return !r || r.get() == box; });
}

// Speed-ups

void StoreManager::OnClickStoreBoost_Energy(int requiredEnegry) {
    // One request at a time: a second press during the wait is ignored, so the energy cannot be
    // spent twice.
    if (onEnergyWait) return;
    if (!CountdownRunning()) {
        engine::Debug::Log("Store speed-up: no delivery is counting down");
        return;
    }
    onEnergyWait = true;
    StartCoroutine(EnergyBoost(requiredEnegry));
}

engine::Routine StoreManager::EnergyBoost(int cost) {
    co_await engine::WaitForSecondsRealtime(0.3);
    // The delivery may have arrived during the 0.3 second wait, so the check is repeated before
    // any energy is spent.
    if (!CountdownRunning()) {
        engine::Debug::Log("Store speed-up: the delivery arrived meanwhile");
    } else if (EconomyData::Instance().energy < cost) {
        // The store is opened before the refusal is shown; when it is already open the call does
        // nothing.
        OnClick_OpenStoreButton();
        StoreFeedback::Refuse(ToastLangEnergy());
    } else if (UIManager* hud = UIManager::instance(); hud && hud->TrySpendEnergy(cost, "storeBoost")) {
        EconomyData::Save();
        GrantSpeedup();
    }
    // Reached from each branch above, so a refused attempt does not lock out the next one.
    onEnergyWait = false;
}

void StoreManager::OnClickStoreSpeedupReward() {
    if (!CountdownRunning()) {
        engine::Debug::Log("Store speed-up: no delivery is counting down");
        return;
    }
    // The reward may come after the scene has gone, so the callback holds a checked reference in
    // place of a bare pointer.
    engine::Ref<StoreManager> self(this);
    MonetizationServices::Ads::ShowRewarded(
        [self] {
            if (self) self->GrantSpeedup();
        },
        "StoreSpeedup");
}

void StoreManager::GrantSpeedup() {
    // Zeroing the time sends the countdown into its normal finish on its next turn, so a sped-up
    // delivery is unpacked and saved like any other.
    if (CountdownRunning()) timeRemaining = 0.f;
    StoreFeedback::Toast(StoreMessages::DeliveredInstantly(), uicolors::White);
}

// Screen

bool StoreManager::isStoreOpen() const {
    return ActiveSelf(storePanel);
}

// Scale 0 hides the two HUD elements and leaves their active flags alone, so
// ItemsDeliveryManagement can still switch the delivery display while the store is open.
void StoreManager::SetHudScale(float s) {
    if (deliveryUI) deliveryUI->transform()->setLocalScale(engine::Vector3(s));
    if (storeButton) storeButton->transform()->setLocalScale(engine::Vector3(s));
}

// Shared by both ways of opening. The panel is activated before the section is chosen, because
// Peek skips lists that are not active.
void StoreManager::OpenStorePanel() {
    if (StoreStation::CounterInUse()) return;
    SetActive(storePanel, true);
    RefreshCompleteUI();
    OnClick_StoreSectionButton();
    // Position 1 is the top of a list, so each opening starts there and not where the last visit
    // ended.
    for (auto* list : {ingredientScrollView.get(), furnitureScrollView.get(), licenseScrollView.get(),
                       growthScrollView.get()})
        if (list) list->setVerticalNormalizedPosition(1.f);
    onStoreOpened.Invoke();
}

void StoreManager::OnClick_OpenStoreButton() {
    if (isStoreOpen() || StoreStation::CounterInUse()) return;
    // Remembered so that the exit button takes the matching way out: direct closing here, a camera
    // move for the computer.
    openThroughUIButton = true;
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
    // No view and a duration of 0: opening by the HUD button does not carry the camera to a
    // computer.
    StoreStation::Enter(nullptr, 0.f, {});
    MonetizationServices::Ads::HideBanner();
    OpenStorePanel();
    SetHudScale(0.f);
}

void StoreManager::OnClick_CloseStoreButton() {
    openThroughUIButton = false;
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
    SetActive(storePanel, false);
    if (!EconomyData::Instance().isTutorial) MonetizationServices::Ads::ShowBanner();
    StoreStation::Leave(0.f, {});
    engine::Debug::Log("Computer Exit");
    onStoreLeft.Invoke();
    SetHudScale(1.f);
}

void StoreManager::OnClick_ExitStoreButton() {
    if (openThroughUIButton) {
        OnClick_CloseStoreButton();
        return;
    }
    LeaveComputer();
}

void StoreManager::OpenFromComputer(ShopComputer* computer) {
    // Also refused while the camera is on its way, so repeated use cannot start a second move or
    // open the panel twice.
    if (!computer || isStoreOpen() || computerMoving_ || StoreStation::CounterInUse()) return;
    computer_ = computer;
    computerMoving_ = true;
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
    engine::Ref<StoreManager> self(this);
    // The panel opens only when the move is done. The callback checks the reference because the
    // manager may be gone by then.
    StoreStation::Enter(computer->View(), computer->transitionDuration, [self] {
        if (!self) return;
        self->computerMoving_ = false;
        MonetizationServices::Ads::HideBanner();
        self->OpenStorePanel();
        self->SetHudScale(0.f);
    });
}

void StoreManager::LeaveComputer() {
    if (computerMoving_) return;
    // Read once and captured, so the advert choices before and after the move agree even if the
    // tutorial ends in between.
    const bool tutorial = EconomyData::Instance().isTutorial;
    if (!tutorial) MonetizationServices::Ads::ShowInterstitial("LeaveComputerShop", nullptr);
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
    SetActive(storePanel, false);
    computerMoving_ = true;
    // The same duration as on the way in; -1 is passed when the computer no longer exists.
    const float moveTime = computer_ ? computer_->transitionDuration : -1.f;
    engine::Ref<StoreManager> self(this);
    // The panel is already hidden, but the move flag, the HUD scale and onStoreLeft wait until the
    // view is back.
    StoreStation::Leave(moveTime, [self, tutorial] {
        if (!self) return;
        self->computerMoving_ = false;
        if (!tutorial) MonetizationServices::Ads::ShowBanner();
        engine::Debug::Log("Computer Exit");
        self->onStoreLeft.Invoke();
        self->SetHudScale(1.f);
    });
}

// Takes 0 for store, 1 for manage and 2 for services. The three sections are set together, so no
// more than one is visible.
void StoreManager::ShowSection(int which) {
    SetActive(storeSection, which == 0);
    SetActive(manageSection, which == 1);
    SetActive(ServicesSection, which == 2);
    // The header tab of the shown section takes the selected look, the other two the plain one.
    static constexpr const char* kSectionTabs[] = {
        "OnClick_StoreSectionButton", "OnClick_ManageSectionButton", "OnClick_ServicesSectionButton"};
    for (int i = 0; i < 3; ++i)
        if (auto b = buttons_.find(kSectionTabs[i]); b != buttons_.end() && b->second)
            if (auto* image = b->second->GetComponent<engine::Image>())
                image->color = i == which ? selectedSectionColour_ : plainSectionColour_;
    StoreFeedback::Sound(ClipType::ButtonClick);
    StoreFeedback::Light();
}

void StoreManager::OnClick_StoreSectionButton() {
    ShowSection(0);
    // Both lists are offered a peek, and Peek itself skips the one that is not showing.
    Peek(ingredientScrollView.get(), isScrollingProduct);
    Peek(furnitureScrollView.get(), isScrollingFurniture);
    onListShown.Invoke("Store");
}

void StoreManager::OnClick_ManageSectionButton() {
    ShowSection(1);
    onListShown.Invoke("Manage");
}

void StoreManager::OnClick_ServicesSectionButton() {
    ShowSection(2);
    onListShown.Invoke("Services");
}

// Swaps two lists that share one place. The name selects the tab pair to colour and is also what
// onListShown passes to its listeners; a name outside the table still raises the event.
void StoreManager::ShowList(engine::ScrollView* show, engine::ScrollView* hide, const char* name) {
    if (show) show->gameObject()->SetActive(true);
    if (hide) hide->gameObject()->SetActive(false);
    // The tab of the shown list takes the selected look, its partner the plain one.
    static const std::map<std::string, std::pair<const char*, const char*>> tabs = {
        {"Products", {"OnClick_ProductsButtion", "OnClick_FurnitureButton"}},
        {"Furniture", {"OnClick_FurnitureButton", "OnClick_ProductsButtion"}},
        {"Licenses", {"OnClick_LicenseButton", "OnClick_GrowthButton"}},
        {"Growth", {"OnClick_GrowthButton", "OnClick_LicenseButton"}}};
    if (auto it = tabs.find(name); it != tabs.end()) {
        auto image = [this](const char* button) -> engine::Image* {
            auto b = buttons_.find(button);
            return b != buttons_.end() && b->second ? b->second->GetComponent<engine::Image>() : nullptr;
        };
        engine::Image* on = image(it->second.first);
        engine::Image* off = image(it->second.second);
        if (on) on->color = selectedTabColour_;
        if (off) off->color = plainTabColour_;
    }
    onListShown.Invoke(name);
}

void StoreManager::OnClick_ProductsButtion() {
    ShowList(ingredientScrollView.get(), furnitureScrollView.get(), "Products");
    StoreFeedback::Sound(ClipType::ButtonClick);
    Peek(ingredientScrollView.get(), isScrollingProduct);
}

void StoreManager::OnClick_FurnitureButton() {
    ShowList(furnitureScrollView.get(), ingredientScrollView.get(), "Furniture");
    Peek(furnitureScrollView.get(), isScrollingFurniture);
}

void StoreManager::OnClick_LicenseButton() {
    ShowList(licenseScrollView.get(), growthScrollView.get(), "Licenses");
    StoreFeedback::Sound(ClipType::ButtonClick);
}

void StoreManager::OnClick_GrowthButton() {
    ShowList(growthScrollView.get(), licenseScrollView.get(), "Growth");
    StoreFeedback::Sound(ClipType::ButtonClick);
}

// Briefly scrolls a list down and back to show that it has more to offer. The flag belongs to that
// list and stops a second peek from pulling against a running one.
void StoreManager::Peek(engine::ScrollView* list, bool& flag) {
    if (!list || flag || !list->isActiveAndEnabled()) return;
    flag = true;
    // The flag's address points to a member of this manager, so it outlasts this call and the
    // routine can clear it at the end.
    StartCoroutine(PeekRoutine(list, &flag));
}

engine::Routine StoreManager::PeekRoutine(engine::Ref<engine::ScrollView> list, bool* flag) {
    co_await engine::WaitForSeconds(0.1);
    // 0 is the bottom and 1 the top. With the first wait and one second each way, the peek takes
    // about 2.1 seconds and leaves the list at the top.
    for (float target : {0.f, 1.f}) {
        if (!list) break;
        engine::Ref<engine::ScrollView> l = list;
        // The tween callbacks run over many frames, so they hold a checked reference of their own.
        // The link to the list's object ties the tween to the object's life.
        engine::Tween::To([l] { return l ? l->verticalNormalizedPosition() : 0.f; },
                          [l](float v) {
                              if (l) l->setVerticalNormalizedPosition(v);
                          },
                          target, 1.f)
            .SetLink(list->gameObject());
        // Matches the tween's length, so the way back does not begin while the way down is still
        // moving the list.
        co_await engine::WaitForSeconds(1.0);
    }
    *flag = false;
}
