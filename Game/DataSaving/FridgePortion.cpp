/*
 * Decides whether a piece fits a portion, testing the kind first and the count second, and
 * converts the portion to and from JSON.
 */
#include "Game/DataSaving/FridgePortion.h"
#include "Game/DataSaving/PortionMessages.h"
#include "Game/Foundation/GameFeedback.h"

namespace rj = DataManagementX::RecordJson;

bool FridgePortion::AddItem(int limitCount, SideOrderTypes type, bool getInfo) {
    if (ItemCount <= 0) {
        sideOrderType = type;
    } else if (sideOrderType != type) {
        if (!getInfo) GameFeedback::Refuse(PortionMessages::ToastLangDifferentType());
        return false;
    }
    // With a limit of 8 and 7 pieces, asking returns true and leaves 7; a real add makes it 8 and
    // the next is refused. Only the caller's limit counts here; kMaxItems is applied in Normalize.
    if (ItemCount < limitCount) {
        if (!getInfo) ++ItemCount;
        return true;
    }
    if (!getInfo) GameFeedback::Refuse(PortionMessages::ToastLangPortionType());
    return false;
}

void FridgePortion::ReadJson(const nlohmann::json& j) {
    rj::Read(j, "sideOrderType", sideOrderType);
    rj::Read(j, "ItemCount", ItemCount);
}

void FridgePortion::Normalize() {
    ItemCount = rj::ClampCount(ItemCount, kMaxItems);
}

nlohmann::ordered_json FridgePortion::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["sideOrderType"] = rj::Enum(sideOrderType);
    o["ItemCount"] = ItemCount;
    return o;
}
