/*
 * Registers CashInHand, an OfferedPayment whose cash() answers true.
 */
#include "Game/Checkout/CashInHand.h"
#include "Engine/Core/ComponentRegistry.h"

PIZZERIA_COMPONENT(CashInHand);
