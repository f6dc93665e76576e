#pragma once
#include "Engine/Core/Math.h"
#include "Game/Presentation/Language.h"
#include "Game/Presentation/LocalizeString.h"
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// One step of the tutorial script, as authored in Content/Tutorial/TutorialSteps.json.
struct TutorialData {
    // A group of scene objects put on an interaction layer when the step starts.
    struct LayerSwitch {
        std::string group; // see TutorialTargets::Objects
        std::string layer;
    };

    std::string flag;         // the manager's step flag this step waits for
    std::string instructions; // English, also the fallback
    std::string m_event;      // analytics name of the step
    std::vector<std::string> objectsToActive, objectsToDeactive; // scene paths
    std::vector<std::string> buttonsToActive, buttonsToDeactive; // scene paths of buttons
    std::vector<LayerSwitch> layers;
    std::string transformToLookAt;              // a target group or scene path; empty: no turn
    std::optional<engine::Vector3> lookAtPoint; // a fixed point to turn to instead
    float lookAtUpward = 1.f;
    int countRequired = 0; // counted steps: how many actions complete it
    int ovenPizzas = 0;    // pizzas laid ready in the first oven when the step starts
    std::vector<LocalizeString> LocalSettings;

    // The instruction in `language`: its translation when there is a non-empty one, else English.
    std::string GetLocalinstructions(Language language) const;
    // Nothing for an entry without a flag.
    static std::optional<TutorialData> FromJson(const nlohmann::json& j);
    // Every step of a script file's "steps" list; malformed entries are logged and left out.
    static std::vector<TutorialData> ListFromJson(const nlohmann::json& j);
};
