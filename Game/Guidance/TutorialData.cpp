/*
 * Turns the parsed tutorial script into step records and picks the instruction text for a
 * language. ListFromJson finds the "steps" array and hands each entry to FromJson, which rejects
 * an entry without a flag and ignores the outcome of most other reads, so those fields are
 * optional. Script order is kept, because the tutorial manager walks the list by index.
 */
#include "Game/Guidance/TutorialData.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include <nlohmann/json.hpp>

std::string TutorialData::GetLocalinstructions(Language language) const {
    // The first match with text wins, so an empty translation does not hide a later entry for the
    // same language.
    for (const LocalizeString& l : LocalSettings)
        if (l.Language == language && !l.Text.empty()) return l.Text;
    return instructions;
}

std::optional<TutorialData> TutorialData::FromJson(const nlohmann::json& j) {
    using engine::fields::Read;
    if (!j.is_object()) return std::nullopt;
    TutorialData d;
    if (!Read(j, "flag", d.flag) || d.flag.empty()) return std::nullopt;
    Read(j, "instructions", d.instructions);
    Read(j, "m_event", d.m_event);
    Read(j, "objectsToActive", d.objectsToActive);
    Read(j, "objectsToDeactive", d.objectsToDeactive);
    Read(j, "buttonsToActive", d.buttonsToActive);
    Read(j, "buttonsToDeactive", d.buttonsToDeactive);
    Read(j, "transformToLookAt", d.transformToLookAt);
    engine::Vector3 point;
    // Set only after a successful read, so LookAt can tell a point at the origin from no point at
    // all.
    if (Read(j, "lookAtPoint", point)) d.lookAtPoint = point;
    Read(j, "lookAtUpward", d.lookAtUpward);
    Read(j, "countRequired", d.countRequired);
    Read(j, "ovenPizzas", d.ovenPizzas);
    if (auto it = j.find("layers"); it != j.end() && it->is_object())
        for (auto& [group, layer] : it->items())
            if (layer.is_string()) d.layers.push_back({group, layer.get<std::string>()});
    if (auto it = j.find("LocalSettings"); it != j.end() && it->is_array())
        for (const auto& e : *it)
            if (auto l = LocalizeString::FromJson(e)) d.LocalSettings.push_back(std::move(*l));
    return d;
}

std::vector<TutorialData> TutorialData::ListFromJson(const nlohmann::json& j) {
    std::vector<TutorialData> out;
    auto it = j.is_object() ? j.find("steps") : j.end();
    if (!j.is_object() || it == j.end() || !it->is_array()) {
        engine::Debug::LogWarning("Tutorial script has no step list");
        return out;
    }
    for (const auto& e : *it) {
        if (auto d = FromJson(e))
            out.push_back(std::move(*d));
        else
            engine::Debug::LogWarning("Tutorial step without a flag left out");
    }
    return out;
}
