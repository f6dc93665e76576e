#pragma once
#include "Engine/UI/Graphic.h"
#include <string>

namespace engine {

// A sprite or plain colour filling the widget's rectangle; Filled images show `fillAmount` of it
// (progress bars, the hold-to-pick-up ring).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool preserveAspect = false;

    const std::string& sprite() const { return sprite_; }
    // Content path of the image; empty draws plain colour.
    void setSprite(const std::string& path);
    // Texture made elsewhere (replaces the sprite path).
    void setTexture(TexturePtr texture);
    TexturePtr texture() const { return texture_; }
    // fillAmount clamped to [0, 1] (NaN counts as empty).
    float clampedFill() const;

    void Populate(UIDrawBuilder& out, const UIRect& rect, const Vector4& color) override;
    bool DrawnStateChanged() const override;
    void RememberDrawnState() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    void PopulateRadial(UIDrawBuilder& out, const UIRect& rect, const Vector4& color, float fill);

    struct Drawn {
        int fillOrigin = 0;
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        bool fillClockwise = true;
        float fill = 1.f;
        bool preserveAspect = false;
        const TextureData* texture = nullptr;
        bool operator==(const Drawn&) const = default;
    };
    Drawn DrawnNow() const;

    std::string sprite_;
    TexturePtr texture_;
    Drawn drawn_;
};

} // namespace engine
