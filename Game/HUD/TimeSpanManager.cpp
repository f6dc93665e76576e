#include "Game/HUD/TimeSpanManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Platform/AppEvents.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Tween/Tween.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/HUD/TimeAway.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(TimeSpanManager);

void TimeSpanManager::Awake() {
    instance_ = this;
}

void TimeSpanManager::OnDestroy() {
    subscriptions_.DisconnectAll();
    StoreNow(); // the scene ends: the time played so far is not time away
    if (instance_.get() == this) instance_.reset();
}

void TimeSpanManager::Start() {
    subscriptions_ += engine::AppEvents::pauseChanged().Subscribe([this](bool paused) {
        if (paused) {
            StoreNow();
            return;
        }
        // Back in the foreground: count the time away first, then mark the return.
        StartStep();
    });
    subscriptions_ += engine::AppEvents::quitting().Subscribe([this] { StoreNow(); });
    StartStep();
}

// On the wall clock: a headless run steps game time far faster than real time. A clock set back
// stores at once.
void TimeSpanManager::Update() {
    const double sinceStored = TimeAway::Now() - storedAt_;
    if (!(sinceStored >= 0.0 && sinceStored < kRefreshSeconds)) StoreNow();
}

void TimeSpanManager::StartStep() {
    timePassed = 0.f;
    const double t = TimeAway::Now();
    double seconds = 0.0;
    if (engine::Prefs::HasKey(kPrefKey)) {
        const std::string stored = engine::Prefs::GetString(kPrefKey);
        const auto saved = TimeAway::Parse(stored);
        if (!saved) engine::Debug::LogWarning("LastSavedTime is unreadable; no time away is counted");
        seconds = TimeAway::SecondsAway(saved, t);
        timePassed = static_cast<float>(seconds);
        engine::Debug::Log("<color=white>Time passed since last play: " +
                           std::to_string(static_cast<int64_t>(seconds)) + " seconds.</color>");
    }
    // The time up to now is accounted for: a second start step counts only what comes after it.
    engine::Prefs::SetString(kPrefKey, TimeAway::Format(t));
    engine::Prefs::Save();
    storedAt_ = t;
    engine::Tween::DelayedCall(kAdjustDelay, [this, seconds] { AdjustDeliveries(seconds); })
        .SetUpdate(true)
        .SetLink(gameObject());
}

void TimeSpanManager::AdjustDeliveries(double seconds) {
    StoreManager* store = StoreManager::instance();
    if (!store) return;
    auto& data = DeliverableData::Instance();
    if (TimeAway::ApplyToQueue(data.DeliverableItems, seconds) > 0.0) DeliverableData::Save();
    // Starts the queue whether or not any time passed.
    store->CheckItemsDeliveryManagement();
}

void TimeSpanManager::StoreNow() {
    storedAt_ = TimeAway::Now();
    engine::Prefs::SetString(kPrefKey, TimeAway::Format(storedAt_));
    engine::Prefs::Save();
}
