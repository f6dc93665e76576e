/*
 * Pairs a looked-up value with its source; default-constructed, it is the empty result of a failed
 * look-up.
 */
#pragma once
#include "Monetization/Runtime/Scripts/Remote/FetchSource.h"

template <class T> struct RemoteValue {
    T Value{};
    FetchSource Source = FetchSource::StaticValue;
};
