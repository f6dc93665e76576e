/*
 * Puts one AutoPlayer into the running game and turns its outcome into an exit code. The
 * constructor subscribes to scene loads and also tries to join at once, so it works whether or not
 * the gameplay scene is already up. The failure callback stores the broken property and quits the
 * application, and Finish then reports it or runs the closing checks itself.
 */
#include "Game/Player/Autoplay/AutoplaySession.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Autoplay/AutoPlayer.h"
#include "Game/Player/PlayerManager.h"
#include <cstdio>

AutoplaySession::AutoplaySession() {
    loaded_ = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene*) { Join(); });
    Join();
}

// The player belongs to the scene and may outlive the session. Its failure callback captures this,
// so both callbacks are dropped here.
AutoplaySession::~AutoplaySession() {
    if (AutoPlayer* p = player_.get()) {
        p->onDayLine = nullptr;
        p->onFailure = nullptr;
    }
}

AutoPlayer* AutoplaySession::player() const {
    return player_.get();
}

void AutoplaySession::Join() {
    engine::Scene* scene = engine::SceneManager::activeScene();
    // A scene without a PlayerManager is skipped, and a player still alive keeps a second one from
    // being added.
    if (!scene || player_ || !PlayerManager::instance()) return;
    engine::GameObject* host = scene->CreateGameObject("AutoPlayer");
    AutoPlayer* p = host->AddComponent<AutoPlayer>();
    player_ = p;
    p->onDayLine = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    p->onFailure = [this](const std::string& what) {
        failure_ = what;
        std::fprintf(stderr, "autoplay: %s\n", what.c_str());
        engine::Application::Quit(1);
    };
}

int AutoplaySession::Finish() {
    AutoPlayer* p = player_.get();
    if (!p) {
        // Nothing was played, so nothing broke.
        std::printf("autoplay: the run ended before the gameplay scene started\n");
        return 0;
    }
    // An earlier failure is kept as the reason; the final checks run only when there is none.
    if (failure_.empty()) failure_ = p->FinalCheck();
    const auto& eco = EconomyData::Instance();
    std::printf("autoplay: %zu days in %.0f s, %d customers served (%d cash, %d card), %d pizzas shelved, "
                "%d side orders unpacked, %d trays cleared, %d boxes and trays binned, %d tips collected, "
                "%d licences bought, %.0f m walked, cash $%.2f%s\n",
                p->days().size(), engine::Time::timeAsDouble(), p->till().served(), p->till().paidCash(),
                p->till().paidCard(), p->kitchen().pizzasShelved(), p->stock().unpacked(),
                p->front().traysCleared(), p->stock().binned(), p->front().tipsCollected(),
                p->licencesBought(), p->intents().metresWalked(), eco.cash,
                p->tutorialDone() ? "" : " (tutorial not done)");
    std::fflush(stdout);
    if (!failure_.empty()) {
        std::fprintf(stderr, "autoplay: FAILED: %s\n", failure_.c_str());
        return 1;
    }
    return 0;
}
