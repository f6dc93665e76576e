/*
 * Registers EventTrigger as a component; its behaviour is inline in the header.
 */
#include "Engine/UI/EventTrigger.h"
#include "Engine/Core/ComponentRegistry.h"

namespace engine {

PIZZERIA_COMPONENT(EventTrigger);

} // namespace engine
