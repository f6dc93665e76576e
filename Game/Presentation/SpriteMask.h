#pragma once
#include "Engine/Render/TextureData.h"
#include "Game/Presentation/MaskType.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

// One configured cut-out shape of the spotlight mask: the source sprite (opaque where the hole goes)
// and the inverted cut-out made from it on first use.
class SpriteMask {
public:
    MaskType Type = MaskType::Square;
    std::string Sprite; // content path of the source shape

    // The cut-out, created from Sprite on the first request; null when the sprite cannot be read.
    engine::TexturePtr MaskSprite();
    bool created() const { return m_Mask != nullptr; }
    // Drops the cut-out (made again on the next request).
    void Dispose();

    // {"Type": "Circle", "Sprite": "UI/Masks/Circle"}
    static SpriteMask FromJson(const nlohmann::json& j);

private:
    engine::TexturePtr m_Mask;
};
