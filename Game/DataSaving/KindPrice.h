#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include "Game/Storage/PriceRules.h"
#include <algorithm>

// Selling price of one kind of pizza or side order.
template <class Kind> struct KindPrice {
    Kind Type = Kind::None;
    double Price = 0;
    bool ShowPricePopup = false;

    // What a customer pays for one: the price to the cent, never below one cent.
    money::Cents SellingPrice() const {
        return std::max(PriceRules::RoundToCents(Price), PriceRules::kLowestPrice);
    }

    void ReadJson(const nlohmann::json& j) {
        namespace rj = DataManagementX::RecordJson;
        rj::Read(j, "Type", Type);
        rj::Read(j, "Price", Price);
        rj::Read(j, "ShowPricePopup", ShowPricePopup);
    }
    void Normalize() {
        if (Price < 0) Price = 0;
    }
    nlohmann::ordered_json ToJson() const {
        namespace rj = DataManagementX::RecordJson;
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["Type"] = rj::Enum(Type);
        o["Price"] = rj::Money(Price, 0);
        o["ShowPricePopup"] = ShowPricePopup;
        return o;
    }
};
