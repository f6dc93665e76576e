#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// Loading screen: a 7-second bar that loads the gameplay scene in the background from 30 %.
class GameInitializer : public engine::Component {
public:
    engine::Ref<engine::Image> FillBar;
    engine::Ref<engine::Text> PercentTxt;
    engine::Ref<engine::Text> versionTxt;
    engine::Ref<engine::Button> communityButton;

    void StartLoading();
    // Opens the community invite link in the browser.
    void OpenDiscord();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

    static constexpr float kLoadingSeconds = 7.f;

private:
    engine::Routine Loading();
    int policyToken_ = 0;
    engine::Connection communityClick_;
    bool started_ = false;
};
