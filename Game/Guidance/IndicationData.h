#pragma once
#include "Engine/Core/Math.h"
#include "Game/Guidance/IndicationType.h"
#include "Game/Presentation/LocalizeString.h"
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// One objective of the idle-time guidance: its instruction, translations, poll interval and arrow
// offset, and while it is shown its completion condition.
struct IndicationData {
    std::string Message; // English; also the fallback for every language
    std::vector<LocalizeString> LocalSettings;
    float HideDelay = 1.f; // seconds between polls of the condition
    engine::Vector3 ArrowOffset{0.f};
    IndicationType Type = IndicationType::EndTheDay;
    bool isActive = false;
    std::function<bool()> Condition; // true: done

    // The instruction in EconomyData.CurrentLanguage (Arabic shaped); Message without a translation.
    std::string GetLocalMessage() const;
    // {"Type": "ShopIsClosed", "Message": "...", "LocalSettings": [...], "HideDelay": 1, "ArrowOffset": [x,
    // y, z]}
    static IndicationData FromJson(const nlohmann::json& j);
};
