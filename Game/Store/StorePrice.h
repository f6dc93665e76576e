#pragma once
#include <cstdint>
#include <string>

struct SideOrderInfo;
struct FurnitureInfoX;

// Store prices in whole cents and their "$" read-out.
class StorePrice {
public:
    // One side-order unit is a whole pack: UnitPrice x PiecesPerPack, rounded to the cent.
    static int64_t PackCents(const SideOrderInfo& info);
    static int64_t LineCents(const SideOrderInfo& info, int amount);
    static int64_t LineCents(const FurnitureInfoX& info, int amount);
    // "$" and two decimals: 1250 -> "$12.50".
    static std::string Format(int64_t cents);
    static std::string FormatDollars(double amount);
};
