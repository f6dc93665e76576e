/*
 * Checks slider values and toggle groups. The fixture builds a canvas from JSON with one slider
 * running from 1 to 5, then subscribes a callback that appends notified values to a list, so the
 * tests can assert the order of changes as well as the final value. The pointer test touches
 * screen pixels, while the toggle test builds its own group and presses objects directly.
 */
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "UIFixture.h"
#include <cmath>
#include <limits>

using engine::Slider;
using engine::Toggle;

namespace {

// A 900x60-unit slider (600x40 px, x from 340 to 940) with a fill stretched over it.
class Controls : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        const nlohmann::json sliderObj = {
            {"name", "Price"},
            {"components",
             {RectAt({0, 0}, {900, 60}),
              {{"type", "Image"}},
              {{"type", "Slider"},
               {"minValue", 1},
               {"maxValue", 5},
               {"value", 2},
               {"fillRect", "Price/Fill"}}}},
            {"children",
             nlohmann::json::array(
                 {{{"name", "Fill"}, {"components", {{{"type", "RectTransform"}, {"stretch", true}}}}}})}};
        BuildCanvas(sliderObj);
        slider = Get<Slider>("Canvas/Price");
        // A fatal failure in SetUp keeps the test body from running, so the tests need no null
        // check of their own.
        ASSERT_NE(slider, nullptr);
        changed = slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        Frame();
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
    // Declared after the list, so it is destroyed before the vector its callback appends to.
    engine::Connection changed;
};

} // namespace

TEST_F(Controls, SliderValueIsClampedAndRoundedAndNotifiesOnlyOnChange) {
    EXPECT_FLOAT_EQ(slider->value(), 2.f); // from the file, without a notification
    struct Case {
        float set;
        bool whole;
        float expect;
    } cases[] = {
        {3.5f, false, 3.5f},
        {9.f, false, 5.f},
        {-4.f, false, 1.f},
        {3.4f, true, 3.f},
        {3.6f, true, 4.f},
        {std::numeric_limits<float>::quiet_NaN(), true, 4.f},
        {std::numeric_limits<float>::infinity(), true, 4.f},
    };
    // The cases share one slider, so their order counts: NaN and infinity expect 4 because 3.6 was
    // rounded to 4 just before, and non-finite input must leave the value alone.
    for (const auto& c : cases) {
        slider->setWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set << (c.whole ? " whole" : "");
    }
    // Seven calls but five notifications: the two non-finite ones add nothing.
    EXPECT_EQ(changes, (std::vector<float>{3.5f, 5.f, 1.f, 3.f, 4.f}));
    changes.clear();
    slider->SetValue(4.f); // same value: silent
    slider->setMaxValue(2.f);
    EXPECT_FLOAT_EQ(slider->value(), 2.f); // shrinking the range pulls the value in
    EXPECT_EQ(changes, std::vector<float>{2.f});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.f);
}

TEST_F(Controls, SliderFollowsTheFingerAndMovesItsFill) {
    // 150 of 600 px gives 1 + 0.25 * 4 = 2, the starting value, so this press adds nothing to the
    // list.
    Down(1, {340 + 150, 360}); // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.f);
    Move(1, {340 + 450, 360}); // three quarters
    EXPECT_FLOAT_EQ(slider->value(), 4.f);
    Move(1, {2000, 360}); // past the end
    EXPECT_FLOAT_EQ(slider->value(), 5.f);
    Up(1);
    Frame();
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("Canvas/Price/Fill")->anchorMax.x, 1.f);
    slider->SetValue(3.f);
    // Read with no frame in between, so SetValue itself must move the fill: (3 - 1) / (5 - 1) =
    // 0.5.
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("Canvas/Price/Fill")->anchorMax.x, 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{4.f, 5.f, 3.f}));

    slider->setInteractable(false);
    // This spot would give 2 if the slider still took input.
    Down(2, {340 + 150, 360});
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    auto* root = Build({{"name", "Group"}, {"components", {{{"type", "ToggleGroup"}}}}});
    auto* group = root->GetComponent<engine::ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* g = scene().CreateGameObject(std::string("T").append(std::to_string(i)), root->transform());
        auto* t = g->AddComponent<Toggle>();
        // Set before joining, so the group receives one toggle that is on and two that are off.
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    int events = 0;
    auto toggled = toggles[2]->onValueChanged.Subscribe([&](bool) { ++events; });
    engine::UISystem::Press(toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(events, 1);
    engine::UISystem::Press(toggles[2]->gameObject()); // the only one on cannot be switched off
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    engine::UISystem::Press(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}
