#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Engine/Platform/Prefs.h"

std::map<int, PrivacyPolicyPanel::Callback>& PrivacyPolicyPanel::Pending() {
    static std::map<int, Callback> m;
    return m;
}

namespace {
int& NextToken() {
    static int t = 1;
    return t;
}
} // namespace

bool PrivacyPolicyPanel::PolicyAccepted() {
    return engine::Prefs::GetInt(kPrefKey, 0) != 0;
}

int PrivacyPolicyPanel::AddPolicyAccepted(Callback cb) {
    if (!cb) return 0;
    if (PolicyAccepted()) {
        cb();
        return 0;
    }
    const int t = NextToken()++;
    Pending()[t] = std::move(cb);
    return t;
}

void PrivacyPolicyPanel::RemovePolicyAccepted(int token) {
    Pending().erase(token);
}

void PrivacyPolicyPanel::Accept() {
    engine::Prefs::SetInt(kPrefKey, 1);
    engine::Prefs::Save();
    auto callbacks = std::move(Pending());
    Pending().clear();
    for (auto& [t, cb] : callbacks)
        cb();
}

void PrivacyPolicyPanel::ResetForTests() {
    Pending().clear();
}
