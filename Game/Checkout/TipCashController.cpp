/*
 * Loads a tip note's worth and trail, and switches that trail on or off.
 */
#include "Game/Checkout/TipCashController.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include <algorithm>

PIZZERIA_COMPONENT(TipCashController);

void TipCashController::ShowTrail(bool on) {
    if (myTrail) myTrail->SetActive(on);
}

void TipCashController::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    // Held to 2 through 5, so a loaded 9 becomes 5.
    if (engine::fields::Read(f, "CashAmount", CashAmount)) CashAmount = std::clamp(CashAmount, 2, 5);
    std::string path;
    if (engine::fields::Read(f, "myTrail", path)) ctx.LinkObject(myTrail, path);
}
