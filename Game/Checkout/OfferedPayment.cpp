/*
 * Hands the offered payment to the till when tapped and logs an error for interactions it does not
 * support; cash() tells the two kinds apart.
 */
#include "Game/Checkout/OfferedPayment.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Debug.h"
#include "Game/Checkout/CounterManager.h"
#include <string>

bool OfferedPayment::Take() {
    engine::Debug::Log(cash() ? "Cash In Hand" : "Card In Hand");
    CounterManager* till = CounterManager::instance();
    // Tested left to right, so the till is asked to take the payment only while it accepts taps; a
    // refusal leaves the object shown.
    if (!till || !till->canInteractThroughRaycast() || !till->TakeOfferedPayment(cash())) return false;
    gameObject()->SetActive(false);
    return true;
}

void OfferedPayment::Unsupported(const char* operation) const {
    std::string line = gameObject()->name();
    line += ": ";
    line += operation;
    line += " is not supported";
    engine::Debug::LogError(line);
}

void OfferedPayment::Throw() {
    Unsupported("Throw");
}

void OfferedPayment::OpenContainer() {
    Unsupported("OpenContainer");
}

void OfferedPayment::CloseContainer() {
    Unsupported("CloseContainer");
}

void OfferedPayment::OnExit() {
    Unsupported("OnExit");
}
