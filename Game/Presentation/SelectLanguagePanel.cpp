/*
 * Keeps one index into the language order and turns each change of it into a new label and a
 * language applied to the game data. Enabling the panel loads the index from the saved economy
 * data, and the arrows step it around a ring; both paths end in UpdateDisplay, which does the
 * applying. Confirming therefore only announces the choice and closes the panel.
 */
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/GameFeedback.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/WidgetText.h"
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(SelectLanguagePanel);

// Position is meaning here: entry i is the name shown for the Language whose value is i, so the
// order must follow that enum.
const std::array<std::string, 13>& SelectLanguagePanel::DefaultLanguageNames() {
    static const std::array<std::string, 13> names = {
        "English", "Español", "Français",   "عربي",      "Deutsch",  "Bahasa Indonesia", "日本語",
        "Русский", "Türkçe",  "Nederlands", "Português", "Italiana", "Tiếng Việt"};
    return names;
}

// The event is built on the first call, so a subscriber can register before any panel exists.
engine::Event<>& SelectLanguagePanel::OnLanguageConfirmed() {
    static engine::Event<> e;
    return e;
}

void SelectLanguagePanel::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string target;
    if (engine::fields::Read(f, "languageText", target)) ctx.Link(languageText, target);
    if (engine::fields::Read(f, "leftButton", target)) ctx.Link(leftButton, target);
    if (engine::fields::Read(f, "rightButton", target)) ctx.Link(rightButton, target);
    if (engine::fields::Read(f, "confirmButton", target)) ctx.Link(confirmButton, target);
    engine::fields::Read(f, "languages", languages);
}

void SelectLanguagePanel::Awake() {
    if (leftButton) buttons_ += leftButton->onClick.Subscribe([this] { SelectLeftButton(); });
    if (rightButton) buttons_ += rightButton->onClick.Subscribe([this] { SelectRightButton(); });
    if (confirmButton) buttons_ += confirmButton->onClick.Subscribe([this] { Confirm(); });
    // A list of the wrong length is replaced whole, because a gap would shift later names onto the
    // wrong language. An absent list is normal and gets the built-in names without a warning.
    if (languages.size() != static_cast<size_t>(kLanguageCount)) {
        if (!languages.empty())
            engine::Debug::LogWarning("Language panel needs 13 names; using the built-in ones", this);
        languages.assign(DefaultLanguageNames().begin(), DefaultLanguageNames().end());
    }
}

void SelectLanguagePanel::OnEnable() {
    const int stored = static_cast<int>(EconomyData::Instance().CurrentLanguage);
    // A stored value outside the known languages falls back to English before it can be used as an
    // index.
    currentIndex = IsKnownLanguage(stored) ? stored : static_cast<int>(Language::en);
    UpdateDisplay();
}

void SelectLanguagePanel::OpenPanel() {
    // A panel that is already active is refreshed by calling OnEnable directly, so the index is
    // read again from the saved language.
    if (gameObject()->activeSelf())
        OnEnable();
    else
        gameObject()->SetActive(true);
}

void SelectLanguagePanel::UpdateDisplay() {
    // currentIndex is public, so it is checked again before it indexes the names or is cast to
    // Language.
    if (!IsKnownLanguage(currentIndex)) currentIndex = static_cast<int>(Language::en);
    if (languageText && static_cast<size_t>(currentIndex) < languages.size()) {
        const std::string& name = languages[static_cast<size_t>(currentIndex)];
        const bool arabic = currentIndex == static_cast<int>(Language::ar);
        WidgetText::Set(*languageText, arabic ? ArabicShaper::Shape(name) : name, arabic);
    }
    // Runs even when there is no label to write, since browsing must still change the language.
    if (GameDataManager* data = GameDataManager::instance())
        data->UpdateLanguage(static_cast<Language>(currentIndex));
    else
        engine::Debug::LogWarning("Language panel: no game data manager to apply the language", this);
}

void SelectLanguagePanel::SelectRightButton() {
    // Wraps at the end: from 12, (12 + 1) % 13 gives 0.
    currentIndex = (currentIndex + 1) % kLanguageCount;
    UpdateDisplay();
    GameFeedback::PlayClip(static_cast<int>(ClipType::ButtonClick));
}

void SelectLanguagePanel::SelectLeftButton() {
    // The count is added first because the remainder of a negative number is negative in C++: from
    // 0, (0 + 13 - 1) % 13 gives 12.
    currentIndex = (currentIndex + kLanguageCount - 1) % kLanguageCount;
    UpdateDisplay();
    GameFeedback::PlayClip(static_cast<int>(ClipType::ButtonClick));
}

void SelectLanguagePanel::Confirm() {
    // Listeners run while the panel is still active; it is switched off only after they return.
    OnLanguageConfirmed().Invoke();
    gameObject()->SetActive(false);
}
