#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IMoveable.h"

class MovableStorage_Customers;

// A fridge tied to its entry in the refrigerators record.
class Fridge : public engine::Component, public IMoveable {
public:
    bool Added() const override { return added_; }
    void SetAdded(bool a) override { added_ = a; }
    void SaveMovableData(engine::Transform* t) override;
    void SavePosition(engine::Transform* t) override;
    void SaveMovableData(engine::Transform*, int) override {}

    // Rebuilds the side orders of entry `index` onto the portions' point groups.
    void InstantiateFrdigeItems(int index);
    int FurnitureIndex() const;
    MovableStorage_Customers* storage() const;

private:
    bool added_ = false;
};
