#pragma once

// A hidden object the player can find and use through its own button.
class IEasterEgg {
public:
    virtual ~IEasterEgg() = default;
    virtual void Interact() = 0;
};
