#pragma once

// A look controller that takes the stored look sensitivity.
class ILookSettings {
public:
    virtual ~ILookSettings() = default;
    virtual void UpdateSensitivity(float value) = 0;
};
