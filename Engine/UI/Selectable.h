#pragma once
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

// Colours a control's target graphic takes per state (multiplied with the graphic's colour).
struct ColorBlock {
    Vector4 normal{1.f};
    Vector4 highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Vector4 pressed{0.78f, 0.78f, 0.78f, 1.f};
    Vector4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.f;
};

// Base of controls: interactable switch, pressed/hovered state and colour tint of `targetGraphic`
// (the Graphic on the same object unless set).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool colorTint = true;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Own switch, enabled and active, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    State currentState() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    int pressCount_ = 0;
    int hoverCount_ = 0;
};

} // namespace engine
