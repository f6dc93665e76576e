#pragma once
#include "Engine/Core/Component.h"
#include "Game/Storage/StorageRacks.h"
#include <array>

// Four portions (Top, Middle, Bottom, Feet) customers take items from.
class StorageBase : public engine::Component {
public:
    static constexpr int kPortionCount = 4;

    StorageBase();
    int FurnitureIndex = -1;
    engine::Ref<engine::GameObject> StandingPt;
    std::array<StorageRacks, kPortionCount> Racks;

    // Some portion holds at least one live object.
    bool HasAnyObject() const;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
