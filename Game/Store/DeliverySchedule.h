#pragma once
#include <string>

class DeliverableData;
struct DeliverableItemX;
struct BoxItemX;

// The store's delivery rules: travel times, the countdown read-out and which saved entries still sell.
class DeliverySchedule {
public:
    static constexpr float kTutorialSeconds = 10.f;
    static constexpr float kBaseSeconds = 55.f;
    static constexpr float kPerQueuedSeconds = 20.f;
    static constexpr float kPerExtraUnitSeconds = 5.f;

    // Travel time of one paid cart line; `queued` counts the deliveries already waiting.
    static float DeliveryTime(bool tutorial, int queued, int amount);
    // "mm:ss" from whole minutes and whole seconds; negative and non-finite times read 00:00.
    static std::string TimerText(double seconds);
    // Kinds the store no longer sells: ingredients, freezers, racks and heated shelves.
    static bool IsRetired(const DeliverableItemX& item);
    static bool IsRetired(const BoxItemX& box);
    // Drops trashed and retired boxes and retired deliveries; true when anything was dropped.
    static bool Prune(DeliverableData& data);
};
