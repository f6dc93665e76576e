#pragma once
#include "PlayerFixture.h"

// The player's world started again on the records written since (the first start is the fixture's).
class RestartedPlayerWorld : public PlayerWorld {
protected:
    void Restart() {
        FlushSaves();
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        engine::Tween::Clear();
        engine::Prefs::DeleteKey("LastSavedTime");
        ResetAllRecords();
        ASSERT_TRUE(LoadGameplay());
        TakePlayer();
        Frame(10);
    }
};
