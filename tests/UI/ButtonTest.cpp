/*
 * Checks when a button counts as pressed and clicked. The fixture builds one button inside a panel
 * with a CanvasGroup and counts its down, up and click events; the tests press it directly through
 * UISystem or with simulated touches, then compare the counts. The counters are not reset within a
 * test, so later expectations include earlier presses.
 */
#include "Engine/UI/Button.h"
#include "Engine/Core/Connections.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "UIFixture.h"

using engine::Button;
using engine::UISystem;

namespace {

// Screen 1280x720, canvas scale 2/3: Panel/Buy covers (540..740, 310..410) px around the centre.
class ButtonPress : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildCanvas(
            {{{"name", "Panel"},
              {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "CanvasGroup"}}}},
              {"children", {ButtonAt("Buy", {0, 0}, {300, 150})}}}});
        buy = UISystem::FindButton("Canvas/Panel/Buy");
        ASSERT_NE(buy, nullptr);
        listening += buy->onClick.Subscribe([this] { ++clicks; });
        listening += buy->onPointerDown.Subscribe([this] { ++downs; });
        listening += buy->onPointerUp.Subscribe([this] { ++ups; });
        Frame();
    }
    Button* buy = nullptr;
    int clicks = 0, downs = 0, ups = 0;
    engine::Connections listening;
};

} // namespace

TEST_F(ButtonPress, PressByPathFiresDownUpAndClickOnce) {
    EXPECT_TRUE(UISystem::Press("Canvas/Panel/Buy"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(buy->isPressed());
    // An unknown path reports failure, and the click count stays at 1.
    EXPECT_FALSE(UISystem::Press("Canvas/Panel/NoSuchButton"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, SwitchedOffButtonsAreNotClicked) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"not interactable", [this] { buy->setInteractable(false); }},
        {"group not interactable",
         [this] { Get<engine::CanvasGroup>("Canvas/Panel")->interactable = false; }},
        {"group lets touches through",
         [this] { Get<engine::CanvasGroup>("Canvas/Panel")->blocksRaycasts = false; }},
        {"panel hidden", [] { UISystem::Find("Canvas/Panel")->SetActive(false); }},
        {"button disabled", [this] { buy->setEnabled(false); }},
    };
    // Each case switches off one thing and then restores all five settings, so no case can pass
    // because of an earlier one.
    for (const auto& c : cases) {
        c.setup();
        EXPECT_FALSE(UISystem::Press(buy)) << c.name;
        // The centre of the button, so only the case's setup can stop this tap.
        Tap(1, {640, 360});
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(downs, 0) << c.name;
        // Restore.
        buy->setInteractable(true);
        buy->setEnabled(true);
        // The panel is inactive after the hidden case, so this relies on Find returning inactive
        // objects too.
        UISystem::Find("Canvas/Panel")->SetActive(true);
        Get<engine::CanvasGroup>("Canvas/Panel")->interactable = true;
        Get<engine::CanvasGroup>("Canvas/Panel")->blocksRaycasts = true;
    }
    // Shows that the button works once restored, so the refusals above came from the setups.
    EXPECT_TRUE(UISystem::Press(buy));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, RealTapClicksOnReleaseOverTheButtonOnly) {
    Down(1, {640, 360});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(buy->isPressed());
    EXPECT_EQ(buy->currentState(), engine::Selectable::State::Pressed);
    EXPECT_LT(buy->targetGraphic->tint.r, 1.f); // pressed tint
    EXPECT_EQ(clicks, 0);
    Up(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(buy->targetGraphic->tint.r, 1.f);

    // Slide off before lifting: down and up, but no click.
    Frame();
    Down(2, {640, 360});
    // Outside the button on both axes: 100 is left of 540 and below 310.
    Move(2, {100, 100});
    Up(2);
    // Totals over both touches: 1 + 1 downs and ups, but still the single click from the first.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, ButtonHiddenByItsOwnClickIsSafe) {
    // Destroys the button's parent while the button's own click is still being delivered.
    listening += buy->onClick.Subscribe([] { engine::Destroy(UISystem::Find("Canvas/Panel")); });
    Tap(1, {640, 360});
    EXPECT_EQ(clicks, 1);
    // The panel is gone, so the same spot must add no click. Only the fixture's counter is read
    // here, as buy may no longer point to a live button.
    Tap(1, {640, 360});
    EXPECT_EQ(clicks, 1);
}
