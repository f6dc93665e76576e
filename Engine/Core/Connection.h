#pragma once
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// The side of an event that its connections talk to.
class EventSlots {
public:
    virtual ~EventSlots() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;
};
} // namespace detail

// One handler's subscription to an event. Destroying the connection (or Disconnect()) removes the
// handler; keep it in the subscriber's members so the subscription ends with the subscriber. The event
// may go first: the connection then reads as disconnected.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventSlots> event, uint64_t id) : event_(std::move(event)), id_(id) {}
    Connection(Connection&& o) noexcept;
    // Disconnects the handler held so far, then takes over o's.
    Connection& operator=(Connection&& o) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect();
    bool connected() const;

private:
    std::weak_ptr<detail::EventSlots> event_;
    uint64_t id_ = 0;
};

} // namespace engine
