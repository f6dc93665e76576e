#pragma once

// Something the monetization host ticks once per frame on the main thread.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};
