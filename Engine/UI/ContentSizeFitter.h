#pragma once
#include "Engine/UI/UIComponent.h"

namespace engine {

class RectTransform;

// Sizes its object's rectangle to the preferred size of what it holds (a layout group's children, a
// text) along the axes set to PreferredSize, keeping the anchors and pivot.
class ContentSizeFitter : public UIComponent {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Resizes `rect` (on this object) for a parent rectangle of `parentSize` local units.
    void Fit(RectTransform& rect, const Vector2& parentSize) const;

    bool SettingsChanged() const override {
        return horizontalFit != rememberedH_ || verticalFit != rememberedV_;
    }
    void RememberSettings() override {
        rememberedH_ = horizontalFit;
        rememberedV_ = verticalFit;
    }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    FitMode rememberedH_ = FitMode::Unconstrained, rememberedV_ = FitMode::Unconstrained;
};

} // namespace engine
