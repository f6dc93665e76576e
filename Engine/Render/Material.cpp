/*
 * Fills a material from JSON, layering inline fields over an optional named preset.
 */
#include "Engine/Render/Material.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"

namespace engine {

void Material::ReadFields(const nlohmann::json& j) {
    fields::Read(j, "color", color);
    fields::Read(j, "texture", texture);
    fields::Read(j, "tiling", tiling);
    fields::Read(j, "emission", emission);
    fields::Read(j, "specular", specular);
    std::string uv;
    // Any other text switches it off, so a renderer can undo a preset's "World".
    if (fields::Read(j, "uvSpace", uv)) worldUV = uv == "World";
}

void Material::Read(const nlohmann::json& j) {
    std::string preset;
    if (fields::Read(j, "material", preset) && !preset.empty()) {
        auto p = Resources::LoadSharedJson("Materials/" + preset);
        if (p && p->is_object())
            ReadFields(*p);
        else
            Debug::LogWarning("Unknown material '" + preset + "'");
    }
    // Runs last so inline fields win, and also when the preset was not found.
    ReadFields(j);
}

} // namespace engine
