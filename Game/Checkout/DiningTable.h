#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/Player/IMoveable.h"
#include <vector>

class Chair;

// A table with its chairs, tied to its entry in the dining tables record.
class DiningTable : public engine::Component, public IMoveable {
public:
    int FurnitureIndex = -1;
    std::vector<engine::Ref<Chair>> Chairs;
    int tipNotes = 0;

    // Some chair is neither occupied nor holding a tray.
    bool SittingsAvailable() const;

    bool Added() const override { return added_; }
    void SetAdded(bool a) override { added_ = a; }
    void SaveMovableData(engine::Transform*) override {}
    void SavePosition(engine::Transform* t) override;
    void SaveMovableData(engine::Transform* t, int notes) override;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    bool added_ = false;
};
