/*
 * Keeps the HUD's cash, energy, level and day read-outs in step with the saved economy and shows
 * toasts and the level-up panel. A spend is checked against the balance first; a refusal gives a
 * toast, a sound and a haptic. An accepted change starts a routine that updates and saves the
 * balance, then shows the amount for two seconds. Cash, energy and toast each remember their
 * routine, so a new call stops the old display and starts afresh. Filling the level bar raises the
 * store level and opens a panel that the keep-playing button closes.
 */
#include "Game/HUD/UIManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/Money.h"
#include "Game/HUD/UIColors.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/Messages/HudMessages.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Presentation/SoftMask.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Presentation/WidgetText.h"
#include "Game/Store/IndicationStoreButton.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <charconv>
#include <cstdio>

PIZZERIA_COMPONENT(UIManager);

namespace {
// Writes the fewest digits that read back as the same number, so 2.5 stays 2.5 where F2 gives
// 2.50.
std::string Shortest(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
std::string F2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
// Appends rather than prepends: GCC 12 at -O3 reports a false -Wrestrict on "literal" + string&&.
std::string Prefixed(const char* head, const std::string& tail) {
    std::string s(head);
    s += tail;
    return s;
}
// Texts from the message tables are already in display order when the language is Arabic.
bool ShapedLanguage() {
    return EconomyData::Instance().CurrentLanguage == Language::ar;
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) WidgetText::Set(*t, s, ShapedLanguage());
}
// Switches the whole object, not just the component, and accepts null so that callers can pass an
// unlinked reference.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
} // namespace

// A call made before Awake searches the active scene and keeps what it finds for later calls.
UIManager* UIManager::instance() {
    if (!instance_)
        if (engine::Scene* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<UIManager>(true);
    return instance_.get();
}

// A field missing from the data stays unlinked, which is why later code tests the references
// before using them.
void UIManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    auto obj = [&](const char* key, engine::Ref<engine::GameObject>& r) {
        if (engine::fields::Read(f, key, p)) ctx.LinkObject(r, p);
    };
    auto text = [&](const char* key, engine::Ref<engine::Text>& r) {
        if (engine::fields::Read(f, key, p)) ctx.Link(r, p);
    };
    obj("toastPanel", toastPanel);
    text("toast_Text", toast_Text);
    text("cash_Text", cash_Text);
    text("cashDeduction_Text", cashDeduction_Text);
    text("energy_Text", energy_Text);
    text("energyDeduction_Text", energyDeduction_Text);
    text("storeLevel_Text", storeLevel_Text);
    if (engine::fields::Read(f, "storeLevel_FillImage", p)) ctx.Link(storeLevel_FillImage, p);
    obj("levelUpPanel", levelUpPanel);
    obj("levelUpPanel_Confetti", levelUpPanel_Confetti);
    text("levelUpShopLevel_Text", levelUpShopLevel_Text);
    text("currentDay_Text", currentDay_Text);
    if (engine::fields::Read(f, "storeButtonIndication", p)) ctx.Link(storeButtonIndication, p);
    if (engine::fields::Read(f, "IndicationMask", p)) ctx.Link(IndicationMask, p);
    if (engine::fields::Read(f, "keepPlayingButton", p)) ctx.Link(keepPlayingButton, p);
    if (engine::fields::Read(f, "languageButton", p)) ctx.Link(languageButton, p);
    if (engine::fields::Read(f, "languagePanel", p)) ctx.Link(languagePanel, p);
}

void UIManager::Awake() {
    instance_ = this;
    GameFeedback::Install(this);
}

void UIManager::OnDestroy() {
    subscriptions_.DisconnectAll();
    // Both the instance and the feedback slot are given up only if this HUD still holds them. A
    // HUD that woke before this one was destroyed keeps its place.
    if (instance_.get() == this) instance_.reset();
    if (GameFeedback::Current() == this) GameFeedback::Install(nullptr);
}

void UIManager::Start() {
    const auto& eco = EconomyData::Instance();
    SetText(cash_Text, Prefixed("$", F2(eco.cash)));
    SetText(energy_Text, std::to_string(eco.energy));
    // CurrentDayProgress is the fill of the level bar; IncreaseStoreLevel is what advances it.
    if (storeLevel_FillImage) storeLevel_FillImage->fillAmount = eco.CurrentDayProgress;
    RefreshStoreLevelUI();
    RefreshDayUI();
    Show(cashDeduction_Text.get(), false);
    Show(energyDeduction_Text.get(), false);
    if (toastPanel) toastPanel->SetActive(false);
    // System notices (the monetization layer's among them) use the same toast line.
    subscriptions_ += engine::Screen::systemToastShown().Subscribe(
        [this](const std::string& message, bool) { ShowToast(message, uicolors::White); });
    if (levelUpPanel) levelUpPanel->SetActive(false);
    if (keepPlayingButton)
        subscriptions_ += keepPlayingButton->onClick.Subscribe([this] { OnClick_KeepPlayingButton(); });
    if (languageButton)
        subscriptions_ += languageButton->onClick.Subscribe([this] {
            if (languagePanel) languagePanel->OpenPanel();
            PlayClip(static_cast<int>(ClipType::ButtonClick));
        });
    // Texts already on screen follow a language change.
    subscriptions_ += VartekTranslator::OnLanguageUpdate().Subscribe([this](Language) { RefreshDayUI(); });
    if (eco.Music)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayMusic(ClipType::GameplayBackground, 1.f, false);
    MonetizationServices::Ads::ExtendInterstitialTime();
    if (!eco.isTutorial) {
        MonetizationServices::Ads::ShowBanner();
        if (IndicationStoreButton* hint = StoreButtonHint()) hint->Show();
    }
    MonetizationServices::Analytics::SendAppMetricaEvent(
        AnalyticsType::GameData, {"Days", Prefixed("Day_", std::to_string(eco.CurrentDay)), "Start"});
}

// Searches the scene only when the data linked no hint, and keeps the result. FindIndicationMask
// works the same way.
IndicationStoreButton* UIManager::StoreButtonHint() {
    if (!storeButtonIndication)
        if (engine::Scene* s = gameObject()->scene())
            storeButtonIndication = s->FindObjectOfType<IndicationStoreButton>(true);
    return storeButtonIndication.get();
}

SoftMask* UIManager::FindIndicationMask() {
    if (!IndicationMask)
        if (engine::Scene* s = gameObject()->scene()) IndicationMask = s->FindObjectOfType<SoftMask>(true);
    return IndicationMask.get();
}

// Returns whether the change was accepted. Zero and negative amounts are turned away without a
// toast, and the colour decides the direction, so passing the wrong colour turns a gain into a
// spend.
bool UIManager::UpdateCash(money::Cents value, const engine::Vector4& color) {
    if (value.value <= 0) return false;
    const bool gain = uicolors::IsGreen(color);
    // Compared in whole cents, so a balance that equals the price is enough. For example, 4.35 *
    // 100 falls just under 435 in floating point, but rounding makes it 435.
    if (!gain && money::ToCents(EconomyData::Instance().cash) < value.value) {
        Refuse(Messages::ToastLangCash());
        return false;
    }
    if (cashRoutine_.running()) {
        // The routine changes and saves the balance before its wait, so stopping it during the
        // wait cuts short only the display.
        StopCoroutine(cashRoutine_);
        Show(cashDeduction_Text.get(), false);
    }
    cashRoutine_ = StartCoroutine(CashRoutine(value, gain, color));
    return true;
}

bool UIManager::TrySpendCash(money::Cents amount) {
    return UpdateCash(amount, uicolors::Red);
}

void UIManager::AddCash(money::Cents amount) {
    UpdateCash(amount, uicolors::Green);
}

engine::Routine UIManager::CashRoutine(money::Cents value, bool gain, engine::Vector4 color) {
    auto& eco = EconomyData::Instance();
    // Holding 10.00 and spending 2.50 gives 1000 - 250 = 750 cents, stored as 7.5 and shown as
    // $7.50. Working in integers keeps rounding error from building up over many sales.
    const int64_t cents = money::ToCents(eco.cash) + (gain ? value.value : -value.value);
    // The floor applies to gains as well: a saved balance of -5 that gains 2 becomes 0, not -3.
    eco.cash = money::FromCents(std::max<int64_t>(cents, 0));
    EconomyData::Save();
    SetText(cash_Text, Prefixed("$", F2(eco.cash)));
    if (cashDeduction_Text) {
        // Hidden and shown again so that the object goes through a fresh activation for each
        // amount.
        Show(cashDeduction_Text.get(), false);
        cashDeduction_Text->color = color;
        cashDeduction_Text->text = std::string(gain ? "+$" : "-$") + Shortest(value.dollars());
        Show(cashDeduction_Text.get(), true);
    }
    // Counted in game time, unlike the toast, which waits in real time.
    co_await engine::WaitForSeconds(2.0);
    Show(cashDeduction_Text.get(), false);
}

bool UIManager::UpdateEnergy(int value, const engine::Vector4& color, const std::string& placement) {
    if (value == 0) return false;
    const bool gain = uicolors::IsGreen(color);
    if (!gain && EconomyData::Instance().energy < value) {
        Refuse(Messages::ToastLangEnergy());
        return false;
    }
    if (energyRoutine_.running()) {
        StopCoroutine(energyRoutine_);
        Show(energyDeduction_Text.get(), false);
    }
    // Sent after the balance check, so refused requests are not reported. An empty placement means
    // no event.
    if (!placement.empty())
        MonetizationServices::Analytics::SendAppMetricaEvent(AnalyticsType::Extras, {"Energy", placement});
    energyRoutine_ = StartCoroutine(EnergyRoutine(value, gain, color));
    return true;
}

bool UIManager::TrySpendEnergy(int amount, const std::string& placement) {
    // The amount is tested first, so a zero or negative spend returns false with no toast and no
    // event.
    return amount > 0 && UpdateEnergy(amount, uicolors::Red, placement);
}

engine::Routine UIManager::EnergyRoutine(int value, bool gain, engine::Vector4 color) {
    auto& eco = EconomyData::Instance();
    // The value carries no sign of its own: with 10 energy, a value of 3 gives 13 on a gain and 7
    // on a spend.
    eco.energy += gain ? value : -value;
    EconomyData::Save();
    SetText(energy_Text, std::to_string(eco.energy));
    if (energyDeduction_Text) {
        Show(energyDeduction_Text.get(), false);
        energyDeduction_Text->color = color;
        energyDeduction_Text->text = Prefixed(gain ? "+" : "-", std::to_string(value));
        Show(energyDeduction_Text.get(), true);
    }
    co_await engine::WaitForSeconds(2.0);
    Show(energyDeduction_Text.get(), false);
}

void UIManager::ShowToast(const std::string& message, engine::Vector4 color) {
    // A new toast replaces the one on screen instead of queueing behind it. Without the stop, the
    // older routine's wait would end first and hide the new message early.
    if (toastRoutine_.running()) {
        StopCoroutine(toastRoutine_);
        if (toastPanel) toastPanel->SetActive(false);
    }
    toastRoutine_ = StartCoroutine(ToastRoutine(message, color));
}

// The message is copied into the coroutine's own frame, so it does not depend on the caller's
// string after the call returns.
engine::Routine UIManager::ToastRoutine(std::string message, engine::Vector4 color) {
    if (toastPanel) {
        toastPanel->SetActive(true);
        // Starting from zero also clears a scale left part way by a pop that was cut short.
        toastPanel->transform()->setLocalScale(engine::Vector3(0.f));
        // Pops in on real time, so a toast raised while the game is paused still shows.
        engine::Tween::Scale(toastPanel->transform(), 1.f, 0.15f).SetUpdate(true);
    }
    if (toast_Text) {
        toast_Text->color = color;
        WidgetText::Set(*toast_Text, message, ShapedLanguage());
    }
    co_await engine::WaitForSecondsRealtime(2.0); // also while paused
    if (toastPanel) toastPanel->SetActive(false);
}

void UIManager::PlayClip(int clipType) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFXOneShot(static_cast<ClipType>(clipType));
}

void UIManager::Refuse(const std::string& message) {
    ShowToast(message, uicolors::Red);
    PlayClip(static_cast<int>(ClipType::WrongSelectionUI));
    Haptic_Failure();
}

void UIManager::IncreaseStoreLevel() {
    auto& eco = EconomyData::Instance();
    // The bar on screen is the working value, and the saved progress stands in when no bar is
    // linked. Both are written below, so they stay equal.
    float fill = storeLevel_FillImage ? storeLevel_FillImage->fillAmount : eco.CurrentDayProgress;
    // A bar left full by an earlier run levels up now instead of stalling forever.
    if (fill < 1.f) {
        const int level = eco.CurrentStoreLevel > 0 ? eco.CurrentStoreLevel : 1;
        // Higher levels fill more slowly: level 1 adds 1/5 for each call, level 2 adds 1/10 and
        // level 4 adds 1/20. A level of zero or less counts as 1, which also avoids dividing by
        // zero.
        const float step = (1.f / static_cast<float>(level)) / 5.f;
        fill = std::min(1.f, fill + step);
    }
    if (fill >= 1.f) {
        // The next level starts from an empty bar; nothing is carried over.
        fill = 0.f;
        LevelUp();
    }
    if (storeLevel_FillImage) storeLevel_FillImage->fillAmount = fill;
    eco.CurrentDayProgress = fill;
    // This save also stores the new level and the cleared pizza count, because LevelUp changes
    // them without saving.
    EconomyData::Save();
    RefreshStoreLevelUI();
}

void UIManager::LevelUp() {
    auto& eco = EconomyData::Instance();
    eco.BakedPizzaCount = 0;
    // A level of 0 is first lifted to 1, so the first level-up always reaches at least 2. The
    // level must rise before the store refresh, the event and the panel text, which follow from
    // the new value.
    eco.CurrentStoreLevel = std::max(1, eco.CurrentStoreLevel) + 1;
    // Rows the new level unlocks.
    if (StoreManager* store = StoreManager::instance()) store->RefreshCompleteUI();
    MonetizationServices::Analytics::SendAppMetricaEvent(
        AnalyticsType::GameData, {"Economy", "StoreLevel", std::to_string(eco.CurrentStoreLevel)});
    TrackMilestone(eco.CurrentStoreLevel);
    if (levelUpPanel) levelUpPanel->SetActive(true);
    StartCoroutine(ConfettiLater());
    SetText(levelUpShopLevel_Text,
            Messages::ShopLevelStringLang(Prefixed(" ", std::to_string(eco.CurrentStoreLevel))));
    isLevelUpPanelOpen = true;
    PlayClip(static_cast<int>(ClipType::StoreLevelUp));
}

void UIManager::TrackMilestone(int level) {
    // Event tokens are settings, not code.
    static const nlohmann::json milestones = [] {
        auto j = engine::Resources::LoadJson("Configurations/HudSettings");
        return j && j->contains("storeLevelMilestones") ? (*j)["storeLevelMilestones"]
                                                        : nlohmann::json::array();
    }();
    if (!milestones.is_array()) return;
    for (auto& m : milestones) {
        int at = 0;
        std::string name, token;
        // An entry without a level, name or token is passed over. The loop goes on after a match,
        // so several entries for one level each send their event.
        if (engine::fields::Read(m, "level", at) && at == level && engine::fields::Read(m, "name", name) &&
            engine::fields::Read(m, "token", token))
            MonetizationServices::Analytics::TrackAdjustEvent(name, token);
    }
}

engine::Routine UIManager::ConfettiLater() {
    // Real time, so the confetti follows the panel even if game time stands still.
    co_await engine::WaitForSecondsRealtime(0.3);
    if (levelUpPanel_Confetti) levelUpPanel_Confetti->SetActive(true);
}

void UIManager::RefreshStoreLevelUI() {
    SetText(storeLevel_Text, std::to_string(EconomyData::Instance().CurrentStoreLevel));
}

void UIManager::RefreshDayUI() {
    SetText(currentDay_Text,
            Messages::DayStringLang(Prefixed(" ", std::to_string(EconomyData::Instance().CurrentDay))));
}

void UIManager::OnClick_KeepPlayingButton() {
    if (levelUpPanel) levelUpPanel->SetActive(false);
    // Switched off here so that the next level-up activates the confetti anew.
    if (levelUpPanel_Confetti) levelUpPanel_Confetti->SetActive(false);
    isLevelUpPanelOpen = false;
    // Show runs again only for a hint that is active in the scene; a hidden one is not brought
    // back.
    if (IndicationStoreButton* hint = StoreButtonHint(); hint && hint->gameObject()->activeInHierarchy())
        hint->Show();
    PlayClip(static_cast<int>(ClipType::ButtonClick));
}

// The kinds played differ from the method names: light plays Selection, medium plays LightImpact
// and failure plays Warning. All three stay silent when the saved Haptics setting is off.
void UIManager::Haptic_LightImpact() {
    if (EconomyData::Instance().Haptics) engine::Haptics::Play(engine::HapticKind::Selection);
}
void UIManager::Haptic_MediumImpact() {
    if (EconomyData::Instance().Haptics) engine::Haptics::Play(engine::HapticKind::LightImpact);
}
void UIManager::Haptic_Failure() {
    if (EconomyData::Instance().Haptics) engine::Haptics::Play(engine::HapticKind::Warning);
}

std::string UIManager::ToastLangDifferentType() {
    return Messages::ToastLangDifferentType();
}
std::string UIManager::ToastLangPortionType() {
    return Messages::ToastLangPortionType();
}
std::string UIManager::ShopLevelStringLang() {
    return Messages::ShopLevelStringLang();
}
