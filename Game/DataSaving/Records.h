#pragma once
#include "Game/DataSaving/BakedPizzaData.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/DataSaving/RefrigeratorsData.h"

// The seven saved records as one set.
namespace Records {

// Calls f.template operator()<Record>() for each record type.
template <class F> void ForEach(F&& f) {
    f.template operator()<EconomyData>();
    f.template operator()<BakedPizzaData>();
    f.template operator()<BakingOvensData>();
    f.template operator()<DeliverableData>();
    f.template operator()<DiningTablesData>();
    f.template operator()<HeatedRacksData>();
    f.template operator()<RefrigeratorsData>();
}

// Loads every record (creating its file with the defaults when missing).
inline void LoadAll() {
    ForEach([]<class R>() { R::Instance(); });
}

// Tests: forget every loaded record so the next use reads the current data folder.
inline void ResetAllForTests() {
    ForEach([]<class R>() { R::ResetForTests(); });
}

} // namespace Records
