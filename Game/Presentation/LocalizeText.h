#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Game/Presentation/LocalizeString.h"
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

// Keeps a text widget in the current language. The translations come from a table file
// (Content/<table>.json, e.g. "Texts/SettingsTitle") and/or the component's own fields:
//   {"BaseText": "...", "LocalSettings": [{"Language": "es", "Text": "..."}, ...]}
// A language without a (non-empty) entry shows BaseText, the widget's English text.
class LocalizeText : public engine::Component {
public:
    // Nothing applied yet: the first update always writes the widget.
    static constexpr Language kNoLanguage = static_cast<Language>(-1);

    Language LastLanguage = kNoLanguage;
    std::string BaseText;
    engine::Ref<engine::Text> TargetTextField;
    std::vector<LocalizeString> LocalSettings;
    std::string table; // resource path of the table file; empty: fields only

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateTranslation(Language language);
    void SelectAndUpdateLanguage(Language language);

    // Authoring aids: machine-translate BaseText (from en) into one language or every language,
    // one request after the other. `OnComplete(success)` runs when that request has ended.
    void Translate(Language Targetlanguage, std::function<void(bool)> OnComplete);
    void TranslateAll(std::function<void()> onDone = {});
    // The table in the file format above, to write back into Content/Texts.
    nlohmann::json ToTableJson() const;

    // Reads BaseText and LocalSettings from a table object; false when it is not one.
    bool ReadTable(const nlohmann::json& j);

private:
    void DefaultWidget();
    void TranslateFrom(size_t index, std::function<void()> onDone);

    engine::Connection subscription_;
};
