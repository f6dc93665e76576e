/*
 * Loads a widget's translations, follows language changes and writes the matching text.
 * Deserialize fills the rows, Awake saves the widget's own text as the base, and OnEnable
 * subscribes and applies the current language. Awake has to come before OnEnable, because the
 * first update may overwrite the text it saves. The translation requests run as a chain of
 * callbacks that edit the same rows and do not redraw the widget.
 */
#include "Game/Presentation/LocalizeText.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/VartekTranslator.h"
#include "Game/Presentation/WidgetText.h"
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(LocalizeText);

bool LocalizeText::ReadTable(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    engine::fields::Read(j, "BaseText", BaseText);
    if (auto list = j.find("LocalSettings"); list != j.end() && list->is_array()) {
        // A list replaces the earlier rows as a whole: a file with es and fr, then a component
        // list with only de, leaves only de. Without a list the earlier rows stay.
        LocalSettings.clear();
        for (const auto& entry : *list)
            if (auto s = LocalizeString::FromJson(entry)) LocalSettings.push_back(std::move(*s));
    }
    return true;
}

void LocalizeText::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "table", table);
    if (!table.empty()) {
        auto j = engine::Resources::LoadSharedJson(table);
        if (!j || !ReadTable(*j)) engine::Debug::LogWarning("Text table not found or malformed: " + table);
    }
    ReadTable(f); // fields on the component win over the table file
    std::string target;
    if (engine::fields::Read(f, "TargetTextField", target)) ctx.Link(TargetTextField, target);
}

void LocalizeText::DefaultWidget() {
    if (!TargetTextField) TargetTextField = GetComponent<engine::Text>();
}

void LocalizeText::Awake() {
    DefaultWidget();
    if (BaseText.empty() && TargetTextField) BaseText = WidgetText::Get(*TargetTextField);
}

void LocalizeText::OnEnable() {
    // Enabling twice must not subscribe twice.
    if (!subscription_.connected())
        subscription_ = VartekTranslator::OnLanguageUpdate().Subscribe(
            [this](Language language) { UpdateTranslation(language); });
    // Catches up with a language change that happened while the component was disabled.
    UpdateTranslation(EconomyData::Instance().CurrentLanguage);
}

void LocalizeText::OnDisable() {
    subscription_.Disconnect();
}

void LocalizeText::OnDestroy() {
    OnDisable();
}

void LocalizeText::UpdateTranslation(Language language) {
    // Arabic is applied every time: the shaped string depends on the shaper, not on the table alone.
    if (language != Language::ar && language == LastLanguage) return;
    LastLanguage = language;
    SelectAndUpdateLanguage(language);
}

void LocalizeText::SelectAndUpdateLanguage(Language language) {
    DefaultWidget();
    if (!TargetTextField) return;
    for (const LocalizeString& entry : LocalSettings) {
        // The first row for a language wins; later duplicates are not reached.
        if (entry.Language != language) continue;
        if (entry.Text.empty()) break; // an untranslated entry: show the base text
        if (language == Language::ar)
            WidgetText::Set(*TargetTextField, ArabicShaper::Shape(entry.Text), true);
        else
            WidgetText::Set(*TargetTextField, entry.Text, false);
        return;
    }
    // No translation (or a language the table cannot have): never leave another language's text.
    WidgetText::Set(*TargetTextField, BaseText, false);
}

void LocalizeText::Translate(Language Targetlanguage, std::function<void(bool)> OnComplete) {
    // The answer may arrive after the component is gone, so the callback holds a Ref and tests it
    // before touching the rows.
    engine::Ref<LocalizeText> self(this);
    VartekTranslator::TranslateText(
        Language::en, Targetlanguage, BaseText,
        [self, Targetlanguage, OnComplete = std::move(OnComplete)](bool ok, const std::string& text) {
            if (ok && self) {
                // Only an existing row is filled, which is why TranslateAll creates the rows
                // before it starts.
                for (LocalizeString& entry : self->LocalSettings)
                    if (entry.Language == Targetlanguage) {
                        entry.Text = text;
                        break;
                    }
            }
            if (OnComplete) OnComplete(ok && self);
        });
}

void LocalizeText::TranslateAll(std::function<void()> onDone) {
    DefaultWidget();
    // Only an untranslated widget shows the source text.
    const bool showsBase = LastLanguage == kNoLanguage || LastLanguage == Language::en;
    if (TargetTextField && showsBase) BaseText = WidgetText::Get(*TargetTextField);
    if (LocalSettings.empty())
        for (int i = 0; i < kLanguageCount; ++i)
            LocalSettings.emplace_back(static_cast<Language>(i));
    TranslateFrom(0, std::move(onDone));
}

void LocalizeText::TranslateFrom(size_t index, std::function<void()> onDone) {
    if (index >= LocalSettings.size()) {
        if (onDone) onDone();
        return;
    }
    engine::Ref<LocalizeText> self(this);
    // The result is ignored, so one failed request does not stop the chain. The lambda is mutable
    // to let onDone move on to the next step. If the component disappears midway, onDone still
    // runs and the remaining rows are left.
    Translate(LocalSettings[index].Language, [self, index, onDone = std::move(onDone)](bool) mutable {
        if (self)
            self->TranslateFrom(index + 1, std::move(onDone));
        else if (onDone)
            onDone();
    });
}

nlohmann::json LocalizeText::ToTableJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const LocalizeString& s : LocalSettings)
        list.push_back(s.ToJson());
    return {{"BaseText", BaseText}, {"LocalSettings", list}};
}
