#pragma once
#include "Game/Storage/StorageBase.h"

// The customer-facing storage of a fridge or heated rack.
class Storage_Shelfs : public StorageBase {};
