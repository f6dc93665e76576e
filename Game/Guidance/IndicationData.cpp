/*
 * Reads one guidance objective from JSON and picks its text for the current language. FromJson
 * fills the translations that GetLocalMessage searches on each call, so a language change needs no
 * reload.
 */
#include "Game/Guidance/IndicationData.h"
#include "Engine/Core/JsonFields.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/ArabicShaper.h"
#include <cmath>
#include <nlohmann/json.hpp>

std::string IndicationData::GetLocalMessage() const {
    const Language current = EconomyData::Instance().CurrentLanguage;
    // The first entry for the language wins. Shaping applies to an Arabic translation found here;
    // the fallback Message is returned as it is.
    for (const auto& l : LocalSettings)
        if (l.Language == current) return current == Language::ar ? ArabicShaper::Shape(l.Text) : l.Text;
    return Message;
}

IndicationData IndicationData::FromJson(const nlohmann::json& j) {
    IndicationData d;
    engine::fields::ReadEnum(j, "Type", d.Type,
                             {kIndicationTypeNames[0], kIndicationTypeNames[1], kIndicationTypeNames[2],
                              kIndicationTypeNames[3], kIndicationTypeNames[4], kIndicationTypeNames[5],
                              kIndicationTypeNames[6], kIndicationTypeNames[7], kIndicationTypeNames[8],
                              kIndicationTypeNames[9], kIndicationTypeNames[10], kIndicationTypeNames[11],
                              kIndicationTypeNames[12], kIndicationTypeNames[13], kIndicationTypeNames[14]});
    engine::fields::Read(j, "Message", d.Message);
    engine::fields::Read(j, "HideDelay", d.HideDelay);
    // The manager's timer could never exceed an infinite or NaN delay, so the objective would
    // never be polled. Such values and negative ones become 1 second; zero is kept.
    if (!std::isfinite(d.HideDelay) || d.HideDelay < 0.f) d.HideDelay = 1.f;
    engine::fields::Read(j, "ArrowOffset", d.ArrowOffset);
    // Entries that LocalizeString::FromJson turns down are skipped; a missing or non-array list
    // leaves Message alone to serve.
    if (const nlohmann::json* locals = engine::fields::Find(j, "LocalSettings"); locals && locals->is_array())
        for (const auto& l : *locals)
            if (auto s = LocalizeString::FromJson(l)) d.LocalSettings.push_back(std::move(*s));
    return d;
}
