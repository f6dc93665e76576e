/*
 * Runs the simulated day from the morning clock to the start of the next day. Update() advances
 * the time and derives the light, sky and clock text from it; at closing time EndOfDay() stops the
 * day and offers the end button. From there the buttons lead on: OnClick_EndDay() fades the screen
 * and fills the summary, and OnClick_StartNewDay() schedules BeginNewDay(), which resets the clock
 * and moves the books on. The isDayCompleted flag links these stages, and CustomersManager reads
 * it too.
 */
#include "Game/HUD/LightingManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/DaySummary.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/WidgetText.h"
#include "Monetization/Services/MonetizationServices.h"
#include <algorithm>
#include <cmath>

PIZZERIA_COMPONENT(LightingManager);

namespace {
constexpr float kFadeSeconds = 0.6f;
constexpr float kNewDayDelay = 0.8f;

// The language is looked up on each call, so the texts follow a language change the next time they
// are filled. The last argument is true for Arabic only.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) WidgetText::Set(*t, s, EconomyData::Instance().CurrentLanguage == Language::ar);
}
// The day number is read at the moment of the call, so the place of a call relative to
// StartNextDay() decides which day the event reports.
void SendDayEvent(const char* phase) {
    std::string day("Day_");
    day += std::to_string(EconomyData::Instance().CurrentDay);
    MonetizationServices::Analytics::SendAppMetricaEvent(AnalyticsType::GameData, {"Days", day, phase});
}
} // namespace

void LightingManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    // All links share the string p, which is used right after it is read. A key that cannot be
    // read leaves its reference as it was.
    auto link = [&](const char* key, auto& ref) {
        if (engine::fields::Read(f, key, p)) ctx.Link(ref, p);
    };
    link("DirectionalLight", DirectionalLight);
    link("DirectionalLightTwo", DirectionalLightTwo);
    link("DirectionalLightThree", DirectionalLightThree);
    link("SkyboxMaterial", SkyboxMaterial);
    link("TimeDisplay", TimeDisplay);
    link("endDayButton", endDayButton);
    link("fadeImage", fadeImage);
    if (engine::fields::Read(f, "endOfDayPanel", p)) ctx.LinkObject(endOfDayPanel, p);
    if (engine::fields::Read(f, "endDayHint", p)) ctx.LinkObject(endDayHint, p);
    link("day_Text", day_Text);
    link("customers_Text", customers_Text);
    link("income_Text", income_Text);
    link("supplyCosts_Text", supplyCosts_Text);
    link("otherCosts_Text", otherCosts_Text);
    link("totalProfit_Text", totalProfit_Text);
    link("balance_Text", balance_Text);
    link("startNewDayButton", startNewDayButton);
    link("shopOpenClose_Script", shopOpenClose_Script);
    engine::fields::Read(f, "simulatedDayDurationInMinutes", simulatedDayDurationInMinutes);
    // The negated test catches NaN as well as zero and negative values. Without a positive length
    // DayClock::Advance() would return the same time forever and the day would not end.
    if (!(simulatedDayDurationInMinutes > 0.f)) simulatedDayDurationInMinutes = 7.f;
    if (engine::fields::Read(f, "Preset", p))
        if (auto j = engine::Resources::LoadJson(p)) Preset.Read(*j);
}

void LightingManager::Awake() {
    instance_ = this;
}

// The callback given to CustomersManager is removed here. Until then it asks instance() instead of
// holding this object, and answers false when there is none.
void LightingManager::OnDestroy() {
    subscriptions_.DisconnectAll();
    if (CustomersManager* cm = CustomersManager::Instance()) cm->isDayCompleted = nullptr;
    // Clears the shared reference only if it still points here, so a manager that has since taken
    // over stays registered.
    if (instance_.get() == this) instance_.reset();
}

void LightingManager::Start() {
    if (SkyboxMaterial) {
        // The untinted sky colours are kept because UpdateLighting() overwrites the material.
        // Tinting its previous output instead would multiply the tints together frame after frame.
        skyTop_ = SkyboxMaterial->environment.skyTop;
        skyHorizon_ = SkyboxMaterial->environment.skyHorizon;
    }
    // Customers stop coming in once the day is over; the scene's manager reads it through this.
    if (CustomersManager* cm = CustomersManager::Instance())
        cm->isDayCompleted = [] { return instance() && instance()->isDayCompleted; };
    if (endDayButton) subscriptions_ += endDayButton->onClick.Subscribe([this] { OnClick_EndDay(); });
    if (startNewDayButton)
        subscriptions_ += startNewDayButton->onClick.Subscribe([this] { OnClick_StartNewDay(); });
    if (endOfDayPanel) endOfDayPanel->SetActive(false);
    if (endDayHint) {
        endDayHint->SetActive(false);
        if (auto* rect = endDayHint->GetComponent<engine::RectTransform>())
            hintRestX_ = rect->anchoredPosition.x;
    }
    ShowFade(false);
    StartClock();
    // Update() returns early during the tutorial, so these two calls are what gives the scene its
    // 6:00 light and clock text in that case.
    UpdateLighting(simulatedTimeOfDay);
    UpdateClock(simulatedTimeOfDay, true);
}

// Sets both copies of the time together: clock_ carries the exact sum, simulatedTimeOfDay the
// float that the rest of the class reads. The end button is hidden because it belongs to a
// finished day.
void LightingManager::StartClock() {
    simulatedTimeOfDay = DayClock::startTime;
    clock_ = simulatedTimeOfDay;
    simulatedDayDurationInSeconds = simulatedDayDurationInMinutes * 60.f;
    if (endDayButton) endDayButton->gameObject()->SetActive(false);
    isRunning = true;
}

void LightingManager::Update() {
    // Comes before the early return because the hint appears once the day is completed, when the
    // rest of this method no longer runs.
    NudgeHint();
    // The time stands still in the tutorial, after the day's end, and while
    // isShopOpenAfterDayEnded is false.
    if (EconomyData::Instance().isTutorial || isDayCompleted || !isShopOpenAfterDayEnded) return;
    if (isRunning) {
        // A time set from outside (simulatedTimeOfDay) wins over the running sum.
        if (static_cast<float>(clock_) != simulatedTimeOfDay) clock_ = simulatedTimeOfDay;
        // The sum is kept in double because a frame adds very little: at 60 frames per second and
        // a 420-second day, about 0.0006 hours. Adding that to a float near 22 would lose part of
        // each step to rounding.
        clock_ = DayClock::Advance(clock_, engine::Time::deltaTimeAsDouble(), simulatedDayDurationInSeconds);
        simulatedTimeOfDay = static_cast<float>(clock_);
        if (simulatedTimeOfDay >= DayClock::endTime) {
            simulatedTimeOfDay = DayClock::endTime;
            // EndOfDay() sets isDayCompleted, so later frames stop at the early return and this
            // runs once per day. The current frame still goes on to draw the light and the text
            // for 10:00 PM.
            EndOfDay();
            isRunning = false;
        }
    }
    UpdateLighting(simulatedTimeOfDay);
    UpdateClock(simulatedTimeOfDay);
}

// Computes the position from the resting x each time, so the movement cannot drift: the hint
// swings between 0 and 14 units to the left. Unscaled time keeps it moving when game time is
// paused.
void LightingManager::NudgeHint() {
    if (!endDayHint || !endDayHint->activeInHierarchy()) return;
    // The hand taps towards the button.
    if (auto* rect = endDayHint->GetComponent<engine::RectTransform>())
        rect->anchoredPosition.x = hintRestX_ - 14.f * std::abs(std::sin(engine::Time::unscaledTime() * 4.f));
}

void LightingManager::UpdateLighting(float timeOfDay) {
    // The gradients are sampled by the fraction of a full 24-hour day: 6:00 is 0.25 and 22:00
    // about 0.917, so a normal day uses only that part of them.
    const float f = timeOfDay / 24.f;
    // The three lights are coloured as a set; if one is missing, none of them changes.
    if (DirectionalLight && DirectionalLightTwo && DirectionalLightThree) {
        const engine::Vector4 c = Preset.DirectionalColor.Evaluate(f);
        for (engine::Light* l :
             {DirectionalLight.get(), DirectionalLightTwo.get(), DirectionalLightThree.get()})
            l->color = c;
    }
    if (SkyboxMaterial) {
        const engine::Vector4 tint = Preset.SkyboxColor.Evaluate(f);
        SkyboxMaterial->environment.skyTop = skyTop_ * tint;
        SkyboxMaterial->environment.skyHorizon = skyHorizon_ * tint;
    }
}

// Rebuilds the text only when the interpolater reports a change or the caller forces it, which
// spares the string work on most frames.
void LightingManager::UpdateClock(float timeOfDay, bool force) {
    bool changed = false;
    interpolater.Execute(static_cast<float>(DayClock::Minutes(timeOfDay)), changed);
    // The minutes alone can't show a jump between hours: 10:00 PM and 6:00 AM both have minute 0.
    // A new day therefore forces the text and stores the minute directly.
    if (force) interpolater.m_value = static_cast<float>(DayClock::Minutes(timeOfDay));
    if ((changed || force) && TimeDisplay) TimeDisplay->text = DayClock::Text(timeOfDay);
}

void LightingManager::EndOfDay() {
    engine::Debug::Log("Time has reached 10:00 PM");
    // Set before the shop closes, so code that runs during the closing already sees the day as
    // over.
    isDayCompleted = true;
    ShowEndDayButton();
    if (shopOpenClose_Script)
        shopOpenClose_Script->CloseShop();
    else {
        // With no sign script to do the closing, the stored flag is cleared and saved here, and
        // the clock is held through isShopOpenAfterDayEnded.
        EconomyData::Instance().isShopOpen = false;
        EconomyData::Save();
        isShopOpenAfterDayEnded = false;
    }
}

void LightingManager::ShowEndDayButton() {
    if (endDayButton) endDayButton->gameObject()->SetActive(true);
    auto& eco = EconomyData::Instance();
    // The hint is shown on one day only, and its stored flag is used up just when there is a hint
    // object to show.
    if (eco.showEndDayHint && endDayHint) {
        eco.showEndDayHint = false; // written with the next save
        endDayHint->SetActive(true);
    }
}

// Ends the day in a fixed order: refuse while customers remain, then cover the screen, hide the
// button, request the advert, play the sound, send the event and bring up the summary.
void LightingManager::OnClick_EndDay() {
    UIManager* hud = UIManager::instance();
    if (endDayHint) endDayHint->SetActive(false);
    if (CustomersManager* cm = CustomersManager::Instance()) {
        // The list can hold empty references, so its size says nothing certain; a single live
        // entry is enough to refuse.
        const bool anyone = std::any_of(cm->CurrentCustomers.begin(), cm->CurrentCustomers.end(),
                                        [](const auto& c) { return static_cast<bool>(c); });
        if (anyone) {
            // The end button stays visible after a refusal, so the player can press it again once
            // the customers have left.
            if (hud) hud->ShowToast(ToastLang(), uicolors::Yellow);
            return;
        }
    }
    // Activates the image before the tween starts and gives it alpha 0 if it was hidden, so the
    // fade begins fully transparent.
    ShowFade(true);
    if (endDayButton) endDayButton->gameObject()->SetActive(false);
    MonetizationServices::Ads::ShowInterstitial("EndDay", nullptr);
    if (hud) hud->PlayClip(static_cast<int>(ClipType::DayEnd));
    SendDayEvent("End");
    // Without a fade image there is no tween whose completion could open the summary, so it is
    // filled at once.
    if (!fadeImage) {
        FillSummary();
        return;
    }
    engine::Image* img = fadeImage.get();
    engine::Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 1.f, kFadeSeconds)
        .SetLink(img->gameObject())
        .OnComplete([this] { FillSummary(); });
}

// Stores the day's profit before saving, so the saved record includes it. This has to happen
// before BeginNewDay() calls StartNextDay(), since the summary reads the books of the day just
// ended.
void LightingManager::FillSummary() {
    auto& eco = EconomyData::Instance();
    eco.dayTotalProfit = eco.DayProfit().dollars();
    EconomyData::Save();
    if (endOfDayPanel) endOfDayPanel->SetActive(true);
    const DaySummary s = DaySummary::From(eco);
    SetText(day_Text, s.day);
    SetText(customers_Text, s.customers);
    SetText(income_Text, s.income);
    SetText(supplyCosts_Text, s.supplyCosts);
    SetText(otherCosts_Text, s.otherCosts);
    SetText(totalProfit_Text, s.profit);
    if (totalProfit_Text) totalProfit_Text->color = s.profitable ? uicolors::Green : uicolors::Red;
    SetText(balance_Text, s.balance);
}

// The panel closes at once, while the new day begins after kNewDayDelay, 0.8 seconds; the fade
// image still covers the scene in between.
void LightingManager::OnClick_StartNewDay() {
    if (endOfDayPanel) endOfDayPanel->SetActive(false);
    engine::Tween::DelayedCall(kNewDayDelay, [this] { BeginNewDay(); }).SetUpdate(true).SetLink(gameObject());
}

// The clock goes back to 6:00 before isDayCompleted is cleared; with the old time, Update() would
// end the day again. StartNextDay() precedes the save, the HUD refresh and the event, so all three
// work with the new day.
void LightingManager::BeginNewDay() {
    StartClock();
    isDayCompleted = false;
    auto& eco = EconomyData::Instance();
    eco.StartNextDay();
    EconomyData::Save();
    if (UIManager* hud = UIManager::instance()) hud->RefreshDayUI();
    SendDayEvent("Start");
    // The image is switched off only when its fade has finished; hiding it earlier would cut the
    // transition short.
    if (fadeImage) {
        engine::Image* img = fadeImage.get();
        engine::Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.f,
                          kFadeSeconds)
            .SetLink(img->gameObject())
            .OnComplete([this] { ShowFade(false); });
    }
    // Draws the morning at once, because Update() stays idle while isShopOpenAfterDayEnded is
    // false.
    UpdateLighting(simulatedTimeOfDay);
    UpdateClock(simulatedTimeOfDay, true);
}

void LightingManager::ShowFade(bool on) {
    if (!fadeImage) return;
    // Only an image that was hidden is reset to transparent; one already on screen keeps its alpha
    // and does not flicker.
    if (on && !fadeImage->gameObject()->activeSelf()) fadeImage->color.a = 0.f;
    fadeImage->gameObject()->SetActive(on);
}

std::string LightingManager::ToastLang() {
    return Messages::ClearCustomersToastLang();
}

std::string LightingManager::DayStringLang() {
    return Messages::DayStringLang();
}
