#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
}

// Escape on the desktop: leaves the station view that is open (the store screen), otherwise opens the
// pause menu (Resume, Quit) or, when it is open, resumes. Game time stands still while it is open.
class PauseMenu : public engine::Component {
public:
    // The live menu, or null.
    static PauseMenu* instance();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> resumeButton, quitButton;

    bool isOpen() const;
    void Open();
    void Resume();
    // Writes what is pending and ends the run as closing the window does.
    void Quit();
    void OnEscape();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    // Another modal panel (language, privacy) has the screen: Escape leaves it alone.
    static bool OtherPanelOpen();

    static inline engine::Ref<PauseMenu> instance_;
    float timeScaleBefore_ = 1.f;
    engine::Connections buttons_;
};
