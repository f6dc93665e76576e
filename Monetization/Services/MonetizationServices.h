#pragma once
#include <functional>

// The one door from the game to the ads, analytics and consent layer.
class MonetizationServices {
public:
    struct SDK {
        // Runs `cb` at once when the privacy policy was accepted before (returns 0), otherwise when the
        // player accepts it. The token removes a stored callback.
        static int AddOnPolicyAccepted(std::function<void()> cb);
        static void RemoveOnPolicyAccepted(int token);
    };
};
