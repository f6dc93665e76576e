#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

class CashierController;

// Brings the cashier into the shop once its service is unlocked and runs the hire's countdown, which
// only counts while the shop is open. When the hire runs out the cashier finishes the bill it is
// serving and walks back.
class CashierManager : public engine::Component {
public:
    static CashierManager* instance();

    engine::Ref<CashierController> cashierController;

    // After a second, unless the service is locked, the cashier resumes its hire or stands as an
    // applicant. Run at start and when the service is unlocked.
    void BringIn();
    void CheckHiredCashierOnStart();
    // (Re)starts the countdown from the time left, when a hire is running.
    void CheckHireCashier();
    bool countdownRunning() const { return countdown_.running(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine StartRoutine();
    engine::Routine Countdown();

    static inline engine::Ref<CashierManager> instance_;
    engine::Coroutine countdown_, start_;
};
