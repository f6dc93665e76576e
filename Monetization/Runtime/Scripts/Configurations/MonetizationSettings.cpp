/*
 * Fetches one named section of the settings file, asking Resources for the file on each call and
 * returning a copy that the caller owns.
 */
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"
#include "Engine/Core/Resources.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"

nlohmann::json MonetizationSettings::Section(const std::string& name) {
    auto file = engine::Resources::LoadJson(MonetizationConfigurationsPath::File);
    if (!file || !file->is_object()) {
        Message::LogWarning(Tag::SDK,
                            std::string("Monetization settings not found; using defaults for ") + name);
        return nlohmann::json::object();
    }
    auto it = file->find(name);
    // Here the file exists but has no such object, and the result is empty without a warning.
    if (it == file->end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}
