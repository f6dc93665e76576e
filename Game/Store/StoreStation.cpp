#include "Game/Store/StoreStation.h"
#include "Engine/Platform/Debug.h"
#include "Game/Player/PlayerManager.h"

void StoreStation::Enter(engine::Transform* view, float moveTime, std::function<void()> arrived) {
    PlayerManager* player = PlayerManager::instance();
    if (!player) {
        engine::Debug::Log("Store: opened without a player");
        if (arrived) arrived();
        return;
    }
    // The player is switched off while the screen is up; the computer path also moves the view to it.
    if (view)
        player->EnterStationView(view, moveTime, std::move(arrived));
    else
        player->EnterStationView(player->playerCameraTransform(), 0.f, std::move(arrived));
}

void StoreStation::Leave(float moveTime, std::function<void()> done) {
    if (PlayerManager* player = PlayerManager::instance(); player && player->inStationView())
        player->ExitStationView(moveTime, std::move(done));
    else if (done)
        done();
}

bool StoreStation::CounterInUse() {
    return false;
}
