#pragma once
#include <string>
#include <vector>

// The system toast: logged, kept in a short history that tests read, and shown through the engine's
// system toast (main thread only).
class MobileToast {
public:
    struct Toast {
        std::string message;
        bool isLong = false;
    };
    static void Show(const std::string& message, bool isLong);
    // Newest last; holds at most the last 32 toasts.
    static std::vector<Toast> History();
    static void ClearHistory();
};
