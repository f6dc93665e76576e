#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include <vector>

class HeatedRack;
class Fridge;
class BakingOven;

// Registry of the shop's ovens, heated racks and fridges; rebuilds the shop from the saved records.
// A piece's position in its list is its furniture index and its entry in the saved list. A saved entry
// that could not be restored keeps its slot (a null handle), so later pieces keep their own entries.
class EnvInitializer : public engine::Component {
public:
    static EnvInitializer* Instance() { return instance_.get(); }

    std::vector<engine::Ref<HeatedRack>> HeatedRacks;
    std::vector<engine::Ref<Fridge>> Refrigerators;
    std::vector<engine::Ref<BakingOven>> Ovens;

    // Appends and returns the furniture index.
    int RegisterHeatedRack(HeatedRack* rack);
    int RegisterFridge(Fridge* fridge);
    int RegisterOven(BakingOven* oven);

    // Some registered oven has baked pizzas waiting on it.
    // Restore has finished its first-frame steps.
    bool restored() const { return restored_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RestoreWorld();
    void RestorePrices();
    void RestoreLoosePizzas();
    void RestoreHeatedRacks();
    void RestoreFridges();
    void RestoreOvens();
    void RestoreDiningSets();

    static inline engine::Ref<EnvInitializer> instance_;
    bool restored_ = false;
};
