#pragma once

class MonetizationConstants {
public:
    static constexpr const char* kUseLogsKey = "UseLogs";
    // Detailed SDK logging: always on the development host; on a device when "UseLogs" is 1.
    static bool UseLogs();
    // Switches detailed logging on for this and later runs.
    static void EnableLogs();
};
