/*
 * Feeds Input with simulated keys, stick values, mouse deltas and SDL events, then checks what
 * axes, buttons and touches report back. Input's state is static and carries over from one step to
 * the next, so the order of calls matters and the axis cases start from Reset. The last test works
 * one level up: it presses, moves and lifts a pointer over an EventTrigger and compares the
 * recorded order of callbacks.
 */
#include "Engine/Core/Connections.h"
#include "Engine/UI/EventTrigger.h"
#include "UIFixture.h"
#include <SDL.h>

using engine::Input;

namespace {
class InputAxes : public UIFixture {};
} // namespace

TEST_F(InputAxes, KeysAndStickCombineIntoClampedAxes) {
    struct Case {
        std::vector<int> keys;
        float stickX;
        float horizontal;
    } cases[] = {
        {{SDL_SCANCODE_D}, 0.f, 1.f},
        {{SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, 0.f, -1.f}, // two keys the same way still give 1
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0.f, 0.f},
        {{}, 0.4f, 0.4f},
        {{SDL_SCANCODE_RIGHT}, 0.6f, 1.f}, // stick and key together stay within 1
    };
    for (const auto& c : cases) {
        // No case releases its keys, so without this the D of the first case would still cancel
        // the A of the second.
        Input::Reset();
        for (int k : c.keys)
            Input::InjectKey(k, true);
        Input::SetVirtualAxis("Horizontal", c.stickX);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    }
    Input::Reset();
    Input::InjectKey(SDL_SCANCODE_W, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    Input::InjectKey(SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputAxes, LookAxesCarryThisFramesDragOnly) {
    Input::AddAxisDelta("Mouse X", 2.f);
    Input::AddAxisDelta("Mouse X", 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);

    // Desktop look: mouse movement while the right button is held.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    Input::HandleEvent(down);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // A drag of 20 reads as 2, a tenth per unit of motion; yrel 10 reads as -1 because the sign is
    // flipped.
    motion.motion.xrel = 20;
    motion.motion.yrel = 10; // SDL's y runs down: looking down
    Input::HandleEvent(motion);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.f);
    EXPECT_EQ(Input::FindTouch(Input::mouseFingerId), nullptr); // only the left button is a touch
}

TEST_F(InputAxes, EventTriggerSeesAHoldAndADragInOrder) {
    BuildCanvas(
        {{{"name", "Hold"},
          {"components", {RectAt({0, 0}, {300, 300}), {{"type", "Image"}}, {{"type", "EventTrigger"}}}}}});
    auto* trigger = Get<engine::EventTrigger>("Canvas/Hold");
    std::vector<std::string> log;
    auto rec = [&](const char* what) {
        return [&log, what](const engine::PointerEventData&) { log.push_back(what); };
    };
    // Declared after log, so it is destroyed before the list that the callbacks write to by
    // reference.
    engine::Connections listening;
    listening += trigger->onPointerEnter.Subscribe(rec("enter"));
    listening += trigger->onPointerDown.Subscribe(rec("down"));
    listening += trigger->onBeginDrag.Subscribe(rec("begin"));
    listening += trigger->onDrag.Subscribe(rec("drag"));
    listening += trigger->onPointerUp.Subscribe(rec("up"));
    listening += trigger->onPointerClick.Subscribe(rec("click"));
    listening += trigger->onEndDrag.Subscribe(rec("end"));
    listening += trigger->onPointerExit.Subscribe(rec("exit"));

    Down(1, {640, 360});
    Frames(3);           // held still: no drag
    Move(1, {645, 360}); // under the drag threshold
    // 30 away from the press, which passes the threshold: this move gives "begin" and the first
    // "drag", the next one the second "drag".
    Move(1, {670, 360});
    Move(1, {680, 360});
    Up(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "end",
                                             "exit"}));
}
