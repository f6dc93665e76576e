/*
 * Translates a text with one HTTP GET: settings are gathered, checked and built into a URL, the
 * request is sent, and the reply is parsed. Every check happens in BuildRequestUrl before anything
 * is sent, and both sending modes end in Finish, so they report results alike. Failures are logged
 * and reach the callback as false with an empty text. Settings are gathered anew for each request.
 */
#include "Game/Presentation/VartekTranslator.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Http.h"
#include "Engine/Platform/Prefs.h"
#include <nlohmann/json.hpp>

namespace {

// Holds the settings given to UseSettings; while it is filled, neither the configuration file nor
// the pref is read.
std::optional<VartekTranslator::Settings>& Override() {
    static std::optional<VartekTranslator::Settings> settings;
    return settings;
}

bool IsKnownCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (LanguageCode(static_cast<Language>(i)) == code) return true;
    return false;
}

// Allows only letters, digits, dots and hyphens, so a host cannot bring its own port, path or user
// part into the URL. A colon is refused as well, which rules out IPv6 literals.
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return host.front() != '-' && host.front() != '.';
}

// Each path calls the callback once at most; an empty callback is skipped, but errors are still
// logged.
void Finish(const VartekTranslator::Callback& callback, const engine::HttpResponse& res) {
    if (!res.ok()) {
        engine::Debug::LogError("Translation request failed: " + res.error);
        if (callback) callback(false, "");
        return;
    }
    auto translation = VartekTranslator::ParseReply(res.body);
    if (!translation) {
        engine::Debug::LogError("Translation reply could not be read");
        if (callback) callback(false, "");
        return;
    }
    if (callback) callback(true, *translation);
}

} // namespace

void VartekTranslator::TranslateText(Language sourceLanguage, Language targetLanguage,
                                     const std::string& sourceText, Callback callback, Mode mode) {
    TranslateTextAsync(LanguageCode(sourceLanguage), LanguageCode(targetLanguage), sourceText,
                       std::move(callback), mode);
}

void VartekTranslator::TranslateTextAsync(const std::string& sourceLanguage,
                                          const std::string& targetLanguage, const std::string& sourceText,
                                          Callback callback, Mode mode) {
    const Settings settings = CurrentSettings();
    auto url = BuildRequestUrl(settings, sourceLanguage, targetLanguage, sourceText);
    // BuildRequestUrl has already logged the reason, so only the callback is left to inform.
    if (!url) {
        if (callback) callback(false, "");
        return;
    }
    engine::HttpRequest req;
    req.url = std::move(*url);
    req.connectTimeoutMs = settings.connectTimeoutMs;
    req.timeoutMs = settings.timeoutMs;
    if (mode == Mode::Blocking) {
        Finish(callback, engine::Http::Get(req));
        return;
    }
    // The lambda owns the callback because this function returns before the reply arrives; the
    // text to translate is already part of the URL.
    engine::Http::GetAsync(std::move(req), [callback = std::move(callback)](const engine::HttpResponse& res) {
        Finish(callback, res);
    });
}

std::optional<std::string> VartekTranslator::BuildRequestUrl(const Settings& s,
                                                             const std::string& sourceLanguage,
                                                             const std::string& targetLanguage,
                                                             const std::string& sourceText) {
    if (s.host.empty()) {
        engine::Debug::LogError("Translation is off: no translation host is set");
        return std::nullopt;
    }
    // The scheme, host and port are joined as plain text below, so they must be validated before
    // that point.
    if (!IsPlainHost(s.host) || s.port < 0 || s.port > 65535) {
        engine::Debug::LogError("Translation host setting is not a plain host name");
        return std::nullopt;
    }
    const bool loopback = engine::Http::IsLoopbackHost(s.host);
    // The text travels in the URL, so plain http is accepted only when the host is this machine.
    if (s.scheme != "https" && !(s.scheme == "http" && loopback)) {
        engine::Debug::LogError("Translation scheme must be https");
        return std::nullopt;
    }
    if (!IsKnownCode(sourceLanguage) || !IsKnownCode(targetLanguage)) {
        engine::Debug::LogError("Translation refused: unknown language code");
        return std::nullopt;
    }
    std::string url = s.scheme + "://" + s.host;
    // Port 0 is left out, so the scheme's default applies; 8080 would add ":8080".
    if (s.port != 0) url += ":" + std::to_string(s.port);
    url += "/translate_a/single?";
    url += engine::Http::Query(
        {{"client", "gtx"}, {"sl", sourceLanguage}, {"tl", targetLanguage}, {"dt", "t"}, {"q", sourceText}});
    return url;
}

std::optional<std::string> VartekTranslator::ParseReply(const std::string& body) {
    // Parsing with exceptions turned off gives a discarded value for malformed JSON, which is
    // tested together with the shape.
    const auto root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_array() || root.empty() || !root[0].is_array()) return std::nullopt;
    std::string translation;
    bool any = false;
    // The first element lists segments, each with its translated piece in front: [[["Good
    // ","x"],["day","y"]]] gives "Good day". A segment that is not an array rejects the reply,
    // while one that is empty or does not start with a string is skipped.
    for (const auto& segment : root[0]) {
        if (!segment.is_array()) return std::nullopt;
        if (segment.empty() || !segment[0].is_string()) continue;
        translation += segment[0].get<std::string>();
        any = true;
    }
    // Separates a reply without any text piece, which is a failure, from a translation that is an
    // empty string.
    if (!any) return std::nullopt;
    return translation;
}

// Precedence from the top: settings from UseSettings, the pref for the host alone, the
// configuration file, then the defaults in Settings.
VartekTranslator::Settings VartekTranslator::CurrentSettings() {
    if (Override()) return *Override();
    Settings s;
    if (auto j = engine::Resources::LoadJson("Configurations/Translator"); j && j->is_object()) {
        engine::fields::Read(*j, "scheme", s.scheme);
        engine::fields::Read(*j, "host", s.host);
        engine::fields::Read(*j, "port", s.port);
        // Read into ints that start at the defaults, so a missing entry changes nothing. A value
        // out of range returns to the default: a connect timeout of 0 or 70000 becomes 5000.
        int connect = static_cast<int>(s.connectTimeoutMs), total = static_cast<int>(s.timeoutMs);
        engine::fields::Read(*j, "connectTimeoutMs", connect);
        engine::fields::Read(*j, "timeoutMs", total);
        // Every request is bounded, whatever the file says.
        s.connectTimeoutMs = connect > 0 && connect <= 60000 ? connect : 5000;
        s.timeoutMs = total > 0 && total <= 120000 ? total : 15000;
    }
    const std::string host = engine::Prefs::GetString("TranslatorHost");
    if (!host.empty()) s.host = host;
    return s;
}

void VartekTranslator::UseSettings(std::optional<Settings> settings) {
    Override() = std::move(settings);
}
