/*
 * Registers HorizontalLayoutGroup as a component; LayoutGroup does the layout.
 */
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/Core/ComponentRegistry.h"

namespace engine {

PIZZERIA_COMPONENT(HorizontalLayoutGroup);

} // namespace engine
