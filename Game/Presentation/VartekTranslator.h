#pragma once
#include "Engine/Core/Event.h"
#include "Game/Presentation/Language.h"
#include <functional>
#include <optional>
#include <string>

// Process-wide translator: the language-changed event, and machine translation through a web
// endpoint (an authoring aid for the per-widget tables; the shipped game never needs it).
class VartekTranslator {
public:
    using Language = ::Language;
    using Callback = std::function<void(bool success, const std::string& translation)>;

    // Async: the request runs on a background worker and the callback runs later on the main thread
    // (from the frame loop). Blocking: the request runs on the calling thread and the callback runs
    // before the call returns. A request refused before sending (bad settings or language code)
    // calls back at once in both modes.
    enum class Mode { Async, Blocking };

    // Where requests go: Content/Configurations/Translator.json, host overridable by the pref
    // "TranslatorHost".
    struct Settings {
        std::string scheme = "https"; // "http" only for a loopback host
        std::string host;             // a bare host name or address; empty: translation is off
        int port = 0;                 // 0: the scheme's default
        long connectTimeoutMs = 5000;
        long timeoutMs = 15000;
    };

    static engine::Event<Language>& OnLanguageUpdate() {
        static engine::Event<Language> e;
        return e;
    }

    // Translates with the languages' codes.
    static void TranslateText(Language sourceLanguage, Language targetLanguage, const std::string& sourceText,
                              Callback callback, Mode mode = Mode::Async);
    // The same with codes as texts; only the thirteen known codes are accepted.
    static void TranslateTextAsync(const std::string& sourceLanguage, const std::string& targetLanguage,
                                   const std::string& sourceText, Callback callback, Mode mode = Mode::Async);

    // The request URL, or nothing (logged) when the settings or codes are not acceptable.
    static std::optional<std::string> BuildRequestUrl(const Settings& settings,
                                                      const std::string& sourceLanguage,
                                                      const std::string& targetLanguage,
                                                      const std::string& sourceText);
    // The translation out of a reply body; nothing when the body has not the expected shape.
    static std::optional<std::string> ParseReply(const std::string& body);

    // Settings from content and prefs, unless replaced with UseSettings.
    static Settings CurrentSettings();
    // Replaces the loaded settings (tools and tests); nothing goes back to the loaded ones.
    static void UseSettings(std::optional<Settings> settings);
};
