/*
 * Computes delivery times, formats the countdown and clears out saved entries that can no longer
 * be delivered. The functions keep no state of their own; Prune changes the DeliverableData passed
 * to it and decides through the same kind check as both IsRetired overloads.
 */
#include "Game/Store/DeliverySchedule.h"
#include "Game/DataSaving/DeliverableData.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

float DeliverySchedule::DeliveryTime(bool tutorial, int queued, int amount) {
    if (tutorial) return kTutorialSeconds;
    // The base time covers the first unit. Two queued deliveries and three units give 55 + 20 * 2
    // + 5 * 2 = 105 seconds, which TimerText shows as 01:45.
    return kBaseSeconds + kPerQueuedSeconds * static_cast<float>(std::max(queued, 0)) +
           kPerExtraUnitSeconds * static_cast<float>(std::max(amount - 1, 0));
}

std::string DeliverySchedule::TimerText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    // Frame steps summed in binary fractions land a hair below whole seconds; that is still the second.
    const long long whole = static_cast<long long>(std::floor(seconds + 1e-6));
    // Minutes are not carried into hours: 3600 seconds read 60:00.
    const long long minutes = whole / 60;
    const long long secs = whole % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

namespace {
bool RetiredKind(ItemType cart, FurnitureType furniture) {
    return cart == ItemType::Ingredient || furniture == FurnitureType::Freezer ||
           furniture == FurnitureType::Rack || furniture == FurnitureType::HeatedShelf;
}
} // namespace

bool DeliverySchedule::IsRetired(const DeliverableItemX& item) {
    return RetiredKind(item.cartItemType, item.furnitureType);
}

bool DeliverySchedule::IsRetired(const BoxItemX& box) {
    return RetiredKind(box.CartType, box.FurnitureType);
}

bool DeliverySchedule::Prune(DeliverableData& data) {
    const size_t boxes = data.AvailableBoxes.size();
    const size_t items = data.DeliverableItems.size();
    std::erase_if(data.AvailableBoxes, [](const BoxItemX& b) { return b.isTrashed || IsRetired(b); });
    std::erase_if(data.DeliverableItems,
                  [](const DeliverableItemX& d) { return IsRetired(d) || d.amount <= 0; });
    // Erasing can only shrink the lists, so a different size proves that something was dropped.
    return boxes != data.AvailableBoxes.size() || items != data.DeliverableItems.size();
}
