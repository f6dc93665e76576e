#pragma once
#include "Game/Staff/StaffMember.h"

class TrayGarbage;

// The cleaner: while hired it waits at a standing point; a tray shown on a chair sends it there (the
// newest first), it picks that tray up, carries it to the bin and throws it in, then looks for the next.
// It only ever takes the tray it is heading for, and never once the hire has ended.
class CleanerController : public StaffMember {
public:
    enum class State {
        Inactive,
        Applicant,
        Hiring,
        ToStandingPoint,
        Idle,
        ToTray,
        Picking,
        ToBin,
        Throwing,
        GoingHome
    };
    static constexpr float kPickReach = 0.6f;
    static constexpr int kCarryLayer = 1;

    engine::Ref<engine::GameObject> garbageTray; // the tray prop in the hands
    bool AbleToPickItem = true;                  // hands are free
    bool GoTowardStandPoint = false;
    bool isTriggered = false; // a throw has started
    engine::Ref<TrayGarbage> trayGarbage;
    engine::Vector3 target{0.f};

    State state() const { return state_; }
    bool hired() const override;
    // The hire has time left (not ended, not being wound up).
    bool working() const;

    void Interact() override;
    void BecomeApplicant();
    // Hired at start: waits at a standing point and looks for work.
    void ResumeHire();
    // With free hands while working: heads for the newest shown tray, else a standing point.
    void IsAnyTrashTrayAvaliable();
    size_t IsGarbageTrayAvaliable();
    // Looks for work on the next frame.
    void LookForWorkSoon() { replan_ = true; }
    void GoHome();

    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

protected:
    const char* placement() const override { return "CleanerPrice"; }
    void OnHired() override;
    void OnHireCancelled() override;

private:
    // The tray can still be taken: shown on its chair and taken on by nobody else.
    static bool Takeable(const TrayGarbage* tray);
    TrayGarbage* NewestTray() const;
    void Run(engine::Routine routine, State state);
    engine::Routine ToStandingPoint();
    engine::Routine CollectTray(engine::Ref<TrayGarbage> tray);
    engine::Routine ToBinAndThrow();
    engine::Routine ToStart();
    void CarryPose(bool on);

    State state_ = State::Inactive;
    bool atStandingPoint_ = false;
    bool replan_ = false; // look for work on the next frame (never from inside a walk)
    engine::Coroutine work_;
};
