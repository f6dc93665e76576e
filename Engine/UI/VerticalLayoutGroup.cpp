/*
 * Registers VerticalLayoutGroup as a component; LayoutGroup supplies its behaviour.
 */
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Engine/Core/ComponentRegistry.h"

namespace engine {

PIZZERIA_COMPONENT(VerticalLayoutGroup);

} // namespace engine
