#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

// The language panel: browse the thirteen languages with the arrow buttons (each step is applied at
// once so the whole screen changes while browsing) and confirm to close.
class SelectLanguagePanel : public engine::Component {
public:
    static const std::array<std::string, 13>& DefaultLanguageNames();

    engine::Ref<engine::Text> languageText;
    engine::Ref<engine::Button> leftButton, rightButton, confirmButton;
    std::vector<std::string> languages; // display names in language order
    int currentIndex = 0;

    // Raised by Confirm (the tutorial's language step listens).
    static engine::Event<>& OnLanguageConfirmed();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;

    void OpenPanel();
    void SelectRightButton();
    void SelectLeftButton();
    void Confirm();

private:
    void UpdateDisplay();
    engine::Connections buttons_;
};
