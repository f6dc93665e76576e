#pragma once
#include "Engine/Core/Component.h"
#include "Game/Foundation/TriggerPoint.h"

// A street marker volume; customers entering it take its trigger point.
class AIDefaultWalkTriggerHandler : public engine::Component {
public:
    TriggerPoint triggerPoint = TriggerPoint::None;

    // None and End become Start, Start becomes End; other values stay.
    static void EndPointSwitchter(TriggerPoint& point);

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
