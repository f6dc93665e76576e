#pragma once
#include "Engine/Core/Template.h"
#include "Game/Foundation/LicenseType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/ShelfTypes.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// Catalogue entry of one pizza kind.
struct PizzaInfo {
    std::string Name;
    std::string Icon; // sprite resource path
    PizzaTypes Type = PizzaTypes::None;
    ShelfTypes Shelf = ShelfTypes::None;
    LicenseType License = static_cast<LicenseType>(0);
    float BakingTime = 0.f;
    float CostPrice = 0.f;
    float BasePrice = 0.f;
    float MarketPrice = 0.f;
    mutable engine::TemplatePtr templateCache;
    std::string templatePath;

    // The pizza's object template; null when it cannot be loaded.
    engine::TemplatePtr Template() const;

    // Null when the entry is not an object; fields of the wrong type keep their defaults.
    static std::optional<PizzaInfo> FromJson(const nlohmann::json& j, const std::string& label);
};
