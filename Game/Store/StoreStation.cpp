#include "Game/Store/StoreStation.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Debug.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Store/ShopComputer.h"

namespace {
// The pose the view takes in front of the shop computer's screen.
engine::Transform* ComputerView() {
    engine::Scene* scene = engine::SceneManager::activeScene();
    ShopComputer* computer = scene ? scene->FindObjectOfType<ShopComputer>(true) : nullptr;
    engine::Transform* view = computer ? computer->transform()->Find("ComputerView") : nullptr;
    return view ? view : (computer ? computer->transform() : nullptr);
}
} // namespace

void StoreStation::Enter(bool moveCamera) {
    PlayerManager* player = PlayerManager::instance();
    if (!player) {
        engine::Debug::Log("Store: opened without a player");
        return;
    }
    // The player is switched off while the screen is up; the computer path also moves the view to it.
    engine::Transform* pose = moveCamera ? ComputerView() : player->playerCameraTransform();
    player->EnterStationView(pose ? pose : player->playerCameraTransform());
}

void StoreStation::Leave(bool) {
    if (PlayerManager* player = PlayerManager::instance(); player && player->inStationView())
        player->ExitStationView();
}

bool StoreStation::CounterInUse() {
    return false;
}
