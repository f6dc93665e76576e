#pragma once
#include <string>

// Settings of the start-up flow, read once from Configurations/GameSettings.
struct GameSettings {
    std::string gameplaySceneName = "Gameplay";
    std::string communityInviteLink;

    static const GameSettings& Get();
};
