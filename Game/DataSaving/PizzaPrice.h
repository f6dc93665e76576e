#pragma once
#include "Game/DataSaving/KindPrice.h"
#include "Game/Foundation/PizzaTypes.h"

// Selling price of one pizza kind.
using PizzaPrice = KindPrice<PizzaTypes>;
