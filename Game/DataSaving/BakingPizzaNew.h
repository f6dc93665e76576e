#pragma once
#include "Game/DataSaving/BakingPizza.h"

// A stack of pizzas of one kind (the newer list of the oven and shelf records; same shape).
using BakingPizzaNew = BakingPizza;
