#pragma once
#include "Engine/Core/Template.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/LicenseType.h"
#include "Game/Foundation/ShelfTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Foundation/StorageLimit.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// Catalogue entry of one side order (drink, snack, sauce, dessert).
struct SideOrderInfo {
    std::string Name;
    std::string Icon; // sprite resource path
    ItemType itemType = ItemType::SideOrder;
    SideOrderTypes Type = SideOrderTypes::None;
    StorageLimit PiecesPerPack = StorageLimit::Four; // pieces in one pack = capacity of one portion
    ShelfTypes ShelfType = ShelfTypes::None;
    LicenseType License = static_cast<LicenseType>(0);
    int SiblingIndex = 0;
    float UnitPrice = 1.f; // one pack costs UnitPrice x PiecesPerPack
    float PackPrice = 1.f;
    float DeliveryTime = 0.f;
    float CostPrice = 0.f;
    float BasePrice = 0.f;
    float MarketPrice = 0.f;
    mutable engine::TemplatePtr templateCache;
    std::string templatePath;

    // Object template of one piece; null when it cannot be loaded.
    engine::TemplatePtr Template() const;

    static std::optional<SideOrderInfo> FromJson(const nlohmann::json& j, const std::string& label);
};
