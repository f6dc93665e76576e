#include "Monetization/Runtime/Scripts/Internet/Reachability.h"
#include "Engine/Platform/Prefs.h"
#include <atomic>

namespace {
// -1: no override, 0: offline, 1: online. Read from SDK threads too.
std::atomic<int> g_override{-1};
} // namespace

bool Reachability::IsReachable() {
    const int o = g_override.load();
    if (o >= 0) return o == 1;
    return engine::Prefs::GetInt(kSimulateOfflineKey, 0) != 1;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    g_override.store(reachable ? (*reachable ? 1 : 0) : -1);
}
