/*
 * Records engine log output while an instance is alive, so that tests can count messages or look
 * for them by level and opening text.
 */
#pragma once
#include "Engine/Platform/Debug.h"
#include <string>
#include <vector>

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    struct Line {
        engine::Debug::Level level;
        std::string text;
    };
    LogCapture() {
        // The sink holds a pointer to this object, so copying is disabled and the destructor must
        // remove the sink before lines goes away.
        id_ = engine::Debug::AddSink([this](engine::Debug::Level l, const std::string& t) {
            lines.push_back({l, t});
        });
    }
    ~LogCapture() { engine::Debug::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::Debug::Level level) const {
        int n = 0;
        for (auto& l : lines)
            n += l.level == level;
        return n;
    }
    // Matches only at the start of a message, so text added at the end doesn't matter.
    bool Has(engine::Debug::Level level, const std::string& start) const {
        for (auto& l : lines)
            if (l.level == level && l.text.rfind(start, 0) == 0) return true;
        return false;
    }

    std::vector<Line> lines;

private:
    int id_ = 0;
};
