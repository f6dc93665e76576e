/*
 * Interface that the logging front calls, with one method per severity and one for exceptions, so
 * the output can be swapped as a whole.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Logger/Services/Tag.h"
#include <exception>
#include <string_view>

class ILoggerService {
public:
    virtual ~ILoggerService() = default;
    virtual void Log(Tag tag, std::string_view message) = 0;
    virtual void LogWarning(Tag tag, std::string_view message) = 0;
    virtual void LogError(Tag tag, std::string_view message) = 0;
    virtual void LogException(Tag tag, const std::exception& exception) = 0;
};
