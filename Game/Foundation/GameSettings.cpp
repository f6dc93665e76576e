#include "Game/Foundation/GameSettings.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Resources.h"

const GameSettings& GameSettings::Get() {
    static const GameSettings settings = [] {
        GameSettings s;
        if (auto j = engine::Resources::LoadJson("Configurations/GameSettings")) {
            engine::fields::Read(*j, "gameplaySceneName", s.gameplaySceneName);
            engine::fields::Read(*j, "communityInviteLink", s.communityInviteLink);
        }
        return s;
    }();
    return settings;
}
