/*
 * Holds the shop's money, progress, hints, prices and settings as one record, and does the day's
 * bookkeeping on it. During play the Book functions add to the day's totals, DayProfit works out
 * the result from them, and StartNextDay clears them for the following day. For storage, ReadJson
 * fills the fields without limiting them to the game's ranges, Normalize applies those ranges, and
 * ToJson writes the same keys back. A new field therefore needs a line in both ReadJson and
 * ToJson, and one in Normalize if it has a range.
 */
#include "Game/DataSaving/EconomyData.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>

namespace rj = DataManagementX::RecordJson;

namespace {
// Bounds for loaded values: generous for play, small enough that nothing overflows.
constexpr double kMaxMoney = 1e9;
// Stays under the int limit of 2147483647, so even the sum of two such counts fits.
constexpr int kMaxCount = 1000000000;
constexpr float kMaxDuration = 1e7f;

void NonNegative(float& v, float max = kMaxDuration) {
    v = std::clamp(v, 0.f, max);
}
// For levels and day numbers that start at 1: a 0 or -4 from a file becomes 1.
void AtLeastOne(int& v) {
    v = std::clamp(v, 1, kMaxCount);
}
} // namespace

// Returns a pointer into Pizzas, or null after logging an error, so callers must check it. The
// pointer is valid only until the list grows or is loaded again. If a type occurs twice, the first
// entry wins.
PizzaPrice* EconomyData::GetPizza(PizzaTypes type) {
    for (auto& p : Pizzas)
        if (p.Type == type) return &p;
    engine::Debug::LogError("PizzaPrice of type " + ToString(type) + " not found!");
    return nullptr;
}

// The same rules as GetPizza: null when the type is missing, and a pointer that does not outlive a
// change to SideOrders.
SideOrderPrice* EconomyData::GetSideOrder(SideOrderTypes type) {
    for (auto& s : SideOrders)
        if (s.Type == type) return &s;
    engine::Debug::LogError("SideOrderPrice of type " + ToString(type) + " not found!");
    return nullptr;
}

// Appends an entry, which can move the whole list in memory. Pointers obtained earlier from
// GetPizza must not be used afterwards.
void EconomyData::SetPizzaPrice(PizzaTypes type, float price, bool showPricePopup) {
    Pizzas.push_back({type, price, showPricePopup});
}

void EconomyData::SetSideOrderPrice(SideOrderTypes type, float price, bool showPricePopup) {
    SideOrders.push_back({type, price, showPricePopup});
}

// Loading keeps an unknown language number as it is, so code that needs a usable language should
// ask here. The stored value is not changed.
Language EconomyData::LanguageOrDefault() const {
    return IsKnownLanguage(static_cast<int>(CurrentLanguage)) ? CurrentLanguage : Language::en;
}

namespace {
// The sum is made in cents and converted back, so small binary fractions do not pile up over many
// bookings: 12.50 plus 250 cents gives 15.00. Zero and negative amounts are ignored, so a booking
// cannot lower a total.
void Book(double& field, money::Cents amount) {
    if (amount.value > 0) field = money::FromCents(money::ToCents(field) + amount.value);
}
} // namespace

void EconomyData::BookSale(money::Cents amount) {
    Book(dayIncome, amount);
}

void EconomyData::BookSupplyCost(money::Cents amount) {
    Book(daySupplyCosts, amount);
}

void EconomyData::BookOtherCost(money::Cents amount) {
    Book(dayOtherCosts, amount);
}

// Tips have their own total, which DayProfit does not count.
void EconomyData::BookTip(money::Cents amount) {
    Book(dayTips, amount);
}

// Computed from the three totals at each call, not read from dayTotalProfit. Income 100, supplies
// 30 and other costs 20 give 5000 cents; the result is negative when costs exceed income.
money::Cents EconomyData::DayProfit() const {
    return {money::ToCents(dayIncome) - money::ToCents(daySupplyCosts) - money::ToCents(dayOtherCosts)};
}

// Clears the totals DayProfit depends on, so take the day's figures before calling this.
// CurrentDayProgress is not reset here.
void EconomyData::StartNextDay() {
    CustomersServedCount = 0;
    dayIncome = daySupplyCosts = dayOtherCosts = dayTips = dayTotalProfit = dayBalance = 0;
    // The test comes before the addition, so the day number stops at kMaxCount.
    CurrentDay = CurrentDay < kMaxCount ? CurrentDay + 1 : kMaxCount;
}

// A key missing from the file, as with a field added later, keeps the value the object already
// has. Call Normalize afterwards to bring the numbers into range.
void EconomyData::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "isShopOpen", isShopOpen);
    rj::Read(j, "cash", cash);
    rj::Read(j, "energy", energy);
    rj::Read(j, "isOvenBoostActivated", isOvenBoostActivated);
    rj::Read(j, "ovenBoostTotalDuration", ovenBoostTotalDuration);
    rj::Read(j, "isCashierHired", isCashierHired);
    rj::Read(j, "isCleanerHired", isCleanerHired);
    rj::Read(j, "hireCashierTotalDuration", hireCashierTotalDuration);
    rj::Read(j, "hireCleanerTotalDuration", hireCleanerTotalDuration);
    rj::Read(j, "hireCashierCurrentDuration", hireCashierCurrentDuration);
    rj::Read(j, "hireCleanerCurrentDuration", hireCleanerCurrentDuration);
    rj::Read(j, "CurrentStoreLevel", CurrentStoreLevel);
    rj::Read(j, "CurrentGrowth", CurrentGrowth);
    rj::Read(j, "CurrentLicense", CurrentLicense);
    rj::Read(j, "CurrentDay", CurrentDay);
    rj::Read(j, "BakedPizzaCount", BakedPizzaCount);
    rj::Read(j, "CustomersServedCount", CustomersServedCount);
    rj::Read(j, "CurrentDayProgress", CurrentDayProgress);
    rj::Read(j, "dayIncome", dayIncome);
    rj::Read(j, "daySupplyCosts", daySupplyCosts);
    rj::Read(j, "dayOtherCosts", dayOtherCosts);
    rj::Read(j, "dayTips", dayTips);
    rj::Read(j, "dayTotalProfit", dayTotalProfit);
    rj::Read(j, "dayBalance", dayBalance);
    rj::Read(j, "isTutorial", isTutorial);
    rj::Read(j, "showEndDayHint", showEndDayHint);
    rj::Read(j, "ShowOvenBoostHint", ShowOvenBoostHint);
    rj::Read(j, "ShowFastDeliveryHint", ShowFastDeliveryHint);
    rj::Read(j, "stopReplacingStorages", stopReplacingStorages);
    rj::Read(j, "cashierIsLocked", cashierIsLocked);
    rj::Read(j, "cleanerIsLocked", cleanerIsLocked);
    rj::Read(j, "IsChairAvailable", IsChairAvailable);
    rj::Read(j, "IsChairOrdered", IsChairOrdered);
    rj::Read(j, "IsPepproniAvailable", IsPepproniAvailable);
    rj::Read(j, "IsPepproniOrdered", IsPepproniOrdered);
    rj::Read(j, "IsFridgeAvailable", IsFridgeAvailable);
    rj::Read(j, "IsFridgeOrdered", IsFridgeOrdered);
    // Nested values are read in place and only from an object, so a missing or malformed one keeps
    // its current flags.
    if (auto* v = rj::Find(j, "NewLicense"); v && v->is_object()) NewLicense.ReadJson(*v);
    if (auto* v = rj::Find(j, "NewGrowth"); v && v->is_object()) NewGrowth.ReadJson(*v);
    // A list in the file replaces the current one instead of merging with it, so an empty array
    // leaves no pizza prices.
    rj::ReadList(j, "Pizzas", Pizzas);
    rj::ReadList(j, "SideOrders", SideOrders);
    rj::Read(j, "CurrentLanguage", CurrentLanguage);
    rj::Read(j, "Music", Music);
    rj::Read(j, "Audio", Audio);
    rj::Read(j, "Haptics", Haptics);
    rj::Read(j, "resolution", resolution);
    rj::Read(j, "FPS", FPS);
    rj::Read(j, "Shadow", Shadow);
    rj::Read(j, "sensitivity", sensitivity);
}

void EconomyData::Normalize() {
    cash = std::clamp(cash, 0.0, kMaxMoney);
    // The day's figures may be negative, such as a loss, so their range is symmetric, while cash
    // stops at 0.
    for (double* m : {&dayIncome, &daySupplyCosts, &dayOtherCosts, &dayTips, &dayTotalProfit, &dayBalance})
        *m = std::clamp(*m, -kMaxMoney, kMaxMoney);
    energy = std::clamp(energy, 0, kMaxCount);
    NonNegative(ovenBoostTotalDuration);
    NonNegative(hireCashierTotalDuration);
    NonNegative(hireCleanerTotalDuration);
    NonNegative(hireCashierCurrentDuration);
    NonNegative(hireCleanerCurrentDuration);
    AtLeastOne(CurrentStoreLevel);
    AtLeastOne(CurrentGrowth);
    AtLeastOne(CurrentLicense);
    AtLeastOne(CurrentDay);
    BakedPizzaCount = std::clamp(BakedPizzaCount, 0, kMaxCount);
    CustomersServedCount = std::clamp(CustomersServedCount, 0, kMaxCount);
    // Progress is a fraction of the day, so 1.7 becomes 1.
    CurrentDayProgress = std::clamp(CurrentDayProgress, 0.f, 1.f);
    for (auto& p : Pizzas)
        p.Normalize();
    for (auto& s : SideOrders)
        s.Normalize();
    FPS = std::clamp(FPS, 10, 240);
    // The negated test also catches NaN, for which every comparison is false; writing sensitivity
    // <= 0 would let it through. The upper limit is applied afterwards.
    if (!(sensitivity > 0.f)) sensitivity = 3.6f;
    sensitivity = std::min(sensitivity, 100.f);
}

nlohmann::ordered_json EconomyData::ToJson() const {
    // A default record, built once on the first call, supplies the replacement when a number is
    // not finite. The JSON object keeps insertion order, so the order of the lines below is the
    // order of keys in the file.
    static const EconomyData d;
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["isShopOpen"] = isShopOpen;
    // Amounts of money go through Money for rounding to the cent, while durations and other
    // fractions use Num and keep their precision.
    o["cash"] = rj::Money(cash, d.cash);
    o["energy"] = energy;
    o["isOvenBoostActivated"] = isOvenBoostActivated;
    o["ovenBoostTotalDuration"] = rj::Num(ovenBoostTotalDuration, d.ovenBoostTotalDuration);
    o["isCashierHired"] = isCashierHired;
    o["isCleanerHired"] = isCleanerHired;
    o["hireCashierTotalDuration"] = rj::Num(hireCashierTotalDuration, d.hireCashierTotalDuration);
    o["hireCleanerTotalDuration"] = rj::Num(hireCleanerTotalDuration, d.hireCleanerTotalDuration);
    o["hireCashierCurrentDuration"] = rj::Num(hireCashierCurrentDuration, d.hireCashierCurrentDuration);
    o["hireCleanerCurrentDuration"] = rj::Num(hireCleanerCurrentDuration, d.hireCleanerCurrentDuration);
    o["CurrentStoreLevel"] = CurrentStoreLevel;
    o["CurrentGrowth"] = CurrentGrowth;
    o["CurrentLicense"] = CurrentLicense;
    o["CurrentDay"] = CurrentDay;
    o["BakedPizzaCount"] = BakedPizzaCount;
    o["CustomersServedCount"] = CustomersServedCount;
    o["CurrentDayProgress"] = rj::Num(CurrentDayProgress, d.CurrentDayProgress);
    o["dayIncome"] = rj::Money(dayIncome, d.dayIncome);
    o["daySupplyCosts"] = rj::Money(daySupplyCosts, d.daySupplyCosts);
    o["dayOtherCosts"] = rj::Money(dayOtherCosts, d.dayOtherCosts);
    o["dayTips"] = rj::Money(dayTips, d.dayTips);
    o["dayTotalProfit"] = rj::Money(dayTotalProfit, d.dayTotalProfit);
    o["dayBalance"] = rj::Money(dayBalance, d.dayBalance);
    o["isTutorial"] = isTutorial;
    o["showEndDayHint"] = showEndDayHint;
    o["ShowOvenBoostHint"] = ShowOvenBoostHint;
    o["ShowFastDeliveryHint"] = ShowFastDeliveryHint;
    o["stopReplacingStorages"] = stopReplacingStorages;
    o["cashierIsLocked"] = cashierIsLocked;
    o["cleanerIsLocked"] = cleanerIsLocked;
    o["IsChairAvailable"] = IsChairAvailable;
    o["IsChairOrdered"] = IsChairOrdered;
    o["IsPepproniAvailable"] = IsPepproniAvailable;
    o["IsPepproniOrdered"] = IsPepproniOrdered;
    o["IsFridgeAvailable"] = IsFridgeAvailable;
    o["IsFridgeOrdered"] = IsFridgeOrdered;
    o["NewLicense"] = NewLicense.ToJson();
    o["NewGrowth"] = NewGrowth.ToJson();
    o["Pizzas"] = rj::List(Pizzas);
    o["SideOrders"] = rj::List(SideOrders);
    // The raw value is written, not the result of LanguageOrDefault, so a number unknown to this
    // build survives a load and save.
    o["CurrentLanguage"] = rj::Enum(CurrentLanguage);
    o["Music"] = Music;
    o["Audio"] = Audio;
    o["Haptics"] = Haptics;
    o["resolution"] = rj::Enum(resolution);
    o["FPS"] = FPS;
    o["Shadow"] = Shadow;
    o["sensitivity"] = rj::Num(sensitivity, d.sensitivity);
    return o;
}
