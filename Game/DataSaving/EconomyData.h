#pragma once
#include "Game/DataSaving/Core/DataBase.h"
#include "Game/DataSaving/DoubleBool.h"
#include "Game/DataSaving/PizzaPrice.h"
#include "Game/DataSaving/SideOrderPrice.h"
#include "Game/Foundation/GameResolution.h"
#include "Game/HUD/Money.h"
#include "Game/Presentation/Language.h"
#include <vector>

// The shop's economy, progress, hint flags, price lists and player settings.
// Money fields are doubles so that amounts stay exact to the cent; they are written rounded to the cent.
class EconomyData : public DataManagementX::DataBase<EconomyData> {
public:
    static constexpr const char* kRecordName = "EconomyData";

    bool isShopOpen = false;
    double cash = 100;
    int energy = 100;
    bool isOvenBoostActivated = false;
    float ovenBoostTotalDuration = 120;
    bool isCashierHired = false;
    bool isCleanerHired = false;
    float hireCashierTotalDuration = 720;
    float hireCleanerTotalDuration = 720;
    float hireCashierCurrentDuration = 0;
    float hireCleanerCurrentDuration = 0;
    int CurrentStoreLevel = 1;
    int CurrentGrowth = 1;
    int CurrentLicense = 1;
    int CurrentDay = 1;
    int BakedPizzaCount = 0;
    int CustomersServedCount = 0;
    float CurrentDayProgress = 0;
    double dayIncome = 0;
    double daySupplyCosts = 0;
    double dayOtherCosts = 0;
    // Tips collected today: cash, but not part of the day's income.
    double dayTips = 0;
    double dayTotalProfit = 0;
    double dayBalance = 0;
    bool isTutorial = true;
    bool showEndDayHint = true;
    bool ShowOvenBoostHint = true;
    bool ShowFastDeliveryHint = true;
    bool stopReplacingStorages = true;
    bool cashierIsLocked = true;
    bool cleanerIsLocked = true;
    bool IsChairAvailable = false;
    bool IsChairOrdered = false;
    bool IsPepproniAvailable = false;
    bool IsPepproniOrdered = false;
    bool IsFridgeAvailable = false;
    bool IsFridgeOrdered = false;
    DoubleBool NewLicense;
    DoubleBool NewGrowth;
    std::vector<PizzaPrice> Pizzas;
    std::vector<SideOrderPrice> SideOrders;
    // Kept as stored, even when unknown; use LanguageOrDefault() wherever a language is looked up.
    Language CurrentLanguage = Language::en;
    bool Music = true;
    bool Audio = true;
    bool Haptics = true;
    GameResolution resolution = GameResolution::High;
    int FPS = 90;
    bool Shadow = false;
    float sensitivity = 3.6f;

    // First entry of that kind, or null (logged).
    PizzaPrice* GetPizza(PizzaTypes type);
    SideOrderPrice* GetSideOrder(SideOrderTypes type);
    // Always appends, even when the kind is listed already.
    void SetPizzaPrice(PizzaTypes type, float price, bool showPricePopup);
    void SetSideOrderPrice(SideOrderTypes type, float price, bool showPricePopup);

    // The day's books, exact to the cent. Every sale (manual or automatic checkout) is booked through
    // BookSale; cash itself changes through the HUD. Amounts of zero or less are ignored.
    void BookSale(money::Cents amount);
    void BookSupplyCost(money::Cents amount);
    void BookOtherCost(money::Cents amount);
    // A collected tip, credited to the cash beside the sales (not part of DayProfit).
    void BookTip(money::Cents amount);
    // Income minus supply and other costs, in cents.
    money::Cents DayProfit() const;
    // Zeroes the day's counters and moves on to the next day.
    void StartNextDay();

    // CurrentLanguage when it is one of the known languages, else en.
    Language LanguageOrDefault() const;

    void ReadJson(const nlohmann::json& j);
    void Normalize();
    nlohmann::ordered_json ToJson() const;
};
