#pragma once
#include "Engine/Core/Template.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Content loaded by resource path ("CardboardBoxes/Fridge", "Configurations/Catalogue").
class Resources {
public:
    // Content/Resources/<path>.json as an object template; null when missing or malformed.
    static TemplatePtr LoadTemplate(const std::string& path);
    // Any JSON file below Content/ by its path without ".json" ("Configurations/Catalogue").
    static std::optional<nlohmann::json> LoadJson(const std::string& contentPath);
    // The same, shared with the cache instead of copied: for files read again and again (presets, tables).
    static std::shared_ptr<const nlohmann::json> LoadSharedJson(const std::string& contentPath);
    static void ClearCache();
    // Rejects absolute paths and "..": resource paths never leave the content folder.
    static bool IsSafePath(const std::string& path);
};

} // namespace engine
