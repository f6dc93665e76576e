#pragma once
#include "Game/Foundation/LicenseType.h"

// A catalogue entry is unlocked once the current licence level reaches its own; an entry left at 0 is
// unlocked at every level.
inline bool IsUnlocked(LicenseType entryLicense, int currentLicense) {
    const int need = static_cast<int>(entryLicense);
    return need <= 0 || currentLicense >= need;
}
