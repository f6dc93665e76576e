/*
 * Times how long the player has been idle, shows one objective and polls it until it is done.
 * Update drives this through a single timer, which counts towards the next selection while nothing
 * is shown and towards the next poll otherwise. Show gathers facts, lets IndicationRules choose
 * and hands the choice to Activate, which sets up the entry, arrow, panel text and analytics;
 * Checkstatus takes the objective down again. current_ is the index of the objective in
 * Indications, -1 for none. Awake must run before Start, since EnableIndications works through
 * Instance().
 */
#include "Game/Guidance/IndicationManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Guidance/IndicationRules.h"
#include "Game/HUD/LightingManager.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Presentation/Messages/IndicationMessages.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StoreStation.h"
#include "Monetization/Services/AnalyticsType.h"
#include "Monetization/Services/MonetizationServices.h"
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(IndicationManager);

namespace {

// The zero vector stands for "no place" in all these target functions; Activate shows no arrow for
// it.
engine::Vector3 TargetPosition(const engine::Ref<engine::GameObject>& g) {
    return g ? g->transform()->position() : engine::Vector3(0.f);
}

// The oven's last filled pizza slot: the pizza the player takes next.
engine::Vector3 ReadyPizzaTarget() {
    const EnvInitializer* env = EnvInitializer::Instance();
    if (!env) return engine::Vector3(0.f);
    // Ovens are tried in list order and the first one holding pizzas decides. Its slots are
    // searched from the back; if none is marked filled, the last slot's position serves, and
    // failing that the oven's own.
    for (const auto& oven : env->Ovens) {
        const BakePizzas* bake = oven ? oven->bakePizzas() : nullptr;
        if (!bake || bake->AvailablePizzas <= 0) continue;
        for (auto slot = bake->pizzaSpawnPoints.rbegin(); slot != bake->pizzaSpawnPoints.rend(); ++slot)
            if (slot->isOccupied && slot->t) return slot->t->transform()->position();
        if (!bake->pizzaSpawnPoints.empty() && bake->pizzaSpawnPoints.back().t)
            return bake->pizzaSpawnPoints.back().t->transform()->position();
        return oven->transform()->position();
    }
    return engine::Vector3(0.f);
}

engine::Vector3 BoxTarget() {
    const StoreManager* store = StoreManager::instance();
    if (!store) return engine::Vector3(0.f);
    for (const auto& box : store->InstantiatedBoxes)
        if (box && box->remainingAmount > 0) return box->transform()->position();
    return engine::Vector3(0.f);
}

engine::Vector3 DishesTarget() {
    const PizzaShopManager* shop = PizzaShopManager::Instance();
    engine::Vector3 pos(0.f);
    if (shop)
        for (const auto& table : shop->DiningTables)
            if (table && table->HasTrash(pos)) return pos;
    return engine::Vector3(0.f);
}

// A rack qualifies as soon as one of its portions has room: with counts of 8 and 7 the second one
// does. The position returned is the whole rack's.
engine::Vector3 RackWithRoomTarget() {
    constexpr int kPizzasPerRack = 8;
    for (const auto& rack : HeatedRacksData::Instance().HeatedRacks)
        for (const auto& portion : rack.Racks)
            if (portion.ItemCount < kPizzasPerRack) return rack.Position;
    return engine::Vector3(0.f);
}

} // namespace

void IndicationManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    std::string p;
    if (Read(f, "MainArrow", p)) ctx.LinkObject(MainArrow, p);
    if (Read(f, "ShopOpenClose", p)) ctx.LinkObject(ShopOpenClose, p);
    if (Read(f, "CounterPosition", p)) ctx.LinkObject(CounterPosition, p);
    if (Read(f, "OnlineShop", p)) ctx.LinkObject(OnlineShop, p);
    if (Read(f, "instruction_Object", p)) ctx.LinkObject(instruction_Object, p);
    if (Read(f, "instruction_Rect", p)) ctx.Link(instruction_Rect, p);
    if (Read(f, "title_Text", p)) ctx.Link(title_Text, p);
    if (Read(f, "instruction_Text", p)) ctx.Link(instruction_Text, p);
    if (Read(f, "instructionTick_Object", p)) ctx.LinkObject(instructionTick_Object, p);
    // The table: inline, or a content path.
    std::optional<nlohmann::json> table;
    // An inline array takes precedence; the path is tried only when there is none. With neither,
    // no entries are added, and Activate fails for a type that has no entry.
    if (const nlohmann::json* inline_ = engine::fields::Find(f, "Indications");
        inline_ && inline_->is_array())
        table = *inline_;
    else if (Read(f, "Indications", p))
        if (auto j = engine::Resources::LoadJson(p); j && j->is_array()) table = std::move(*j);
    if (table)
        for (const auto& entry : *table)
            Indications.push_back(IndicationData::FromJson(entry));
}

void IndicationManager::Awake() {
    instance_ = this;
}

// The language subscription captures this, so it has to end with the manager. instance_ is cleared
// only while it still points here, so a manager that woke later stays registered.
void IndicationManager::OnDestroy() {
    subscriptions_.DisconnectAll();
    if (instance_.get() == this) instance_.reset();
}

void IndicationManager::Start() {
    timer = 0.f;
    current_ = -1;
    LastLanguage = EconomyData::Instance().CurrentLanguage;
    HideArrow();
    EnableIndications();
    subscriptions_ +=
        VartekTranslator::OnLanguageUpdate().Subscribe([this](Language l) { UpdateTranslation(l); });
}

void IndicationManager::EnableIndications() {
    // The flag is read at the time of the call, so the tutorial has to clear isTutorial before it
    // calls this.
    if (IndicationManager* m = Instance()) m->ShowIndications = !EconomyData::Instance().isTutorial;
}

void IndicationManager::ResetTimer() {
    if (IndicationManager* m = Instance()) m->timer = 0.f;
}

const IndicationData* IndicationManager::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(Indications.size())
               ? &Indications[static_cast<size_t>(current_)]
               : nullptr;
}

void IndicationManager::Update() {
    if (!ShowIndications) return;
    // A busy frame zeroes the timer, so both a selection and a poll need an unbroken stretch of
    // idle time.
    timer = PlayerBusy() ? 0.f : timer + engine::Time::deltaTime();
    if (const IndicationData* shown = Current()) {
        // With a HideDelay of 1 the poll comes in the first frame past one second. Clearing the
        // timer afterwards also leaves a full kIdleSeconds of rest once an objective completes.
        if (timer > shown->HideDelay) {
            Checkstatus();
            timer = 0.f;
        }
    } else if (timer > kIdleSeconds) {
        // The timer restarts even when Show finds nothing, so the facts are gathered again after
        // another ten seconds and not in every frame.
        Show();
        timer = 0.f;
    }
}

bool IndicationManager::PlayerBusy() {
    const PizzaShopManager* shop = PizzaShopManager::Instance();
    const CounterQueue* q =
        shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
    const size_t line = q ? q->CustomersQueue.size() : 0;
    // Only growth counts as joining: 2 to 3 is busy, 3 to 2 is not. The length is stored on every
    // call, so calling this twice in a frame would lose the join for the second caller.
    const bool joined = line > counterLine_;
    counterLine_ = line;
    const StoreManager* store = StoreManager::instance();
    return joined || StoreStation::CounterInUse() || (store && store->isStoreOpen());
}

void IndicationManager::Show() {
    if (Current()) return;
    if (instructionTick_Object) instructionTick_Object->SetActive(false);
    const std::optional<IndicationRules::Pick> pick = IndicationRules::Select(IndicationFacts::Gather());
    if (!pick) return;
    // The function pointer is copied because pick ends with this method while the condition lives
    // on in the entry. The condition gathers facts anew at each poll; the ones used for the choice
    // would never change.
    auto done = pick->done;
    Activate(
        pick->type, [done] { return done(IndicationFacts::Gather()); }, pick->afterDayEnd);
}

bool IndicationManager::Activate(IndicationType type, std::function<bool()> condition, bool afterDayEnd) {
    int found = -1;
    // There is no early exit, so a later entry replaces an earlier one: with the type at 0 and 3,
    // found ends as 3.
    for (size_t i = 0; i < Indications.size(); ++i)
        if (Indications[i].Type == type) found = static_cast<int>(i);
    if (found < 0) {
        engine::Debug::LogError("Indication of type " + ToString(type) + " not found!");
        return false;
    }
    current_ = found;
    currentAfterDayEnd_ = afterDayEnd;
    IndicationData& entry = Indications[static_cast<size_t>(found)];
    entry.isActive = true;
    entry.Condition = std::move(condition);
    // The entry and current_ are set by now, so a listener that calls Current() gets the new
    // objective; the arrow and panel follow after it.
    onActivated.Invoke(type);

    const engine::Vector3 target = ArrowTarget(type);
    // The test comes before the offset is added; otherwise an entry with an offset would put the
    // arrow near the world's origin when there is no target.
    if (target != engine::Vector3(0.f)) ShowArrow(target + entry.ArrowOffset);

    if (instruction_Object) instruction_Object->SetActive(true);
    if (instruction_Text) {
        instruction_Text->gameObject()->SetActive(true);
        instruction_Text->text = entry.GetLocalMessage();
    }
    if (title_Text) title_Text->text = Messages::ObjStringLang();
    SlidePanel(kPanelShownX);
    MonetizationServices::Analytics::SendAppMetricaEvent(AnalyticsType::GameData,
                                                         {"Indications", ToString(type), "Start"});
    return true;
}

void IndicationManager::Checkstatus() {
    IndicationData* shown = current_ >= 0 && current_ < static_cast<int>(Indications.size())
                                ? &Indications[static_cast<size_t>(current_)]
                                : nullptr;
    if (!shown) return;
    const LightingManager* day = LightingManager::instance();
    // The day's end makes a daytime objective pointless; those chosen for the day's end stay.
    const bool cutShort = day && day->isDayCompleted && !currentAfterDayEnd_ &&
                          shown->Type != IndicationType::EndTheDay &&
                          shown->Type != IndicationType::ServeRemainingCustomers;
    // A day that ends under PickPizzaFromShelf takes it down without asking its condition, while
    // an objective chosen with afterDayEnd still has to meet its own.
    if (!cutShort && !(shown->Condition && shown->Condition())) return;
    const IndicationType type = shown->Type;
    MonetizationServices::Analytics::SendAppMetricaEvent(AnalyticsType::GameData,
                                                         {"Indications", ToString(type), "Complete"});
    // The state is cleared and the panel and arrow put away before onCompleted, so a listener can
    // activate another objective at once without having it hidden again by these steps.
    shown->isActive = false;
    shown->Condition = nullptr;
    current_ = -1;
    SlidePanel(kPanelHiddenX);
    HideArrow();
    onCompleted.Invoke(type);
}

// The argument only detects a change. The text comes from GetLocalMessage, which reads
// EconomyData.CurrentLanguage, so that has to be updated before the event goes out.
void IndicationManager::UpdateTranslation(Language language) {
    if (language == LastLanguage) return;
    LastLanguage = language;
    const IndicationData* shown = Current();
    if (!shown) return;
    if (instruction_Text) instruction_Text->text = shown->GetLocalMessage();
    if (title_Text) title_Text->text = Messages::ObjStringLang();
}

// Activate asks for this once, when the objective appears, so the arrow does not follow a target
// that moves later.
engine::Vector3 IndicationManager::ArrowTarget(IndicationType type) const {
    switch (type) {
    case IndicationType::ServeRemainingCustomers:
    case IndicationType::ClearCustomersFromCounter:
        return TargetPosition(CounterPosition);
    case IndicationType::PickPizzaFromShelf:
        return ReadyPizzaTarget();
    case IndicationType::OvenCanMakePizza: {
        const auto& ovens = BakingOvensData::Instance().BakingOvens;
        return ovens.empty() ? engine::Vector3(0.f) : ovens.front().Position;
    }
    case IndicationType::SideOrderBoxesAvailable:
        return BoxTarget();
    case IndicationType::SideOrderAreRequired:
        return TargetPosition(OnlineShop);
    case IndicationType::ShopIsClosed:
        return TargetPosition(ShopOpenClose);
    case IndicationType::RemoveDishesForCustomers:
        return DishesTarget();
    case IndicationType::PlacePizzas:
        return RackWithRoomTarget();
    default:
        return engine::Vector3(0.f);
    }
}

void IndicationManager::SlidePanel(float x) {
    if (!instruction_Rect) return;
    engine::Ref<engine::RectTransform> rect = instruction_Rect;
    // Ends a slide still under way, so that two tweens do not write x at once. The new one starts
    // from the current x: a hiding panel stopped at 100 returns from 100 to 0.
    engine::Tween::Kill(rect.get());
    engine::Tween::To([rect] { return rect ? rect->anchoredPosition.x : 0.f; },
                      [rect](float v) {
                          if (rect) rect->anchoredPosition.x = v;
                      },
                      x, kPanelSlideSeconds)
        .SetTarget(rect.get())
        .SetLink(rect->gameObject());
}

void IndicationManager::ShowArrow(const engine::Vector3& at) {
    if (!MainArrow) return;
    MainArrow->transform()->setPosition(at);
    MainArrow->SetActive(true);
}

void IndicationManager::HideArrow() {
    if (MainArrow) MainArrow->SetActive(false);
}
