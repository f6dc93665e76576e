/*
 * Connects one set of widgets to whichever StaffMember is in current. Start wires the controls
 * once, Open fills them from a member, and each later input goes to that member, which works out
 * salary and energy and calls ShowSalary to display them. Close lets go of the member and ends the
 * station view that the member entered on opening.
 */
#include "Game/Staff/StaffHirePanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/HeldButton.h"
#include "Game/Staff/StaffMember.h"
#include "Game/Store/StorePrice.h"

PIZZERIA_COMPONENT(StaffHirePanel);

StaffHirePanel* StaffHirePanel::instance() {
    // The found panel is cached, and the search runs again only while the reference is empty.
    if (!instance_) {
        if (auto* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<StaffHirePanel>(true);
    }
    return instance_.get();
}

void StaffHirePanel::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    auto link = [&](const char* key, auto& ref) {
        if (engine::fields::Read(f, key, p)) ctx.Link(ref, p);
    };
    if (engine::fields::Read(f, "panel", p)) ctx.LinkObject(panel, p);
    link("portrait_Image", portrait_Image);
    link("name_Text", name_Text);
    link("salary_Text", salary_Text);
    link("energy_Text", energy_Text);
    link("price_Slider", price_Slider);
    link("increase_Button", increase_Button);
    link("decrease_Button", decrease_Button);
    link("hire_Button", hire_Button);
    link("close_Button", close_Button);
}

void StaffHirePanel::Awake() {
    instance_ = this;
}

void StaffHirePanel::OnDestroy() {
    // Only the registered panel clears the reference, so destroying a second one does not
    // unregister the first.
    if (instance_.get() == this) instance_.reset();
}

void StaffHirePanel::Start() {
    if (panel) panel->SetActive(false);
    // Reads current at the moment of the input, so wiring done once serves every later applicant,
    // and an input with no applicant does nothing.
    auto member = [this] { return current.get(); };
    if (price_Slider)
        controls_ += price_Slider->onValueChanged.Subscribe([this, member](float v) {
            // The flag keeps changes the panel makes to the slider from coming back as the
            // player's choice.
            if (StaffMember* m = member(); m && !settingSlider_) m->OnSliderChange(v);
        });
    if (hire_Button)
        controls_ += hire_Button->onClick.Subscribe([member] {
            if (StaffMember* m = member()) m->OnHireButton();
        });
    if (close_Button)
        controls_ += close_Button->onClick.Subscribe([member] {
            if (StaffMember* m = member()) m->OnCloseButton();
        });
    HeldButton::Wire(increase_Button.get(), controls_, member, &StaffMember::OnPointerDown_Increment,
                     &StaffMember::OnPointerUp_Increment);
    HeldButton::Wire(decrease_Button.get(), controls_, member, &StaffMember::OnPointerDown_Decrement,
                     &StaffMember::OnPointerUp_Decrement);
}

bool StaffHirePanel::isOpen() const {
    return panel && panel->activeSelf();
}

void StaffHirePanel::Open(StaffMember& member) {
    // The hold flags and coroutine belong to the member, so a replaced applicant would go on
    // stepping its salary if it were not stopped here.
    if (StaffMember* old = current.get(); old && old != &member) old->StopHolding();
    current = &member;
    if (portrait_Image) portrait_Image->color = member.portraitColour;
    if (name_Text) name_Text->text = member.hireName;
    if (price_Slider) {
        const SalaryBand b = member.band();
        // The range is set before the value so that the value is placed within the new limits, and
        // the flag covers all three calls.
        settingSlider_ = true;
        price_Slider->setMinValue(static_cast<float>(b.min.dollars()));
        price_Slider->setMaxValue(static_cast<float>(b.max.dollars()));
        price_Slider->SetValueWithoutNotify(static_cast<float>(member.currentSalaryTemp.dollars()));
        settingSlider_ = false;
    }
    ShowSalary(member);
    if (panel) panel->SetActive(true);
}

void StaffHirePanel::ShowSalary(const StaffMember& member) {
    if (salary_Text) salary_Text->text = StorePrice::Format(member.currentSalaryTemp.value);
    if (energy_Text) energy_Text->text = std::to_string(member.energyRequired);
    const float v = static_cast<float>(member.currentSalaryTemp.dollars());
    // The slider is pulled onto the whole-cent salary: dragged to 12.344, the member keeps 1234
    // cents and the handle goes to 12.34. Equal values are left alone.
    if (price_Slider && price_Slider->value() != v) {
        settingSlider_ = true;
        price_Slider->SetValueWithoutNotify(v);
        settingSlider_ = false;
    }
}

void StaffHirePanel::Close() {
    // Has to come before the reset, after which the member can no longer be reached from here.
    if (StaffMember* m = current.get()) m->StopHolding();
    current.reset();
    if (panel) panel->SetActive(false);
    auto back = [] {
        if (PlayerHands* hands = PlayerHands::instance()) hands->LeaveStationView();
    };
    // In a station view, the hands are released through the callback handed to ExitStationView;
    // otherwise they are released directly.
    if (PlayerManager* pm = PlayerManager::instance(); pm && pm->inStationView())
        pm->ExitStationView(0.f, back);
    else
        back();
}

void StaffHirePanel::Update() {
    // The applicant went away under the panel: nothing is left to hire.
    if (isOpen() && !current) Close();
}
