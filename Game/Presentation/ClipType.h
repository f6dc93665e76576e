/*
 * Ties together a sound's number, its name and the count of kinds. AudioManager reads the number
 * from its fields to fill the sound table, and for default entries it walks all numbers from 0 up
 * and uses each name as the clip to play. The three parts are kept in step by hand: a new kind
 * needs an enumerator, a raised count and a case in ToString.
 */
#pragma once
#include <cstdint>
#include <string>

// Names every sound of the game; stored as its number: the values never change.
enum class ClipType : int32_t {
    // The values run from 0 without gaps, which the loop over default entries relies on when it
    // casts each index to a kind. A new kind therefore takes the next free number at the end;
    // renumbering would make stored entries play other sounds.
    MainMenuBackground = 0,
    GameplayBackground = 1,
    BoxOpen = 2,
    CashRegistered = 3,
    ButtonClick = 4,
    CashGive = 5,
    CoinGive = 6,
    CustomerShopEnter = 7,
    DayEnd = 8,
    FurniturePlaced = 9,
    StoreLevelUp = 10,
    ShopOpenClose = 11,
    CounterEnterExit = 12,
    ThrowItem = 13,
    TrashItem = 14,
    ScanItem = 15,
    UIPopUp = 16,
    CardMachineButton = 17,
    CustomerAtCounter = 18,
    IncrementDecrement = 19,
    WrongSelectionUI = 20,
    TaskComplete = 21,
    ItemUnlocked = 22,
    OrderItemAndPizza = 23,
    DeleteDiscardItem = 24,
    ParcelArrived = 25,
    PizzaArrived = 26,
    PickItem = 27,
    ItemPlaced = 28,
    MaleGoodReaction = 29,
    MaleNormalReaction = 30,
    MaleBadReaction = 31,
    FemaleGoodReaction = 32,
    FemaleNormalReaction = 33,
    FemaleBadReaction = 34,
    BoosterUp = 35,
    BoosterDown = 36
};

// One more than the last value, BoosterDown = 36. If it lagged behind, the newest kinds would get
// no default entry.
inline constexpr int kClipTypeCount = 37;

// The value's name (also the clip's recipe name), or its number when it has none.
inline std::string ToString(ClipType v) {
    // There is no default case, so a compiler that checks enum switches can point out a kind
    // without a name.
    switch (v) {
    case ClipType::MainMenuBackground:
        // The text has to match the clip's name exactly, because default entries use it as their
        // only clip; renaming one means renaming the clip as well.
        return "MainMenuBackground";
    case ClipType::GameplayBackground:
        return "GameplayBackground";
    case ClipType::BoxOpen:
        return "BoxOpen";
    case ClipType::CashRegistered:
        return "CashRegistered";
    case ClipType::ButtonClick:
        return "ButtonClick";
    case ClipType::CashGive:
        return "CashGive";
    case ClipType::CoinGive:
        return "CoinGive";
    case ClipType::CustomerShopEnter:
        return "CustomerShopEnter";
    case ClipType::DayEnd:
        return "DayEnd";
    case ClipType::FurniturePlaced:
        return "FurniturePlaced";
    case ClipType::StoreLevelUp:
        return "StoreLevelUp";
    case ClipType::ShopOpenClose:
        return "ShopOpenClose";
    case ClipType::CounterEnterExit:
        return "CounterEnterExit";
    case ClipType::ThrowItem:
        return "ThrowItem";
    case ClipType::TrashItem:
        return "TrashItem";
    case ClipType::ScanItem:
        return "ScanItem";
    case ClipType::UIPopUp:
        return "UIPopUp";
    case ClipType::CardMachineButton:
        return "CardMachineButton";
    case ClipType::CustomerAtCounter:
        return "CustomerAtCounter";
    case ClipType::IncrementDecrement:
        return "IncrementDecrement";
    case ClipType::WrongSelectionUI:
        return "WrongSelectionUI";
    case ClipType::TaskComplete:
        return "TaskComplete";
    case ClipType::ItemUnlocked:
        return "ItemUnlocked";
    case ClipType::OrderItemAndPizza:
        return "OrderItemAndPizza";
    case ClipType::DeleteDiscardItem:
        return "DeleteDiscardItem";
    case ClipType::ParcelArrived:
        return "ParcelArrived";
    case ClipType::PizzaArrived:
        return "PizzaArrived";
    case ClipType::PickItem:
        return "PickItem";
    case ClipType::ItemPlaced:
        return "ItemPlaced";
    case ClipType::MaleGoodReaction:
        return "MaleGoodReaction";
    case ClipType::MaleNormalReaction:
        return "MaleNormalReaction";
    case ClipType::MaleBadReaction:
        return "MaleBadReaction";
    case ClipType::FemaleGoodReaction:
        return "FemaleGoodReaction";
    case ClipType::FemaleNormalReaction:
        return "FemaleNormalReaction";
    case ClipType::FemaleBadReaction:
        return "FemaleBadReaction";
    case ClipType::BoosterUp:
        return "BoosterUp";
    case ClipType::BoosterDown:
        return "BoosterDown";
    }
    // Reached for numbers outside the enum, which AudioManager can produce by casting a loaded
    // value: 40 yields "40".
    return std::to_string(static_cast<int32_t>(v));
}
