#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/HUD/Money.h"
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class IndicationStoreButton;
class SelectLanguagePanel;
class SoftMask;

// The heads-up display and the one place where cash and energy change.
class UIManager : public engine::Component, public IGameFeedback {
public:
    // The live HUD; looked up in the scene when used before it woke.
    static UIManager* instance();

    engine::Ref<engine::GameObject> toastPanel;
    engine::Ref<engine::Text> toast_Text;
    engine::Ref<engine::Text> cash_Text;
    engine::Ref<engine::Text> cashDeduction_Text;
    engine::Ref<engine::Text> energy_Text;
    engine::Ref<engine::Text> energyDeduction_Text;
    engine::Ref<engine::Text> storeLevel_Text;
    engine::Ref<engine::Image> storeLevel_FillImage;
    engine::Ref<engine::GameObject> levelUpPanel;
    engine::Ref<engine::GameObject> levelUpPanel_Confetti;
    engine::Ref<engine::Text> levelUpShopLevel_Text;
    engine::Ref<engine::Text> currentDay_Text;
    engine::Ref<IndicationStoreButton> storeButtonIndication; // looked up in the scene when not set
    engine::Ref<SoftMask> IndicationMask;                     // the spotlight; looked up when not set
    engine::Ref<engine::Button> keepPlayingButton;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<SelectLanguagePanel> languagePanel;
    bool isLevelUpPanelOpen = false;

    // Green adds, any other colour deducts. A cost above the balance is refused (toast, sound,
    // haptic) and changes nothing; so is a zero or negative amount. Returns whether the change was made.
    bool UpdateCash(money::Cents value, const engine::Vector4& color);
    bool UpdateEnergy(int value, const engine::Vector4& color, const std::string& placement = "");
    // Checked spends: refused with the short-balance toast when the player cannot afford them.
    bool TrySpendCash(money::Cents amount);
    bool TrySpendEnergy(int amount, const std::string& placement = "");
    void AddCash(money::Cents amount);

    void ShowToast(const std::string& message, engine::Vector4 color) override;
    void PlayClip(int clipType) override;

    void IncreaseStoreLevel();
    void RefreshStoreLevelUI();
    void RefreshDayUI();
    void OnClick_KeepPlayingButton();
    // The spotlight mask the store hints share; null when the scene has none.
    SoftMask* FindIndicationMask();

    void Haptic_LightImpact();
    void Haptic_MediumImpact();
    void Haptic_Failure();
    // Refusal feedback: red toast, wrong-selection sound, failure haptic.
    void Refuse(const std::string& message);

    static std::string ToastLangDifferentType();
    static std::string ToastLangPortionType();
    static std::string ShopLevelStringLang();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine CashRoutine(money::Cents value, bool gain, engine::Vector4 color);
    engine::Routine EnergyRoutine(int value, bool gain, engine::Vector4 color);
    engine::Routine ToastRoutine(std::string message, engine::Vector4 color);
    engine::Routine ConfettiLater();
    void LevelUp();
    void TrackMilestone(int level);
    IndicationStoreButton* StoreButtonHint();

    static inline engine::Ref<UIManager> instance_;
    engine::Coroutine cashRoutine_, energyRoutine_, toastRoutine_;
    engine::Connections subscriptions_;
};
