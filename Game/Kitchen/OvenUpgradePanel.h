#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class BakingOven;

// The shared oven panel: the shown oven's kind, level, capacity, time between pizzas and free slots,
// its next upgrade step for cash, and a boost for energy or a rewarded ad.
class OvenUpgradePanel : public engine::Component {
public:
    static constexpr int kBoostEnergy = 5;

    static OvenUpgradePanel* instance();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> PizzaImg, upgradeCapacityFill, upgradePizzaTimeFill;
    engine::Ref<engine::Text> MainTitleText, currentLevel, currentCapacity, currentPizzaTime,
        currentbakingCount, upgradeCapacityPercent, upgradePizzaTimePercent, Price, boostTimer;
    engine::Ref<engine::Button> upgradeButton, BoostEnergyBtn, BoostRewBtn, closeButton;
    engine::Ref<BakingOven> TempBakingOven;
    bool UpdateRemaing = false;

    bool isOpen() const;
    void OpenPanel(BakingOven* oven);
    void Upgrade();
    void BoostOven(bool rewarded);
    void ClosePanel();

    // Bars of the next step: capacity assumed between 2 and 10, time between the default and the last
    // step's (full when they are equal).
    static float CapacityBar(int capacity);
    static float TimeBar(float time, float defaultTime, float lastTime);
    // The time between pizzas in shortest form ("20", "7.5").
    static std::string ShortNumber(float value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void StartBoost();
    // The tutorial's upgrade step: pizzas to take, the oven baking, the racks usable.
    void FinishTutorialUpgrade(BakingOven* oven);
    void RefreshCount();

    static inline engine::Ref<OvenUpgradePanel> instance_;
    engine::Connections buttons_;
};
