/*
 * Applies one set of rules to pizzas and side orders in a rack portion. AddPizza and AddSideOrder
 * differ only in which kind field they hand to the shared template, which changes that field and
 * the count in place.
 */
#include "Game/DataSaving/PizzaStorage.h"
#include "Game/DataSaving/PortionMessages.h"
#include "Game/Foundation/GameFeedback.h"

namespace rj = DataManagementX::RecordJson;

namespace {
// Shared by both kinds of item: `kind` is the portion's kind field for that item.
template <class Kind>
bool AddTo(PizzaStorage& p, Kind& kind, int limit, ItemType itemType, Kind type, bool getInfo) {
    // An occupied portion must match in both item type and kind; an empty one accepts anything,
    // whatever its fields still say.
    const bool refuse = (p.ItemType != itemType && p.ItemCount > 0) || (p.ItemCount > 0 && kind != type);
    if (refuse) {
        if (!getInfo) GameFeedback::Refuse(PortionMessages::ToastLangDifferentType());
        return false;
    }
    // Only the field for the requested item is written, so the other may keep an old kind;
    // ItemType tells which one applies.
    if (p.ItemCount <= 0) {
        p.ItemType = itemType;
        kind = type;
    }
    // With a limit of 12 and 11 items, asking returns true and leaves 11, while a real add makes
    // it 12.
    if (p.ItemCount < limit) {
        if (!getInfo) ++p.ItemCount;
        return true;
    }
    GameFeedback::Refuse(PortionMessages::ToastLangPortionType());
    return false;
}
} // namespace

bool PizzaStorage::AddPizza(int limitCount, ::ItemType itemType, PizzaTypes type, bool getInfo) {
    return AddTo(*this, Type, limitCount, itemType, type, getInfo);
}

bool PizzaStorage::AddSideOrder(int limitCount, ::ItemType itemType, SideOrderTypes type, bool getInfo) {
    return AddTo(*this, sideOrderType, limitCount, itemType, type, getInfo);
}

void PizzaStorage::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "ItemType", ItemType);
    rj::Read(j, "Type", Type);
    rj::Read(j, "sideOrderType", sideOrderType);
    rj::Read(j, "ItemCount", ItemCount);
}

void PizzaStorage::Normalize() {
    ItemCount = rj::ClampCount(ItemCount, kMaxItems);
}

nlohmann::ordered_json PizzaStorage::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["ItemType"] = rj::Enum(ItemType);
    o["Type"] = rj::Enum(Type);
    o["sideOrderType"] = rj::Enum(sideOrderType);
    o["ItemCount"] = ItemCount;
    return o;
}
