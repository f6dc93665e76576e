#pragma once

// Render resolution as a factor of the display's own size.
class PerformanceSettings {
public:
    static void SetResolution(float factor);
};
