#pragma once
#include "Game/Checkout/OfferedPayment.h"

// The cash a paying customer holds out; tapped, the till takes it.
class CashInHand : public OfferedPayment {
protected:
    bool cash() const override { return true; }
};
