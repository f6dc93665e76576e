/*
 * Ties a configured sprite path to its inverted cut-out, which is built on demand and then kept.
 */
#include "Game/Presentation/SpriteMask.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/SpriteLoader.h"
#include "Game/Presentation/SoftMaskExtension.h"

engine::TexturePtr SpriteMask::MaskSprite() {
    // Only a successful result is remembered; after a failed load m_Mask stays null, so the next
    // call tries again.
    if (!m_Mask) {
        const engine::TexturePtr source = engine::SpriteLoader::Load(Sprite);
        m_Mask = SoftMaskExtension::CreateSpriteWithInvertedAlpha(source.get());
        if (m_Mask) engine::Debug::Log("Created");
    }
    return m_Mask;
}

void SpriteMask::Dispose() {
    m_Mask.reset();
}

SpriteMask SpriteMask::FromJson(const nlohmann::json& j) {
    SpriteMask m;
    engine::fields::ReadEnum(j, "Type", m.Type, {"Square", "RoundSquare", "Circle"});
    engine::fields::Read(j, "Sprite", m.Sprite);
    return m;
}
