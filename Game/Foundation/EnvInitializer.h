#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Game/DataSaving/ShopCapacity.h"
#include "Game/Foundation/RestoreSpots.h"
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

    // Restore has finished its first-frame steps.
    bool restored() const { return restored_; }
    // Restore ran out of memory: nothing of it stands, no record is saved again in this process.
    bool restoreFailed() const { return failed_; }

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
    void FailRestore();
    // False (and logged at the end of the restore) when the saved spot lies inside an earlier piece.
    bool ClaimSpot(const engine::Vector3& pos, const ShopCapacity::Footprint& footprint, const char* kind,
                   size_t index);
    void Parked(const char* kind, size_t index);

    static inline engine::Ref<EnvInitializer> instance_;
    bool restored_ = false;
    bool failed_ = false;
    int parked_ = 0;
    std::vector<engine::Ref<engine::GameObject>> loosePizzas_; // taken down when the restore fails
    double floorLeft_ = ShopCapacity::kFloorArea;              // m^2 not yet covered by restored furniture
    RestoreSpots spots_{true};
};
