/*
 * Builds one tagged line per message and hands it to the engine's log at the matching level.
 */
#include "Monetization/Runtime/Scripts/Logger/Services/MonetizationLogger.h"
#include "Engine/Platform/Debug.h"

std::string MonetizationLogger::Format(Tag tag, std::string_view message) {
    std::string line = "[";
    line += TagName(tag);
    line += "] ";
    line += message;
    return line;
}

void MonetizationLogger::Log(Tag tag, std::string_view message) {
    engine::Debug::Log(Format(tag, message));
}

void MonetizationLogger::LogWarning(Tag tag, std::string_view message) {
    engine::Debug::LogWarning(Format(tag, message));
}

void MonetizationLogger::LogError(Tag tag, std::string_view message) {
    engine::Debug::LogError(Format(tag, message));
}

// Goes out at error level: Tag::SDK with the text "boom" gives "[SDK] Exception > Message : boom".
void MonetizationLogger::LogException(Tag tag, const std::exception& exception) {
    LogError(tag, std::string("Exception > Message : ") + exception.what());
}
