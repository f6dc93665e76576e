/*
 * Logger service that puts the tag in front with a static Format, usable without an instance,
 * before the line goes to the engine.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Logger/Services/ILoggerService.h"
#include <string>

// Writes "[Tag] message" lines through the engine's log.
class MonetizationLogger : public ILoggerService {
public:
    static std::string Format(Tag tag, std::string_view message);

    void Log(Tag tag, std::string_view message) override;
    void LogWarning(Tag tag, std::string_view message) override;
    void LogError(Tag tag, std::string_view message) override;
    void LogException(Tag tag, const std::exception& exception) override;
};
