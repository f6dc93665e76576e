#pragma once
#include "Game/DataSaving/KindPrice.h"
#include "Game/Foundation/SideOrderTypes.h"

// Selling price of one side-order kind.
using SideOrderPrice = KindPrice<SideOrderTypes>;
