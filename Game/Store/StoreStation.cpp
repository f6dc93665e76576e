#include "Game/Store/StoreStation.h"
#include "Engine/Platform/Debug.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"

void StoreStation::Enter(engine::Transform* view, float moveTime, std::function<void()> arrived) {
    PlayerManager* player = PlayerManager::instance();
    if (!player) {
        engine::Debug::Log("Store: opened without a player");
        if (arrived) arrived();
        return;
    }
    // The hands offer nothing while the screen is up; the store panel's close button is its exit.
    if (PlayerHands* hands = PlayerHands::instance()) hands->EnterStationView(true);
    // The player is switched off while the screen is up; the computer path also moves the view to it.
    if (view)
        player->EnterStationView(view, moveTime, std::move(arrived));
    else
        player->EnterStationView(player->playerCameraTransform(), 0.f, std::move(arrived));
}

void StoreStation::Leave(float moveTime, std::function<void()> done) {
    auto back = [done = std::move(done)] {
        if (PlayerHands* hands = PlayerHands::instance()) hands->LeaveStationView();
        if (done) done();
    };
    if (PlayerManager* player = PlayerManager::instance(); player && player->inStationView())
        player->ExitStationView(moveTime, std::move(back));
    else
        back();
}

bool StoreStation::CounterInUse() {
    const CounterManager* till = CounterManager::instance();
    return till && till->IsInterecting;
}
