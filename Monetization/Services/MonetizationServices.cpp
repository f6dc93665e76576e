#include "Monetization/Services/MonetizationServices.h"
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"

int MonetizationServices::SDK::AddOnPolicyAccepted(std::function<void()> cb) {
    return PrivacyPolicyPanel::AddPolicyAccepted(std::move(cb));
}

void MonetizationServices::SDK::RemoveOnPolicyAccepted(int token) {
    PrivacyPolicyPanel::RemovePolicyAccepted(token);
}
