#pragma once
// Widgets read their fields, enumerations by name included, with engine::fields.
#include "Engine/Core/JsonFields.h"
