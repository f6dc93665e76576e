#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine
class StaffMember;

// The hiring panel shared by the cashier and the cleaner: portrait and name of the applicant, a salary
// slider with held plus and minus, the salary and the energy it needs, hire and close. It holds the
// screen while open and forwards its controls to the applicant it was opened for.
class StaffHirePanel : public engine::Component {
public:
    // The scene's panel; looked up in the scene when asked before it woke.
    static StaffHirePanel* instance();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> portrait_Image;
    engine::Ref<engine::Text> name_Text, salary_Text, energy_Text;
    engine::Ref<engine::Slider> price_Slider;
    engine::Ref<engine::Button> increase_Button, decrease_Button, hire_Button, close_Button;
    engine::Ref<StaffMember> current;

    bool isOpen() const;
    // Shows the panel for `member`, the slider over its salary range at the salary it starts from.
    void Open(StaffMember& member);
    // Hides the panel and gives the screen back to the player.
    void Close();
    // The salary and energy read-outs and the slider for the member's chosen salary.
    void ShowSalary(const StaffMember& member);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    static inline engine::Ref<StaffHirePanel> instance_;
    bool settingSlider_ = false;
    engine::Connections controls_;
};
