/*
 * Records the player's acceptance of the privacy policy in Prefs and runs the callbacks waiting
 * for it. A registered callback runs at once if the policy is already accepted and otherwise waits
 * in Pending until Accept. The panel's buttons lead to Accept or to the policy link. The waiting
 * list is static, so it is shared between panels.
 */
#include "Monetization/Runtime/Scripts/Consent/Privacy/PrivacyPolicyPanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Runtime/Scripts/Misc/MonetizationInitializeOnLoad.h"
#include <nlohmann/json.hpp>

PIZZERIA_COMPONENT(PrivacyPolicyPanel);

std::map<int, PrivacyPolicyPanel::Callback>& PrivacyPolicyPanel::Pending() {
    static std::map<int, Callback> m;
    return m;
}

namespace {
int& NextToken() {
    // Tokens start at 1, because 0 tells the caller that nothing was left waiting.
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
    // An unknown token, 0 included, erases nothing.
    Pending().erase(token);
}

void PrivacyPolicyPanel::Accept() {
    // Stored before the callbacks run, so one that registers another callback already finds the
    // policy accepted.
    engine::Prefs::SetInt(kPrefKey, 1);
    engine::Prefs::Save();
    // Moved out so that callbacks may change Pending without disturbing the loop. They run in
    // order of registration, and removing a token during the loop no longer stops its callback.
    auto callbacks = std::move(Pending());
    Pending().clear();
    for (auto& [t, cb] : callbacks)
        cb();
}

void PrivacyPolicyPanel::ResetForTests() {
    Pending().clear();
}

void PrivacyPolicyPanel::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string target;
    if (engine::fields::Read(f, "m_Canvas", target)) ctx.Link(m_Canvas, target);
    if (engine::fields::Read(f, "acceptButton", target)) ctx.Link(acceptButton, target);
    if (engine::fields::Read(f, "linkButton", target)) ctx.Link(linkButton, target);
}

void PrivacyPolicyPanel::Awake() {
    // Without a linked canvas, the one on the same object is used.
    if (!m_Canvas) m_Canvas = GetComponent<engine::Canvas>();
    if (acceptButton) buttons_ += acceptButton->onClick.Subscribe([this] { AcceptFromPanel(); });
    if (linkButton) buttons_ += linkButton->onClick.Subscribe([this] { VisitLink(); });
}

void PrivacyPolicyPanel::Start() {
    AnalyticsManager::SendEvent("Monetization", {{"PrivacyPolicy", "Show"}});
}

void PrivacyPolicyPanel::AcceptFromPanel() {
    // The waiting callbacks run inside this call, before the canvas is hidden and the event is
    // sent.
    Accept();
    if (m_Canvas) m_Canvas->setEnabled(false);
    AnalyticsManager::SendEvent("Monetization", {{"PrivacyPolicy", "Accept"}});
}

void PrivacyPolicyPanel::VisitLink() {
    MonetizationInitializeOnLoad::VisitPrivacyPolicy();
}

void PrivacyPolicyPanel::OnDestroy() {
    // The handlers capture this, so they must not outlive the panel.
    buttons_.DisconnectAll();
    // Callbacks waiting for this panel go with it.
    Pending().clear();
}
