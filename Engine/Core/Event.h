#pragma once
#include "Engine/Core/Connection.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast event. Subscribe() hands back a Connection that removes the handler when it is destroyed.
// Handlers run in subscription order. During a raise: a handler added then first runs on the next
// raise; a handler removed then (its connection, Clear() or the event's destruction) does not run later
// in that raise if it has not run yet. A handler may destroy the event that is raising it.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    ~Event() { slots_->Clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Handler h) {
        if (!h) return {};
        return Connection(slots_, slots_->Add(std::move(h)));
    }
    bool HasSubscribers() const { return slots_->live() > 0; }
    size_t count() const { return slots_->live(); }
    // Removes every handler; their connections read as disconnected.
    void Clear() { slots_->Clear(); }
    void Invoke(Args... args) const {
        const std::shared_ptr<Slots> keep = slots_; // outlives the event if a handler destroys it
        keep->Raise(args...);
    }

private:
    struct Slot {
        uint64_t id;
        Handler fn;
        bool live = true;
    };

    class Slots final : public detail::EventSlots {
    public:
        uint64_t Add(Handler h) {
            slots_.push_back(std::make_shared<Slot>(Slot{next_, std::move(h)}));
            ++live_;
            return next_++;
        }
        void Remove(uint64_t id) override {
            auto it = Find(slots_, id);
            if (it == slots_.end() || !(*it)->live) return;
            (*it)->live = false;
            --live_;
            if (raising_ > 0) return;
            const std::shared_ptr<Slot> gone = std::move(*it); // its handler ends after the list is whole
            slots_.erase(it);
        }
        bool Contains(uint64_t id) const override {
            auto it = Find(slots_, id);
            return it != slots_.end() && (*it)->live;
        }
        void Clear() {
            for (auto& s : slots_)
                s->live = false;
            live_ = 0;
            if (raising_ > 0) return;
            const auto gone = std::move(slots_);
            slots_.clear();
        }
        size_t live() const { return live_; }

        void Raise(Args... args) {
            struct Depth {
                Slots& s;
                explicit Depth(Slots& x) : s(x) { ++s.raising_; }
                ~Depth() {
                    if (--s.raising_ > 0) return;
                    std::vector<std::shared_ptr<Slot>> kept, gone; // removed handlers end after the swap
                    for (auto& k : s.slots_)
                        (k->live ? kept : gone).push_back(std::move(k));
                    s.slots_ = std::move(kept);
                }
            } depth(*this);
            const size_t n = slots_.size();
            for (size_t i = 0; i < n; ++i) {
                const std::shared_ptr<Slot> slot = slots_[i]; // keeps the running handler alive
                if (slot->live) slot->fn(args...);
            }
        }

    private:
        // Ids grow with each Add, so the list stays sorted by id.
        template <class V> static auto Find(V& v, uint64_t id) {
            auto it = std::lower_bound(v.begin(), v.end(), id,
                                       [](const std::shared_ptr<Slot>& s, uint64_t x) { return s->id < x; });
            return it != v.end() && (*it)->id == id ? it : v.end();
        }

        std::vector<std::shared_ptr<Slot>> slots_;
        uint64_t next_ = 1;
        size_t live_ = 0;
        int raising_ = 0;
    };

    std::shared_ptr<Slots> slots_;
};

} // namespace engine
