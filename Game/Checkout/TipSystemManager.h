#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <vector>

class DiningTable;
class TipCashController;

// A dining table's tip pile: one note for every tray a diner leaves, collected with a tap. The number
// of notes lying on the table is saved with the table.
class TipSystemManager : public engine::Component {
public:
    static constexpr float kEmitSeconds = 0.3f;
    static constexpr float kFlySeconds = 4.f;
    static constexpr float kHideSeconds = 1.f;

    engine::Ref<DiningTable> diningTable;
    int MaxCashLimit = 15;
    // Notes lying on the table now (notes on their way to the cash display are not counted).
    int TipCashCounter = 0;
    // Amount of the collection under way.
    int TotalCollectedCash = 0;
    std::vector<engine::Ref<TipCashController>> TipCashControllers;
    // Local resting place of the i-th note lying on the table.
    std::vector<engine::Vector3> placePoint;
    // The pile's tap volume: offered only while notes lie on the table.
    engine::Ref<engine::GameObject> tapVolume;

    int NumberOfCash() const { return TipCashCounter; }
    bool isLimitReach() const { return TipCashCounter >= MaxCashLimit; }
    // One more note flies from `emitPoint` (world) to its place; none beyond the limit.
    void ActiveCash(const engine::Vector3& emitPoint);
    // Shows `n` notes lying on the table (the saved pile).
    void Spawn(int n);
    // Credits the notes lying on the table once, sends them towards the cash display and hides them
    // a second later. Notes added meanwhile stay and are collected by the next tap.
    void CollectCash();
    int GetCollectedCashData() const;
    engine::Vector3 MoveTowardCanvasPoint() const;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    TipCashController* FreeNote() const;
    void SaveCount();
    engine::Vector3 Slot(int i) const;
    std::vector<engine::Ref<TipCashController>> lying_;
};
