/*
 * Reads and sets the stored switch for detailed logs; the stored value decides only on Android,
 * and other builds have logs on.
 */
#include "Monetization/Runtime/Scripts/Misc/MonetizationConstants.h"
#include "Engine/Platform/Prefs.h"
#include "Monetization/Runtime/Scripts/Misc/MobileToast.h"

bool MonetizationConstants::UseLogs() {
#if defined(__ANDROID__)
    return engine::Prefs::GetInt(kUseLogsKey, 0) == 1;
#else
    return true;
#endif
}

void MonetizationConstants::EnableLogs() {
    MobileToast::Show("Logs Enabled", false);
    engine::Prefs::SetInt(kUseLogsKey, 1);
    engine::Prefs::Save();
}
