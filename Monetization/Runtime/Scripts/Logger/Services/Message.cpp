/*
 * Passes each log call to the service held in one process-wide owning pointer, which starts out as
 * a MonetizationLogger.
 */
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include "Monetization/Runtime/Scripts/Logger/Services/MonetizationLogger.h"

namespace {
std::unique_ptr<ILoggerService>& Holder() {
    static std::unique_ptr<ILoggerService> service = std::make_unique<MonetizationLogger>();
    return service;
}
} // namespace

ILoggerService& Message::Service() {
    return *Holder();
}

void Message::SetService(std::unique_ptr<ILoggerService> service) {
    // Null becomes a fresh default logger, so Service can dereference the holder without a check.
    // The previous service is destroyed here, so keep no reference to it.
    Holder() = service ? std::move(service) : std::make_unique<MonetizationLogger>();
}

void Message::Log(Tag tag, std::string_view message) {
    Service().Log(tag, message);
}
void Message::LogWarning(Tag tag, std::string_view message) {
    Service().LogWarning(tag, message);
}
void Message::LogError(Tag tag, std::string_view message) {
    Service().LogError(tag, message);
}
void Message::LogException(Tag tag, const std::exception& exception) {
    Service().LogException(tag, exception);
}
