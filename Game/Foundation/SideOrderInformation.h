#pragma once
#include "Engine/Core/Component.h"

// Marks an object as one side-order piece.
class SideOrderInformation : public engine::Component {};
