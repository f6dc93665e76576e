#pragma once
#include "Engine/Core/Template.h"
#include "Game/Foundation/FurnitureAccessType.h"
#include "Game/Foundation/FurnitureType.h"
#include "Game/Foundation/LicenseType.h"
#include "Game/Foundation/ShelfTypes.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// Catalogue entry of one furniture kind the store sells.
struct FurnitureInfoX {
    std::string Name;
    std::string Icon; // sprite resource path
    FurnitureType Type = FurnitureType::None;
    FurnitureAccessType furnitureAccessType = FurnitureAccessType::moveableStorage;
    ShelfTypes ShelfType = ShelfTypes::None;
    LicenseType License = static_cast<LicenseType>(0);
    int SiblingIndex = 0;
    float Cost = 0.f;
    float deliveryTime = 0.f;
    mutable engine::TemplatePtr templateCache;
    std::string templatePath;

    // Object template of the placed furniture; null when it cannot be loaded.
    engine::TemplatePtr Template() const;

    static std::optional<FurnitureInfoX> FromJson(const nlohmann::json& j, const std::string& label);
};
