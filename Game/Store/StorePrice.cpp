/*
 * Turns catalogue entries into whole-cent totals and then into dollar text. Rounding happens on
 * one pack or piece, before the multiplication by the amount, so a line total is an exact multiple
 * of the unit's cents.
 */
#include "Game/Store/StorePrice.h"
#include "Game/Foundation/FurnitureInfoX.h"
#include "Game/Foundation/SideOrderInfo.h"
#include "Game/HUD/Money.h"
#include <cstdio>
#include <cstdlib>

int64_t StorePrice::PackCents(const SideOrderInfo& info) {
    return money::ToCents(static_cast<double>(info.UnitPrice) * static_cast<int>(info.PiecesPerPack));
}

int64_t StorePrice::LineCents(const SideOrderInfo& info, int amount) {
    return amount > 0 ? PackCents(info) * amount : 0;
}

int64_t StorePrice::LineCents(const FurnitureInfoX& info, int amount) {
    return amount > 0 ? money::ToCents(info.Cost) * amount : 0;
}

std::string StorePrice::Format(int64_t cents) {
    // The sign is split off and printed before the dollar sign: -1250 gives 12 and 50, printed as
    // -$12.50, and 5 gives $0.05.
    const int64_t whole = std::llabs(cents) / 100;
    const int64_t frac = std::llabs(cents) % 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s$%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(whole),
                  static_cast<long long>(frac));
    return buf;
}

std::string StorePrice::FormatDollars(double amount) {
    return Format(money::ToCents(amount));
}
