#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include <vector>

class CleanerController;
class TrayGarbage;

// The cleaner's work list and hire: trays offered as they are shown on the chairs, the points where the
// hired cleaner waits, the bin it empties its hands into, and the countdown, which only counts while
// the shop is open and ends once the cleaner's hands are free.
class CleanerManager : public engine::Component {
public:
    static CleanerManager* Instance();
    // The live manager only; never looked up (for objects going away with the scene).
    static CleanerManager* Existing() { return instance_.get(); }
    // The scene object of the bin and, under it, where a person stands to throw.
    static constexpr const char* kTrashBinName = "TrashBin";
    static constexpr const char* kTrashBinPointName = "trashBinPoint";

    engine::Ref<CleanerController> cleanerController;
    std::vector<engine::Ref<TrayGarbage>> GarbageTrays; // in the order they were shown
    std::vector<engine::Ref<engine::GameObject>> standingPoints;
    engine::Ref<engine::GameObject> trashBinPoint; // used while the scene has no bin
    engine::Ref<engine::GameObject> StartingPoint;
    bool CleanerIsNotHired = false; // the hire has ended and the cleaner walks back

    // Unless the service is locked, the cleaner resumes its hire or stands as an applicant.
    void StartStep();
    void CheckHiredCleanerOnStart();
    // A tray is shown on a chair: listed, and a hired cleaner looks for work.
    void pickUpTrashItem(const engine::Vector3& position, TrayGarbage* tray);
    // A tray went away: a cleaner heading for it re-plans.
    void TrayGone(TrayGarbage* tray);
    engine::GameObject* GetStandingPoint();
    // Where the cleaner stands to throw: the bin's own point when the scene has a bin.
    engine::Vector3 TrashBinPosition() const;
    engine::GameObject* TrashBin() const;
    // (Re)starts the countdown from the time left, when a hire is running.
    void CheckCleanerCashier();
    // The hire has ended: the cleaner walks back to its start.
    void MoveTowardStandingPoint();
    // Drops trays that are gone or no longer shown; returns how many are left.
    size_t Prune();
    // Lists the trays already shown on chairs that the list does not hold yet.
    void CollectShownTrays();
    bool countdownRunning() const { return countdown_.running(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine Countdown();

    static inline engine::Ref<CleanerManager> instance_;
    engine::Coroutine countdown_;
};
