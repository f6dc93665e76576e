#pragma once
#include <string>
#include <vector>

// The system toast. On the desktop it is logged and kept in a short history that UI and tests read.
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
