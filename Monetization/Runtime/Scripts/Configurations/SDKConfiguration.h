/*
 * Holds the automatic start switch, on unless the settings say otherwise.
 */
#pragma once

struct SDKConfiguration {
    bool AutoInitialize = true;
    static SDKConfiguration Load();
};
