#pragma once
#include "Engine/Core/Component.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

// Root of a widget tree drawn over the screen. With ScaleWithScreenSize the tree is laid out in
// reference-resolution units and scaled to the screen, matching width (0) or height (1) or a blend.
class Canvas : public Component {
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

    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;
};

} // namespace engine
