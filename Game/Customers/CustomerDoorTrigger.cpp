/*
 * Registers the doorway marker, a component with no behaviour of its own.
 */
#include "Game/Customers/CustomerDoorTrigger.h"
#include "Engine/Core/ComponentRegistry.h"

PIZZERIA_COMPONENT(CustomerDoorTrigger);
