/*
 * Runs the tutorial as a coroutine over the script's steps. BeginStep raises the step's bool flag
 * and sets up panel, layers, objects and buttons; the gameplay hooks, or Update's own checks, pass
 * that flag to Complete, which lowers it and sets isTutorialStepCompleted a frame later.
 * StepRoutine wakes on that, plays the closing animation and moves the index on. The last step has
 * no such wait: the tutorial is ended from a hook. Awake has to load the script before Start
 * launches the routine, and most entry points do nothing unless isTutorial is set.
 */
#include "Game/Guidance/TutorialManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Guidance/TutorialTargets.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/LocalTable.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Presentation/WidgetText.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Services/AnalyticsType.h"
#include "Monetization/Services/MonetizationServices.h"
#include <cmath>
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(TutorialManager);

namespace {

using T = TutorialManager;

// Ties a flag name from the script to a pointer to member, so a string in the data can select a
// bool of the manager.
struct NamedFlag {
    const char* name;
    T::Step flag;
};

// Names are compared exactly, so their spelling must match the script's, odd spellings included. A
// flag without a row here cannot be raised by a step and is not lowered by ClearFlags.
constexpr NamedFlag kFlags[] = {
    {"ShowLangaugePanel", &T::ShowLangaugePanel},
    {"showInitialObjective", &T::showInitialObjective},
    {"showTrackPadMovement", &T::showTrackPadMovement},
    {"showJoystickMovement", &T::showJoystickMovement},
    {"interectWithOvenBox", &T::interectWithOvenBox},
    {"MoveToOvenPosition", &T::MoveToOvenPosition},
    {"OpenOvenBox", &T::OpenOvenBox},
    {"PlaceOven", &T::PlaceOven},
    {"pickPizzasFromOven", &T::pickPizzasFromOven},
    {"placePizzasIntoHeatedRack", &T::placePizzasIntoHeatedRack},
    {"interactWithPricePlate", &T::interactWithPricePlate},
    {"adjustPizzaPrice", &T::adjustPizzaPrice},
    {"confirmPizzaPrice", &T::confirmPizzaPrice},
    {"openPizzaShop", &T::openPizzaShop},
    {"useShopCounter", &T::useShopCounter},
    {"checkoutShopCounter", &T::checkoutShopCounter},
    {"leaveShopCounter", &T::leaveShopCounter},
    {"UpgradeOven", &T::UpgradeOven},
    {"Second_pickPizzasFromOven", &T::Second_pickPizzasFromOven},
    {"Second_placePizzasIntoHeatedRack", &T::Second_placePizzasIntoHeatedRack},
    {"Second_useShopCounter", &T::Second_useShopCounter},
    {"Second_checkoutShopCounter", &T::Second_checkoutShopCounter},
    {"Second_leaveShopCounter", &T::Second_leaveShopCounter},
    {"useStoreComputer", &T::useStoreComputer},
    {"addFriesIntoCart", &T::addFriesIntoCart},
    {"buyFries", &T::buyFries},
    {"waitForFriesDelivery", &T::waitForFriesDelivery},
    {"pickFriesParcel", &T::pickFriesParcel},
    {"openFriesParcel", &T::openFriesParcel},
    {"placeFriesIntoRack", &T::placeFriesIntoRack},
    {"discardEmptyBox", &T::discardEmptyBox},
};

constexpr LocalTable kTutorialWord({"TUTORIAL", "TUTORIAL", "TUTORIEL", "درس تعليمي", "TUTORIAL", "TUTORIAL",
                                    "チュートリアル", "Учебник", "ÖĞRETİCİ", "TUTORIAL", "TUTORIAL",
                                    "TUTORIAL", "HƯỚNG DẪN"});

// Steps during which the player stands still: the box is opened and the oven set down in place.
bool HoldsControls(const TutorialManager& t) {
    return t.OpenOvenBox || t.PlaceOven;
}

void Show(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// Switches the graphic's raycast target along with the button, so a disabled button stops taking
// pointer hits as well. A path that finds no button is logged and skipped, and the rest of the
// list still goes through.
void SetButton(const std::string& path, bool on) {
    engine::Button* b = engine::UISystem::FindButton(path);
    if (!b) {
        engine::Debug::LogWarning("Tutorial: no button " + path);
        return;
    }
    b->setInteractable(on);
    if (auto* g = b->GetComponent<engine::Graphic>()) g->raycastTarget = on;
}

} // namespace

void TutorialManager::SwitchButtons(const std::vector<std::string>& paths, bool on) {
    for (const std::string& path : paths)
        SetButton(path, on);
}

// Returns null for an unknown name. Awake only warns about such a step and keeps it, so BeginStep
// still shows it but raises no flag for a hook to complete.
T::Step TutorialManager::FlagOf(const std::string& name) {
    for (const NamedFlag& f : kFlags)
        if (name == f.name) return f.flag;
    return nullptr;
}

void TutorialManager::ClearFlags() {
    for (const NamedFlag& f : kFlags)
        this->*f.flag = false;
}

// A function-local static is created on first use and belongs to no manager, so others can
// subscribe before a manager exists and stay subscribed after it is gone.
engine::Event<>& TutorialManager::TutorialEnded() {
    static engine::Event<> e;
    return e;
}

std::string TutorialManager::TutorialStringLang() {
    return kTutorialWord.Text();
}

// Each field is applied only if it can be read, and the rest of the class checks its references
// for null before use. The script path must be set here before Awake loads it.
void TutorialManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    std::string target;
    if (Read(f, "instruction_Object", target)) ctx.LinkObject(instruction_Object, target);
    if (Read(f, "instruction_Rect", target)) ctx.Link(instruction_Rect, target);
    if (Read(f, "title_Text", target)) ctx.Link(title_Text, target);
    if (Read(f, "instruction_Text", target)) ctx.Link(instruction_Text, target);
    if (Read(f, "instructionTick_Object", target)) ctx.LinkObject(instructionTick_Object, target);
    if (Read(f, "initialObjective_Object", target)) ctx.LinkObject(initialObjective_Object, target);
    if (Read(f, "initialObjective_Button", target)) ctx.Link(initialObjective_Button, target);
    if (Read(f, "initialObjective_Text", target)) ctx.Link(initialObjective_Text, target);
    if (Read(f, "pizzaOnCounterIndication_Object", target))
        ctx.LinkObject(pizzaOnCounterIndication_Object, target);
    if (Read(f, "cardInHandIndication_Object", target)) ctx.LinkObject(cardInHandIndication_Object, target);
    if (Read(f, "cashInHandIndication_Object", target)) ctx.LinkObject(cashInHandIndication_Object, target);
    Read(f, "pizzaOnCounterIndicationCount", pizzaOnCounterIndicationCount);
    Read(f, "script", script);
}

void TutorialManager::Awake() {
    // Set before anything else, since the static hooks and Complete reach the manager through it.
    instance_ = this;
    if (auto j = engine::Resources::LoadJson(script)) tutorialData = TutorialData::ListFromJson(*j);
    if (tutorialData.empty()) engine::Debug::LogWarning("Tutorial: no steps in " + script);
    for (const TutorialData& step : tutorialData)
        if (!FlagOf(step.flag)) engine::Debug::LogWarning("Tutorial: unknown step flag " + step.flag);
    // The handler goes through the static Complete and needs no captured pointer. Confirming a
    // language outside the language step changes nothing, because Pending is false then.
    connections_ +=
        SelectLanguagePanel::OnLanguageConfirmed().Subscribe([] { Complete(&T::ShowLangaugePanel); });
    // This handler captures the manager itself, so its connection must not outlive the manager.
    connections_ +=
        VartekTranslator::OnLanguageUpdate().Subscribe([this](Language l) { UpdateTranslation(l); });
    if (initialObjective_Button)
        connections_ += initialObjective_Button->onClick.Subscribe([] {
            // The objective window closes only if this click completed the step, so a second click
            // has no effect.
            if (Complete(&T::showInitialObjective))
                if (T* t = instance()) Show(t->initialObjective_Object.get(), false);
        });
}

void TutorialManager::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so destroying an old manager does
    // not unregister a newer one.
    if (instance_.get() == this) instance_.reset();
}

void TutorialManager::Start() {
    Show(pizzaOnCounterIndication_Object.get(), false);
    Show(cardInHandIndication_Object.get(), false);
    Show(cashInHandIndication_Object.get(), false);
    Show(initialObjective_Object.get(), false);
    // A finished tutorial or an empty script leaves running_ false, which turns Update, the
    // translations and the card and cash hints into no-ops.
    if (!EconomyData::Instance().isTutorial || tutorialData.empty()) {
        Show(instruction_Object.get(), false);
        return;
    }
    running_ = true;
    if (StoreManager* store = StoreManager::instance())
        connections_ += store->onStoreOpened.Subscribe([] { OnStoreOpened(); });
    // Remembered so that an update event repeating the current language does not slide the panel
    // in again.
    LastLanguage = EconomyData::Instance().CurrentLanguage;
    // Placed at the hidden position directly, so the first instruction slides in from there.
    if (instruction_Rect) instruction_Rect->anchoredPosition.x = kHiddenX;
    if (routine_) StopCoroutine(routine_);
    routine_ = StartCoroutine(StepRoutine());
}

// A null step, a missing manager or a finished tutorial all count as not pending, so hooks can
// call this without checks of their own.
bool TutorialManager::Pending(Step step) {
    const T* t = instance();
    return t && step && EconomyData::Instance().isTutorial && t->*step;
}

// The flag is lowered at once, so a second report in the same frame returns false and cannot
// complete the step twice. Callers use the result to run follow-up work once, or to try the next
// step that shares the same action.
bool TutorialManager::Complete(Step step) {
    if (!Pending(step)) return false;
    T* t = instance();
    t->*step = false;
    t->CompleteTutorialStep(0.f);
    return true;
}

// Null when the index is outside the list, which covers an empty script and an index past the last
// step.
const TutorialData* TutorialManager::CurrentStep() const {
    if (currentTutorialIndex < 0 || currentTutorialIndex >= static_cast<int>(tutorialData.size()))
        return nullptr;
    return &tutorialData[static_cast<size_t>(currentTutorialIndex)];
}

void TutorialManager::CompleteTutorialStep(float delay) {
    StartCoroutine(CompleteLater(delay));
}

// Even a zero delay waits one frame, so a hook can finish its work after Complete before
// StepRoutine reacts.
engine::Routine TutorialManager::CompleteLater(float delay) {
    if (delay > 0.f)
        co_await engine::WaitForSeconds(delay);
    else
        co_await engine::NextFrame();
    isTutorialStepCompleted = true;
}

// Hides the panel without touching the step's flag or its count, so progress goes on while a popup
// is open. ContinueTutorial shows the same step again.
void TutorialManager::PauseTutorial() {
    TempClose = true;
    SlidePanel(kHiddenX, 0.f);
}

void TutorialManager::ContinueTutorial() {
    TempClose = false;
    if (const TutorialData* step = CurrentStep()) ShowInstruction(*step);
}

// ---- the steps ---------------------------------------------------------------------------------------

engine::Routine TutorialManager::StepRoutine() {
    // One frame first: the shop rebuilt from the records has all its furniture by then.
    co_await engine::NextFrame();
    while (currentTutorialIndex < static_cast<int>(tutorialData.size())) {
        // Copied, not referenced, because the step is used again after several suspensions and
        // must not depend on the vector staying unchanged.
        const TutorialData step = tutorialData[static_cast<size_t>(currentTutorialIndex)];
        BeginStep(step);
        // The last step ends the tutorial itself; its instruction stays until then.
        if (currentTutorialIndex + 1 >= static_cast<int>(tutorialData.size())) co_return;
        co_await engine::WaitUntil([this] { return isTutorialStepCompleted; });
        // Reset right after the wait, because one bool serves all steps.
        isTutorialStepCompleted = false;
        SendStepEvent(step);
        // The sound is tied to an active panel, so a step whose panel object is inactive ends
        // silently.
        const bool shown = instruction_Object && instruction_Object->activeSelf();
        if (shown)
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::TaskComplete);
        Show(instruction_Text ? instruction_Text->gameObject() : nullptr, false);
        Show(instructionTick_Object.get(), true);
        // The tick shows for 0.1 s, then SlidePanel waits another 0.1 s and moves for 0.2 s. The
        // 0.3 s wait below covers both, so the next step begins once the panel is out, about 0.4 s
        // after completion.
        co_await engine::WaitForSeconds(0.1);
        SlidePanel(kHiddenX, 0.1f);
        co_await engine::WaitForSeconds(0.3);
        // Advanced last, so CurrentStep still names the finished step while its panel slides away.
        ++currentTutorialIndex;
    }
}

void TutorialManager::BeginStep(const TutorialData& step) {
    // Drops a completion left over from before this step, which would otherwise skip it at once.
    isTutorialStepCompleted = false;
    currentCount = 0;
    const Step flag = FlagOf(step.flag);
    // Zero keeps the manager's existing requirement. Just these three steps read the value from
    // the script.
    if (step.countRequired > 0) {
        if (flag == &T::pickPizzasFromOven) pickPizzasCountRequired = step.countRequired;
        if (flag == &T::Second_pickPizzasFromOven) Second_pickPizzasCountRequired = step.countRequired;
        if (flag == &T::placeFriesIntoRack) placeFriesCountRequired = step.countRequired;
    }
    // Must come before the test below: raising ShowLangaugePanel is what keeps the instruction
    // panel away while a language is being chosen.
    if (flag) this->*flag = true;
    if (!ShowLangaugePanel) ShowInstruction(step);
    for (const auto& l : step.layers)
        if (!TutorialTargets::SetLayer(l.group, l.layer))
            engine::Debug::LogWarning("Tutorial: unknown layer " + l.layer);
    engine::Scene* scene = engine::SceneManager::activeScene();
    // Activation runs before deactivation, so a path in both lists ends up inactive. The button
    // lists follow the same order.
    for (const std::string& path : step.objectsToActive)
        Show(scene ? scene->Find(path) : nullptr, true);
    for (const std::string& path : step.objectsToDeactive)
        Show(scene ? scene->Find(path) : nullptr, false);
    SwitchButtons(step.buttonsToActive, true);
    SwitchButtons(step.buttonsToDeactive, false);
    if (flag == &T::showInitialObjective) {
        Show(initialObjective_Object.get(), true);
        if (initialObjective_Text)
            WidgetText::Set(*initialObjective_Text,
                            step.GetLocalinstructions(EconomyData::Instance().CurrentLanguage), false);
    }
    // Pizzas laid ready in the first oven, which does not bake until the tutorial lets it.
    if (step.ovenPizzas > 0)
        if (EnvInitializer* env = EnvInitializer::Instance(); env && !env->Ovens.empty() && env->Ovens[0])
            if (BakePizzas* b = env->Ovens[0]->bakePizzas()) {
                b->CanBakePizza = false;
                // Tops up rather than adds: with 2 pizzas present, 6 wanted and 4 slots, i runs
                // over 2 and 3 and two pizzas are laid. An oven that already holds enough gets
                // none.
                for (int i = b->AvailablePizzas; i < step.ovenPizzas && i < b->SlotCount(); ++i)
                    b->InstantiatePizza();
            }
    // The hands' buttons follow the step (the fries step keeps the box in the hands).
    if (PlayerHands* hands = PlayerHands::instance(); hands && hands->isCarryingItem) {
        // Passes the hands their own current state again, so that they re-evaluate it under the
        // new step's flag.
        hands->SetPlayerCarryItem(
            hands->isCarryingItem, hands->isCarryingItem_Container, hands->isCarryingItem_MoveableStorage,
            hands->isCarryingItem_MoveableStorage_Customers, hands->isCarryingItem_PizzaContainer, nullptr);
        hands->SetItemsContainerOpenStatus(hands->isItemsContainerOpenable,
                                           hands->currentItemsContainerOpenStatus);
    }
    if (PlayerManager* pm = PlayerManager::instance()) {
        // Starting points for CheckMovement, taken anew for each step so that earlier walking or
        // turning does not count.
        moveStart_ = pm->transform()->position();
        lookStart_ = pm->transform()->eulerAngles().y;
    }
    LookAt(step);
}

void TutorialManager::ShowInstruction(const TutorialData& step) {
    // Undoes the end of the previous step, where the text was hidden and the tick shown. It also
    // serves for resuming and for a language change, so it must work on a panel that is already
    // visible.
    Show(instruction_Object.get(), true);
    Show(instructionTick_Object.get(), false);
    Show(instruction_Text ? instruction_Text->gameObject() : nullptr, true);
    const Language language = EconomyData::Instance().CurrentLanguage;
    const bool arabic = language == Language::ar;
    if (title_Text) WidgetText::Set(*title_Text, TutorialStringLang(), arabic);
    // Instructions run over several lines: the widget orders and joins right-to-left text line by line.
    if (instruction_Text) WidgetText::Set(*instruction_Text, step.GetLocalinstructions(language), false);
    SlidePanel(kShownX, 0.f);
}

void TutorialManager::SlidePanel(float x, float delay) {
    engine::RectTransform* rect = instruction_Rect.get();
    if (!rect) return;
    // An earlier slide is stopped first, or two tweens would write x at the same time. SetTarget
    // below registers the new one under the same rect, so this call and the one in StandDown can
    // find it.
    engine::Tween::Kill(rect);
    // The callbacks hold a Ref and test it on each use, so a panel destroyed during the slide is
    // not written to.
    engine::Ref<engine::RectTransform> r(rect);
    // The slide starts from the panel's present x, so reversing it halfway does not make it jump.
    engine::Tween::To([r] { return r ? r->anchoredPosition.x : 0.f; },
                      [r](float v) {
                          if (r) r->anchoredPosition.x = v;
                      },
                      x, 0.2f)
        .SetDelay(delay)
        .SetTarget(rect);
}

void TutorialManager::SendStepEvent(const TutorialData& step) {
    // A step without an event name is left out of the analytics.
    if (step.m_event.empty()) return;
    MonetizationServices::Analytics::SendAppMetricaEvent(AnalyticsType::GameData, {"Tutorial", step.m_event});
}

void TutorialManager::LookAt(const TutorialData& step) {
    PlayerManager* pm = PlayerManager::instance();
    if (!pm) return;
    engine::Transform* target = nullptr;
    // A fixed point takes precedence over a named target. With neither, target stays null and the
    // player is not turned.
    if (step.lookAtPoint) {
        // RotatePlayer takes a transform, so a bare point needs an object to stand for it. It is
        // created once and moved for later steps.
        if (!lookMarker_) {
            engine::Scene* scene = engine::SceneManager::activeScene();
            if (!scene) return;
            lookMarker_ = scene->CreateGameObject("TutorialLookAt");
        }
        lookMarker_->transform()->setPosition(*step.lookAtPoint);
        target = lookMarker_->transform();
    } else if (!step.transformToLookAt.empty()) {
        target = TutorialTargets::LookTarget(step.transformToLookAt);
        // A price plate's arrow is what the player is shown.
        if (target && step.transformToLookAt == "PricePlates") target->gameObject()->SetActive(true);
    }
    if (target) pm->RotatePlayer(1.f, target, step.lookAtUpward);
}

void TutorialManager::SetControls(bool on) {
    PlayerManager* pm = PlayerManager::instance();
    if (!pm) return;
    // Nothing is changed while the player is being turned, and the controller is written only when
    // its state differs. The joystick is left alone in a station view.
    if (auto* c = pm->firstPersonControllerScript.get(); c && c->enabled() != on && !pm->playerRotating)
        c->setEnabled(on);
    if (pm->JoyStick && !pm->inStationView()) Show(pm->JoyStick.get(), on);
}

void TutorialManager::Update() {
    if (!running_) return;
    // The tutorial was ended from outside: nothing of it may hold the shop back.
    if (!EconomyData::Instance().isTutorial) {
        StandDown();
        return;
    }
    // Repeated each frame while the box is opened or the oven placed, so controls enabled
    // elsewhere in the meantime are switched off again.
    if (HoldsControls(*this)) SetControls(false);
    // The counter's and the computer's own screens take the place of the panel.
    if (instruction_Object) {
        StoreManager* store = StoreManager::instance();
        const bool station = ShopCounter::InView() || (store && store->isStoreOpen());
        // The panel is scaled to 0 instead of deactivated, so activeSelf stays true and
        // StepRoutine still plays the completion sound at the counter or the computer.
        instruction_Object->transform()->setLocalScale(engine::Vector3(station ? 0.f : 1.f));
    }
    if (ShopCounter::InView()) PlaceCounterHints();
    CheckMovement();
    // The fries arrive: the queue has emptied.
    if (waitForFriesDelivery && DeliverableData::Instance().DeliverableItems.empty())
        Complete(&T::waitForFriesDelivery);
}

void TutorialManager::CheckMovement() {
    PlayerManager* pm = PlayerManager::instance();
    // Frames in which the player is being turned are skipped, so a scripted turn does not complete
    // a movement step while it runs.
    if (!pm || pm->playerRotating) return;
    if (showTrackPadMovement) {
        // Angles wrap at 360, so the shorter way round is used. From 350 to 20 the difference is
        // 330, which becomes 30 and is not enough; at 35 it is 315, which becomes 45 and completes
        // the step.
        float turned = std::fabs(pm->transform()->eulerAngles().y - lookStart_);
        if (turned > 180.f) turned = 360.f - turned;
        if (turned >= 45.f) Complete(&T::showTrackPadMovement);
    } else if (showJoystickMovement) {
        engine::Vector3 d = pm->transform()->position() - moveStart_;
        // Height is left out, so just ground distance from the start counts: a shift of 0.9 and
        // 1.2 along the two axes gives 1.5 and completes the step. Walking back reduces it, since
        // the path length is not summed.
        d.y = 0.f;
        if (glm::length(d) >= 1.5f) Complete(&T::showJoystickMovement);
    }
}

void TutorialManager::UpdateTranslation(Language language) {
    if (!running_ || language == LastLanguage) return;
    // Stored even when the panel is not redrawn below. A paused step needs no redraw, because
    // ContinueTutorial calls ShowInstruction, which reads the language from EconomyData; that
    // record must therefore be updated before this event is raised.
    LastLanguage = language;
    if (const TutorialData* step = CurrentStep(); step && !ShowLangaugePanel && !TempClose)
        ShowInstruction(*step);
}
