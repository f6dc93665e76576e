#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include <cstdint>

// Advances the delivery queue by the time the game spent away, at start and on every return to the
// foreground, and records when the game last paused, resumed or quit ("LastSavedTime", UTC epoch
// seconds).
class TimeSpanManager : public engine::Component {
public:
    static constexpr const char* kPrefKey = "LastSavedTime";
    static constexpr float kAdjustDelay = 0.25f;
    // While playing, the stored moment is kept this fresh (real seconds), so a run that ends without a
    // quit (a crash, a kill) does not count the time played as time away.
    static constexpr double kRefreshSeconds = 5.0;

    static TimeSpanManager* instance() { return instance_.get(); }

    float timePassed = 0.f;

    // Reads and consumes the stored time, then (kAdjustDelay later) advances the queue and starts it.
    void StartStep();
    // Stores the current time and writes the preferences.
    void StoreNow();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AdjustDeliveries(double seconds);

    static inline engine::Ref<TimeSpanManager> instance_;
    engine::Connections subscriptions_;
    double storedAt_ = 0.0; // wall clock (TimeAway::Now) of the last store
};
