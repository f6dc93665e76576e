/*
 * Logs a toast, records it in a process-wide history and then passes it to the engine. The history
 * has its own mutex, held for the list work but not during logging or display.
 */
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"
#include "Engine/Platform/Screen.h"
#include "Monetization/Runtime/Scripts/Logger/Services/Message.h"
#include <mutex>

namespace {
constexpr size_t kMaxHistory = 32;
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<MobileToast::Toast>& Shown() {
    static std::vector<MobileToast::Toast> v;
    return v;
}
} // namespace

void MobileToast::Show(const std::string& message, bool isLong) {
    Message::Log(Tag::SDK, std::string("Toast (") + (isLong ? "long" : "short") + "): " + message);
    {
        std::lock_guard lock(Lock());
        auto& shown = Shown();
        // The oldest entry makes room, so after the 33rd toast the list holds toasts 2 to 33.
        if (shown.size() >= kMaxHistory) shown.erase(shown.begin());
        shown.push_back({message, isLong});
    }
    engine::Screen::ShowSystemToast(message, isLong); // on screen where the game draws notices
}

std::vector<MobileToast::Toast> MobileToast::History() {
    std::lock_guard lock(Lock());
    return Shown();
}

void MobileToast::ClearHistory() {
    std::lock_guard lock(Lock());
    Shown().clear();
}
