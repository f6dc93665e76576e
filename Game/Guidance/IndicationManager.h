#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Guidance/IndicationData.h"
#include "Game/Presentation/Language.h"
#include <functional>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// Idle-time guidance after the tutorial: once the player has been idle for kIdleSeconds, the most
// urgent objective for the shop's state is shown on the instruction panel, with a 3D arrow over its
// place when it has one; its condition is polled every HideDelay seconds and the objective goes when
// it is met, or when the day ends under an objective the day's end makes pointless.
class IndicationManager : public engine::Component {
public:
    static constexpr float kIdleSeconds = 10.f;
    // Horizontal anchored positions of the instruction panel.
    static constexpr float kPanelShownX = 0.f, kPanelHiddenX = 285.f, kPanelSlideSeconds = 0.2f;

    // The scene's manager; null when there is none.
    static IndicationManager* Instance() { return instance_.get(); }

    std::vector<IndicationData> Indications;
    engine::Ref<engine::GameObject> MainArrow;
    engine::Ref<engine::GameObject> ShopOpenClose, CounterPosition, OnlineShop;
    // The instruction panel (shared with the tutorial).
    engine::Ref<engine::GameObject> instruction_Object;
    engine::Ref<engine::RectTransform> instruction_Rect;
    engine::Ref<engine::Text> title_Text, instruction_Text;
    engine::Ref<engine::GameObject> instructionTick_Object;
    Language LastLanguage = Language::en;
    bool ShowIndications = false;
    float timer = 0.f;

    engine::Event<IndicationType> onActivated, onCompleted;

    // Indications run exactly when the tutorial is over. The tutorial calls this when it ends.
    static void EnableIndications();
    // The player is busy: postpones the next selection or poll.
    static void ResetTimer();

    // The objective on show; null when none.
    const IndicationData* Current() const;
    // Shows the objective of that type (the last entry of the type); false when it has no entry.
    bool Activate(IndicationType type, std::function<bool()> condition, bool afterDayEnd = false);
    // Selection, when no objective is shown.
    void Show();
    // Completion poll of the objective on show.
    void Checkstatus();
    void UpdateTranslation(Language language);
    // Where the arrow goes for an objective; the zero vector for none.
    engine::Vector3 ArrowTarget(IndicationType type) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    void SlidePanel(float x);
    void ShowArrow(const engine::Vector3& at);
    void HideArrow();
    // The player works the counter, a customer joined its line, or the store is open: busy.
    bool PlayerBusy();

    static inline engine::Ref<IndicationManager> instance_;
    int current_ = -1;
    bool currentAfterDayEnd_ = false;
    size_t counterLine_ = 0;
    engine::Connections subscriptions_;
};
