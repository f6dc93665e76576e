/*
 * Tests a dark overlay whose hole closes in on a target, with an optional hand placed at a second
 * object. The overlay comes from the shipped content template and lies over a small canvas with
 * two buttons, so touches can be followed through the hole to a real button. Show starts a run of
 * delay, growth and steady state, and the tests step through it by frames, using Settle to reach
 * the end. One test without the fixture checks on raw pixels the alpha inversion that produces the
 * cut-out.
 */
#include "Game/Presentation/SoftMask.h"
#include "../UI/UIFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Presentation/SoftMaskExtension.h"
#include "Game/Presentation/SoftMaskHide.h"
#include "Game/Presentation/SoftMaskImage.h"
#include <cmath>

using engine::Vector2;

namespace {

// The game's spotlight (its content template) over a canvas with two buttons, at scale 1.
class SoftMaskTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Set before anything is built; the touch points in the tests, such as (1700, 900), are
        // given for this screen.
        engine::Input::SetScreenSize({1920, 1080});
        BuildCanvas({ButtonAt("Target", {-400, 200}, {200, 100}), ButtonAt("Hand", {300, -200}, {60, 60})});
        // The connection is kept in a member so that clicks are counted for the whole test.
        click_ = Get<engine::Button>("Canvas/Target")->onClick.Subscribe([this] { ++targetClicks; });
        const auto content = engine::Resources::LoadJson("Resources/UI/IndicationMask");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointers below without checking them again.
        ASSERT_TRUE(content);
        Build(*content);
        mask = Get<SoftMask>("IndicationMaskCanvas/IndicationMask");
        ASSERT_TRUE(mask);
        rect = mask->rectForSize.get();
        hand = mask->handAnimation.get();
        ASSERT_TRUE(rect && hand && mask->canvasGroup && mask->targetImage);
        Frame();
    }
    engine::GameObject* Target() { return engine::UISystem::Find("Canvas/Target"); }
    engine::GameObject* HandTarget() { return engine::UISystem::Find("Canvas/Hand"); }
    bool Shown(engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    float Alpha() { return mask->canvasGroup->alpha; }
    // Runs frames until the grow animation is over (bounded).
    void Settle() {
        // The limit of 600 frames turns an animation that never ends into a failed expectation
        // instead of an endless loop. The extra frame afterwards lets the final size be laid out
        // before rectangles are read.
        for (int i = 0; i < 600 && mask->animating(); ++i)
            Frame();
        Frame();
    }

    SoftMask* mask = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* hand = nullptr;
    int targetClicks = 0;
    engine::Connection click_;
};

} // namespace

TEST(SoftMaskExtension, InvertsAlphaIntoAnAlphaTextureAndRefusesMalformedSprites) {
    engine::TextureData rgba;
    rgba.width = 2;
    rgba.height = 1;
    // Two RGBA pixels with alpha 255 and 0. The colours are dropped and each alpha is subtracted
    // from 255, giving 0 and 255.
    rgba.pixels = {10, 20, 30, 255, 1, 2, 3, 0};
    const auto out = SoftMaskExtension::CreateSpriteWithInvertedAlpha(&rgba);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->channels, 1);
    EXPECT_EQ(out->width, 2);
    EXPECT_EQ(out->pixels, (std::vector<uint8_t>{0, 255}));

    engine::TextureData alpha;
    alpha.width = alpha.height = 1;
    alpha.channels = 1;
    // With a single channel the value is itself the alpha: 255 - 64 = 191.
    alpha.pixels = {64};
    EXPECT_EQ(SoftMaskExtension::CreateSpriteWithInvertedAlpha(&alpha)->pixels, (std::vector<uint8_t>{191}));

    engine::TextureData shortRows = rgba;
    // Two pixels of four channels need 8 bytes, so 5 are too few and the sprite must be refused
    // rather than read past its end.
    shortRows.pixels.resize(5);
    engine::TextureData threeChannels = rgba;
    threeChannels.channels = 3;
    const engine::TextureData* bads[] = {nullptr, &shortRows, &threeChannels};
    for (const engine::TextureData* bad : bads)
        EXPECT_FALSE(SoftMaskExtension::CreateSpriteWithInvertedAlpha(bad));
}

TEST_F(SoftMaskTest, ClosesInOnTheTargetAndFadesInAlongTheCurve) {
    mask->Show(MaskType::Circle, Target(), HandTarget());
    EXPECT_TRUE(mask->isActive);
    Frame();
    // Taken after a single frame, while the overlay is still closing in on its final width of 200
    // + 10 = 210.
    const Vector2 early = rect->sizeDelta;
    EXPECT_GT(early.x, 210.f); // starts larger than the target and closes in
    EXPECT_LT(Alpha(), 1.f);
    Settle();
    EXPECT_FALSE(mask->animating());
    EXPECT_TRUE(mask->isActive);
    EXPECT_NEAR(rect->sizeDelta.x, 210.f, 1e-3); // the target's size plus 10 units
    EXPECT_NEAR(rect->sizeDelta.y, 110.f, 1e-3);
    EXPECT_NEAR(Alpha(), mask->alpha, 1e-5);
    const Vector2 centre = SoftMask::RectCenterPosition(Target());
    EXPECT_LT(glm::distance(SoftMask::RectCenterPosition(rect->gameObject()), centre), 0.5f);
    EXPECT_TRUE(Shown(hand));
    // The hand is placed by its pivot, not by its centre, so the pivot's world position is
    // computed from the corner, the size and the pivot fraction.
    EXPECT_LT(glm::distance(SoftMask::RectCenterPosition(HandTarget()),
                            hand->GetWorldRect().min() + hand->GetWorldRect().size() * hand->pivot),
              0.5f);
}

TEST_F(SoftMaskTest, HidingStopsTheGrowSoItNeverComesBack) {
    // The two rounds hide the overlay in different phases: this one during the delay of 0.3 s, the
    // next one while it is growing.
    mask->Show(MaskType::RoundSquare, Target(), HandTarget(), 0.3f);
    Frames(3); // still waiting for its delay
    mask->Hide();
    Frames(5);
    mask->Show(MaskType::RoundSquare, Target(), HandTarget());
    Frames(5); // mid-grow
    mask->Hide();
    // Runs long enough for a delayed or interrupted growth to show itself if Hide had left it
    // pending.
    Frames(120);
    EXPECT_FALSE(mask->isActive);
    EXPECT_FALSE(mask->animating());
    EXPECT_FALSE(Shown(rect));
    EXPECT_FALSE(Shown(hand));
}

TEST_F(SoftMaskTest, AMissingShapeAbandonsTheShowAndLeavesItInactive) {
    // Takes the square out of the list, so the Show below finds no sprite for the requested type.
    mask->Masks.erase(std::remove_if(mask->Masks.begin(), mask->Masks.end(),
                                     [](const SpriteMask& m) { return m.Type == MaskType::Square; }),
                      mask->Masks.end());
    mask->Show(MaskType::Square, Target());
    Frames(3);
    EXPECT_FALSE(mask->isActive);
    EXPECT_FALSE(Shown(rect));
    // A target that went away abandons the show the same way.
    engine::GameObject* gone = Target();
    // The delay leaves time to destroy the target before the growth begins; the 30 frames then run
    // past it.
    mask->Show(MaskType::Circle, gone, nullptr, 0.2f);
    engine::Destroy(gone);
    Frames(30);
    EXPECT_FALSE(mask->isActive);
    EXPECT_FALSE(Shown(rect));
}

TEST_F(SoftMaskTest, ZeroDurationShowsTheEndStateAtOnce) {
    // A negative duration has to behave like zero.
    for (const float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        mask->Duration = duration;
        mask->Show(MaskType::Circle, Target());
        // Checked before any frame has run, so Show itself must set the end state. The finite
        // check catches the NaN or infinity that dividing by a zero duration would give.
        EXPECT_TRUE(std::isfinite(rect->sizeDelta.x) && std::isfinite(Alpha()));
        EXPECT_NEAR(rect->sizeDelta.x, 210.f, 1e-3);
        EXPECT_NEAR(Alpha(), mask->alpha, 1e-5);
        // The end state must also hold once frames run, with no animation left over.
        Frames(2);
        EXPECT_FALSE(mask->animating());
        EXPECT_TRUE(mask->isActive);
    }
}

TEST_F(SoftMaskTest, ASecondShowRestartsFromTheStartAndDropsAnEarlierHand) {
    mask->Show(MaskType::Circle, Target(), HandTarget());
    Settle();
    ASSERT_TRUE(Shown(hand));
    mask->Show(MaskType::Circle, Target());
    // The second Show names no hand target, so the hand of the first must be gone at once, before
    // a frame runs.
    EXPECT_FALSE(Shown(hand));
    EXPECT_GT(rect->sizeDelta.x, 400.f); // back at (near) the start size
    Settle();
    EXPECT_NEAR(rect->sizeDelta.x, 210.f, 1e-3);
}

TEST_F(SoftMaskTest, EachShapeIsCutOutOnceAndReused) {
    mask->Show(MaskType::Circle, Target());
    Settle();
    SpriteMask* circle = mask->GetMask(MaskType::Circle);
    ASSERT_TRUE(circle && circle->created());
    const engine::TexturePtr first = circle->MaskSprite();
    // A shape that was never shown has no cut-out yet, since they are made on first use.
    EXPECT_FALSE(mask->GetMask(MaskType::RoundSquare)->created());
    mask->Show(MaskType::Circle, Target());
    Settle();
    // Compares the texture pointers, so a second cut-out with equal pixels would still fail.
    EXPECT_EQ(mask->targetImage->texture(), first);
    // The cut-out is clear in the middle and dark in the corners.
    ASSERT_EQ(first->channels, 1);
    // Pixels are stored row by row, so the middle is half the rows times the width plus half a
    // row: in a 64 by 64 texture, 32 * 64 + 32 = 2080. Index 0 is a corner.
    EXPECT_EQ(first->pixels[static_cast<size_t>(first->height / 2 * first->width + first->width / 2)], 0);
    EXPECT_EQ(first->pixels[0], 255);
}

TEST_F(SoftMaskTest, TouchesHideItOnlyAfterTheGraceTimeAndTheHoleReachesTheTarget) {
    mask->Show(MaskType::Circle, Target(), HandTarget());
    Settle(); // 0.6 s of the 1 s grace time
    // A point over the dark area, well away from the target and the hole.
    const Vector2 dark{1700.f, 900.f};
    Tap(1, dark);
    EXPECT_TRUE(mask->isActive);
    EXPECT_TRUE(Shown(rect));
    // The clear middle of the cut-out lets the touch through to the target; a dark corner does not.
    const Vector2 middle = SoftMask::RectCenterPosition(Target());
    // The touch lands on the button beneath while the overlay is still up.
    Tap(2, middle);
    EXPECT_EQ(targetClicks, 1);
    const engine::UIRect hole = rect->GetWorldRect();
    Tap(3, hole.min() + Vector2(2.f));
    EXPECT_EQ(targetClicks, 1);
    // Carries the time past the grace period, so the same dark touch that was ignored before now
    // hides the overlay and the hand.
    Frames(40);
    Tap(4, dark);
    EXPECT_FALSE(mask->isActive);
    EXPECT_FALSE(Shown(rect));
    EXPECT_FALSE(Shown(hand));
}
