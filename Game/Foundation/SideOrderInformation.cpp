/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "Game/Foundation/SideOrderInformation.h"
#include "Engine/Core/ComponentRegistry.h"

PIZZERIA_COMPONENT(SideOrderInformation);
