/*
 * Registers CardInHand, an OfferedPayment whose cash() answers false.
 */
#include "Game/Checkout/CardInHand.h"
#include "Engine/Core/ComponentRegistry.h"

PIZZERIA_COMPONENT(CardInHand);
