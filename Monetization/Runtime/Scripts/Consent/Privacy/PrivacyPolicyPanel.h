#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include <functional>
#include <map>

namespace engine {
class Button;
class Canvas;
} // namespace engine

// The privacy-policy gate. Callbacks wait until the player accepts the policy (stored in prefs); the
// panel component on the "UI/PrivacyPolicyPanel" template shows the policy with its link and accept
// buttons on the first run.
class PrivacyPolicyPanel : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kPrefKey = "QZPrefs_PrivacyPolicy";

    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> linkButton;

    // Runs the callback at once when the policy was already accepted (and returns 0); otherwise
    // stores it and returns a token for RemovePolicyAccepted.
    static int AddPolicyAccepted(Callback cb);
    static void RemovePolicyAccepted(int token);
    static bool PolicyAccepted();
    // Records acceptance and runs the stored callbacks once.
    static void Accept();
    // Tests: forget stored callbacks.
    static void ResetForTests();

    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The panel's buttons.
    void AcceptFromPanel();
    void VisitLink();

private:
    static std::map<int, Callback>& Pending();
    engine::Connections buttons_;
};
