#pragma once
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Core/Component.h"

namespace engine {

// A humanoid figure described in a scene or template file: its object becomes the figure's root, with
// the joints built when the fields are read (so the file's links can name joints). Fields: the
// HumanoidLook fields and "controller" (an Animator on the same object plays it). Read again (a
// template override), the parts take the new colours and height (the hair style stays).
class Figure : public Component {
public:
    const HumanoidLook& look() const { return look_; }
    void setLook(const HumanoidLook& look);

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;
    void Awake() override;

private:
    void Build();

    HumanoidLook look_;
    bool built_ = false;
};

} // namespace engine
