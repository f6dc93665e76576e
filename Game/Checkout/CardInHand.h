#pragma once
#include "Game/Checkout/OfferedPayment.h"

// The card a paying customer holds out; tapped, the till takes it.
class CardInHand : public OfferedPayment {
protected:
    bool cash() const override { return false; }
};
