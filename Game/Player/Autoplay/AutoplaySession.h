#pragma once
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include <string>

class AutoPlayer;

// A run handed to the scripted player: it joins every gameplay scene that loads, prints one line per
// day, and at the end of the run gives the exit code (non-zero with the reason on stderr when a
// property broke).
class AutoplaySession {
public:
    AutoplaySession();
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    AutoPlayer* player() const;
    // The end-of-run checks, the closing line; 0 when every property held.
    int Finish();

private:
    void Join();
    engine::Connection loaded_;
    engine::Ref<AutoPlayer> player_;
    std::string failure_;
};
