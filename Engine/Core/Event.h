#pragma once
#include <functional>
#include <map>
#include <memory>

namespace engine {

// Multicast event. Handlers added or removed while it is raised take effect for the next raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler h) {
        const Token t = next_++;
        handlers_[t] = std::move(h);
        return t;
    }
    void Unsubscribe(Token t) { handlers_.erase(t); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    bool IsSubscribed(Token t) const { return handlers_.count(t) > 0; }
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [t, h] : copy)
            if (handlers_.count(t)) h(args...);
    }

private:
    std::map<Token, Handler> handlers_;
    Token next_ = 1;
};

} // namespace engine
