#include "Game/Store/StoreStation.h"
#include "Engine/Platform/Debug.h"

void StoreStation::Enter(bool moveCamera) {
    engine::Debug::Log(moveCamera ? "Store: view to the shop computer" : "Store: opened in place");
}

void StoreStation::Leave(bool moveCamera) {
    engine::Debug::Log(moveCamera ? "Store: view back from the shop computer" : "Store: closed in place");
}

bool StoreStation::CounterInUse() {
    return false;
}
