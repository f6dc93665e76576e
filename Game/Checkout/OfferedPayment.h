#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/IInteractable.h"

// Cash or a card a paying customer holds out over the counter: tapping it hands it to the till,
// which opens the cash drawer or the card keypad.
class OfferedPayment : public engine::Component, public IInteractable {
public:
    // True when the till took it; only from behind the till.
    bool Take();
    void Interact() override { Take(); }
    // Aiming at it from the floor shows nothing: it is taken from behind the till.
    void OnHoverEnter() override {}
    void OnHover() override {}
    void OnHoverExit() override {}
    // Not things held-out money does.
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;
    void OnExit() override;

protected:
    virtual bool cash() const = 0;

private:
    void Unsupported(const char* operation) const;
};
