#include "Engine/Core/ComponentRegistry.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "UIFixture.h"
#include <SDL.h>

using engine::Input;
using engine::UISystem;
using engine::Vector2;

namespace {

// What game code sees in Update: the touches that are not the UI's.
class WorldTouchProbe : public engine::Component {
public:
    void Update() override {
        for (const auto& t : Input::touches())
            if (!t.claimedByUI && t.phase == engine::TouchPhase::Began) began.push_back(t.fingerId);
    }
    std::vector<int> began;
};

class TouchRouting : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildCanvas({ButtonAt("Buy", {0, 0}, {300, 150})});
        buy = UISystem::FindButton("Canvas/Buy");
        click = buy->onClick.Subscribe([this] { ++clicks; });
        probe = scene().CreateGameObject("Probe")->AddComponent<WorldTouchProbe>();
        Frame();
    }
    engine::Button* buy = nullptr;
    WorldTouchProbe* probe = nullptr;
    int clicks = 0;
    engine::Connection click;
    const Vector2 onButton{640, 360}, empty{100, 600};
};

} // namespace

TEST_F(TouchRouting, TouchOnWidgetIsClaimedWhileSecondFingerOnEmptyScreenIsFree) {
    Input::BeginFrame();
    Input::InjectTouchBegin(1, onButton);
    Input::InjectTouchBegin(2, empty);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);

    // Claimed before game code runs in the same frame.
    EXPECT_EQ(probe->began, std::vector<int>{2});
    EXPECT_TRUE(TouchOf(1)->claimedByUI);
    EXPECT_FALSE(TouchOf(2)->claimedByUI);
    EXPECT_TRUE(Input::IsPointerOverUI(1));
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    EXPECT_TRUE(buy->isPressed());

    // The claim holds for the touch's whole life, wherever it moves; the free finger stays free even
    // when it slides over the button.
    Input::BeginFrame();
    Input::InjectTouchMove(1, {1200, 50});
    Input::InjectTouchMove(2, onButton);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_TRUE(TouchOf(1)->claimedByUI);
    EXPECT_FALSE(TouchOf(2)->claimedByUI);

    Input::BeginFrame();
    Input::InjectTouchEnd(1);
    Input::InjectTouchEnd(2);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(clicks, 0); // finger 1 left the button; finger 2 never belonged to it
}

TEST_F(TouchRouting, EachFingerPressesItsOwnWidget) {
    BuildCanvas({ButtonAt("Other", {-600, 0}, {300, 150})}, 0, "Second");
    int otherClicks = 0;
    auto otherClick = UISystem::FindButton("Second/Other")->onClick.Subscribe([&] { ++otherClicks; });
    Input::BeginFrame();
    Input::InjectTouchBegin(5, onButton);
    Input::InjectTouchBegin(6, {240, 360}); // (-600 units * 2/3) left of centre
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    Input::BeginFrame();
    Input::InjectTouchEnd(6);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(buy->isPressed());
    Up(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, TopCanvasAndPassThroughGroupsDecideWhoGetsTheTouch) {
    // A full-screen blocker on a canvas drawn above.
    const nlohmann::json blocker = {
        {"name", "Blocker"},
        {"components",
         {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "Image"}}, {{"type", "CanvasGroup"}}}}};
    BuildCanvas({blocker}, 5, "Overlay");
    Tap(1, onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UISystem::Raycast(onButton), UISystem::Find("Overlay/Blocker"));

    Get<engine::CanvasGroup>("Overlay/Blocker")->blocksRaycasts = false;
    Tap(1, onButton);
    EXPECT_EQ(clicks, 1);

    // Nothing under the finger: the world's touch.
    Get<engine::Button>("Canvas/Buy")->gameObject()->SetActive(false);
    Down(3, onButton);
    EXPECT_FALSE(TouchOf(3)->claimedByUI);
    EXPECT_FALSE(Input::IsPointOverUI(onButton));
}

TEST_F(TouchRouting, LeftMouseButtonIsATouch) {
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Input::HandleEvent(e);
    };
    // SDL's y runs down: 360 from the top is the centre of a 720-high screen.
    Input::BeginFrame();
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    ASSERT_NE(TouchOf(Input::mouseFingerId), nullptr);
    EXPECT_TRUE(TouchOf(Input::mouseFingerId)->claimedByUI);
    Input::BeginFrame();
    mouse(SDL_MOUSEBUTTONUP, 640, 360);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(TouchOf(Input::mouseFingerId), nullptr);

    // A click shorter than a frame still shows as a touch that began (then ends next frame).
    Input::BeginFrame();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    engine::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(probe->began.back(), Input::mouseFingerId);
    Frame();
    ASSERT_NE(TouchOf(Input::mouseFingerId), nullptr);
    EXPECT_EQ(TouchOf(Input::mouseFingerId)->phase, engine::TouchPhase::Ended);
}
