/*
 * Keeps fetch-complete callbacks in a token-keyed map behind a mutex and runs them in order of
 * registration.
 */
#include "Monetization/Runtime/Scripts/Remote/BaseRemoteConfigService.h"

int BaseRemoteConfigService::AddOnFetchComplete(Callback cb) {
    // Token 0 means nothing was stored; real tokens start at 1.
    if (!cb) return 0;
    std::lock_guard guard(handlersLock_);
    const int token = nextToken_++;
    handlers_[token] = std::move(cb);
    return token;
}

void BaseRemoteConfigService::RemoveOnFetchComplete(int token) {
    std::lock_guard guard(handlersLock_);
    handlers_.erase(token);
}

void BaseRemoteConfigService::InvokeOnFetchComplete() {
    // Callbacks run from a copy, outside the lock, so they may add or remove handlers without
    // deadlocking. One removed during the round still runs in it.
    std::map<int, Callback> copy;
    {
        std::lock_guard guard(handlersLock_);
        copy = handlers_;
    }
    for (auto& [token, cb] : copy)
        cb();
}
