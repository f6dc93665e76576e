#pragma once
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIComponent.h"

namespace engine {

// Root of a widget tree drawn over the screen. With ScaleWithScreenSize the tree is laid out in
// reference-resolution units and scaled to the screen: MatchWidthOrHeight matches width (0) or height
// (1) or a blend; Expand scales by the smaller ratio, so the whole reference area is on screen at any
// aspect (the other axis gets more room); Shrink by the larger one.
// A nested canvas is a plain node of its parent's tree unless it overrides sorting: then it is drawn
// and hit-tested on its own, in its sortOrder, laid out in its parent's frame at its parent's scale
// (it lays out again on its own changes and the screen's, so keep its parent's rectangle fixed).
// Enabled canvases are registered with the UI system.
class Canvas : public UIComponent {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.f;
    float constantScaleFactor = 1.f; // ConstantPixelSize
    int sortOrder = 0;               // higher draws on top
    bool overrideSorting = false;    // nested: a tree of its own in sortOrder

    float scaleFactor() const;
    // True when this canvas has a tree of its own: no enabled Canvas sits above it, or it overrides
    // sorting.
    bool isRootCanvas() const;
    // True when an enabled Canvas sits above this one.
    bool isNested() const;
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
        ScreenMatchMode screenMatchMode;
        Vector2 referenceResolution;
        float matchWidthOrHeight, constantScaleFactor;
        int sortOrder;
        bool overrideSorting;
        bool operator==(const Settings&) const = default;
    };
    Settings SettingsNow() const {
        return {scaleMode,           screenMatchMode, referenceResolution, matchWidthOrHeight,
                constantScaleFactor, sortOrder,       overrideSorting};
    }
    Settings remembered_{};
};

} // namespace engine
