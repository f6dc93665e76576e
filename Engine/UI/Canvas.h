#pragma once
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIComponent.h"

namespace engine {

// Root of a widget tree drawn over the screen. With ScaleWithScreenSize the tree is laid out in
// reference-resolution units and scaled to the screen, matching width (0) or height (1) or a blend.
// Enabled canvases are registered with the UI system.
class Canvas : public UIComponent {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.f;
    float constantScaleFactor = 1.f; // ConstantPixelSize
    int sortOrder = 0;               // higher draws on top

    float scaleFactor() const;
    // True when no enabled Canvas sits above this one (nested canvases are plain nodes).
    bool isRootCanvas() const;
    UIFrame RootFrame() const;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    bool SettingsChanged() const override;
    void RememberSettings() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    struct Settings {
        ScaleMode scaleMode;
        Vector2 referenceResolution;
        float matchWidthOrHeight, constantScaleFactor;
        int sortOrder;
        bool operator==(const Settings&) const = default;
    };
    Settings SettingsNow() const {
        return {scaleMode, referenceResolution, matchWidthOrHeight, constantScaleFactor, sortOrder};
    }
    Settings remembered_{};
};

} // namespace engine
