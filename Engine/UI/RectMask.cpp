/*
 * Registers RectMask as a component; the class needs no other code here.
 */
#include "Engine/UI/RectMask.h"
#include "Engine/Core/ComponentRegistry.h"

namespace engine {

PIZZERIA_COMPONENT(RectMask);

} // namespace engine
