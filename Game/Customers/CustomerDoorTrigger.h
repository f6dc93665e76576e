#pragma once
#include "Engine/Core/Component.h"

// Marks the trigger volume in the shop doorway.
class CustomerDoorTrigger : public engine::Component {};
