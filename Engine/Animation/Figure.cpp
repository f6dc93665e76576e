/*
 * Ties a HumanoidLook to the object carrying the component: the first Deserialize, or else Awake,
 * builds the joints, and later changes of look only recolour and rescale them. built_ decides
 * between the two paths.
 */
#include "Engine/Animation/Figure.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"

namespace engine {

PIZZERIA_COMPONENT(Figure);

void Figure::setLook(const HumanoidLook& look) {
    look_ = look;
    if (built_) HumanoidFigure::Recolor(gameObject(), look_);
}

void Figure::Build() {
    if (built_ || !gameObject()) return;
    built_ = true;
    HumanoidFigure::BuildInto(gameObject(), look_);
}

void Figure::Deserialize(const nlohmann::json& f, LoadContext&) {
    HumanoidLook look = look_;
    look.Read(f);
    look_ = look;
    if (built_)
        HumanoidFigure::Recolor(gameObject(), look_);
    else
        Build();
    std::string controller;
    if (fields::Read(f, "controller", controller) && !controller.empty()) {
        auto* a = GetComponent<Animator>();
        // A second read finds the Animator added by the first and only changes its controller.
        if (!a) a = gameObject()->AddComponent<Animator>();
        a->setController(AnimatorController::Load(controller));
    }
}

void Figure::Awake() {
    Build(); // added in code rather than read from a file
}

} // namespace engine
