#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include "Game/HUD/DayClock.h"
#include "Game/HUD/LightingPreset.h"
#include "Game/HUD/ValueInterpolater.h"
#include <string>

namespace engine {
class Button;
class Image;
class Light;
class RenderSettings;
class Text;
} // namespace engine
class ShopOpenClose;

// The day: the clock from 6:00 to 22:00, the lights and sky through it, the closing at 22:00, End Day
// with its fade and summary, and the start of the next day.
class LightingManager : public engine::Component {
public:
    static LightingManager* instance() { return instance_.get(); }

    engine::Ref<engine::Light> DirectionalLight, DirectionalLightTwo, DirectionalLightThree;
    LightingPreset Preset;
    engine::Ref<engine::RenderSettings> SkyboxMaterial; // its sky colours are tinted
    engine::Ref<engine::Text> TimeDisplay;
    engine::Ref<engine::Button> endDayButton;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::GameObject> endOfDayPanel;
    engine::Ref<engine::Text> day_Text, customers_Text, income_Text, supplyCosts_Text, otherCosts_Text,
        totalProfit_Text, balance_Text;
    engine::Ref<engine::Button> startNewDayButton;
    engine::Ref<engine::GameObject> endDayHint; // hand pointer on the End Day button
    engine::Ref<ShopOpenClose> shopOpenClose_Script;

    float simulatedTimeOfDay = DayClock::startTime;
    float simulatedDayDurationInMinutes = 7.f;
    float simulatedDayDurationInSeconds = 420.f;
    bool isRunning = true;
    bool isDayCompleted = false;
    bool isShopOpenAfterDayEnded = true;
    ValueInterpolater interpolater{0.f, 1.f};

    void OnClick_EndDay();
    void OnClick_StartNewDay();
    static std::string ToastLang();
    static std::string DayStringLang();

    // Lights, sky and clock text for a time of day.
    void UpdateLighting(float timeOfDay);
    void UpdateClock(float timeOfDay, bool force = false);
    // The summary panel shows the day's books.
    void FillSummary();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartClock();
    void EndOfDay();
    void ShowEndDayButton();
    void BeginNewDay();
    void ShowFade(bool on);
    void NudgeHint();

    static inline engine::Ref<LightingManager> instance_;
    double clock_ = DayClock::startTime;            // simulatedTimeOfDay, summed without float drift
    engine::Vector4 skyTop_{1.f}, skyHorizon_{1.f}; // the sky before tinting
    engine::Connections subscriptions_;
    float hintRestX_ = 0.f;
};
