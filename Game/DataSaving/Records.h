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

// After a failed restore: no record is written again in this process.
inline void HoldAllSaves() {
    ForEach([]<class R>() { R::HoldSaves(); });
}

// Writes every record marked for saving now and waits for it; true when all are on disk.
inline bool FlushAll() {
    return DataManagementX::SaveQueue::Get().Flush();
}

// Tests: write what is pending (as a process ending in order would), then forget every loaded record so
// the next use reads the current data folder.
inline void ResetAllForTests() {
    DataManagementX::SaveQueue::Get().ResetForTests();
    ForEach([]<class R>() { R::ResetForTests(); });
}

} // namespace Records
