#pragma once
#include "Monetization/Runtime/Scripts/Logger/Services/ILoggerService.h"
#include <memory>
#include <string_view>

// Tagged log front of the monetization layer: every line reads "[Tag] message".
class Message {
public:
    static void Log(Tag tag, std::string_view message);
    static void LogWarning(Tag tag, std::string_view message);
    static void LogError(Tag tag, std::string_view message);
    static void LogException(Tag tag, const std::exception& exception);

    // Replaces the service behind the front; null restores the engine-backed logger.
    static void SetService(std::unique_ptr<ILoggerService> service);

private:
    static ILoggerService& Service();
};
