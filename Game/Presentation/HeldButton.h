#pragma once
#include "Engine/Core/Connections.h"
#include "Engine/UI/Button.h"

// A press-and-hold button of a panel, wired to whatever the panel serves at the time: pressing calls
// `down` on it, releasing calls `up`; nothing happens while the panel serves nothing.
struct HeldButton {
    template <class Target, class Current>
    static void Wire(engine::Button* button, engine::Connections& into, Current current,
                     void (Target::*down)(), void (Target::*up)()) {
        if (!button) return;
        into += button->onPointerDown.Subscribe([current, down] {
            if (Target* t = current()) (t->*down)();
        });
        into += button->onPointerUp.Subscribe([current, up] {
            if (Target* t = current()) (t->*up)();
        });
    }
};
