#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IMoveable.h"

class MovableStorage_Customers;

// A heated display rack tied to its entry in the heated-racks record.
class HeatedRack : public engine::Component, public IMoveable {
public:
    bool Added() const override { return added_; }
    void SetAdded(bool a) override { added_ = a; }
    void SaveMovableData(engine::Transform* t) override;
    void SavePosition(engine::Transform* t) override;
    void SaveMovableData(engine::Transform*, int) override {}

    int FurnitureIndex() const;
    MovableStorage_Customers* storage() const;

private:
    bool added_ = false;
};
