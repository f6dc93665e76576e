/*
 * Flips a trigger point between start and end, and loads the marker's own point by name.
 */
#include "Game/Customers/AIDefaultWalkTriggerHandler.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

PIZZERIA_COMPONENT(AIDefaultWalkTriggerHandler);

void AIDefaultWalkTriggerHandler::EndPointSwitchter(TriggerPoint& point) {
    switch (point) {
    // An unset point is treated like End, so flipping None twice gives Start, then End.
    case TriggerPoint::None:
    case TriggerPoint::End:
        point = TriggerPoint::Start;
        break;
    case TriggerPoint::Start:
        point = TriggerPoint::End;
        break;
    }
}

void AIDefaultWalkTriggerHandler::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::ReadEnum(f, "triggerPoint", triggerPoint, {"None", "Start", "End"});
}
