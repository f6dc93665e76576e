/*
 * Ends a subscription through a weak pointer to the event's slots and an id; id 0 matches no
 * handler, as Event numbers them from 1.
 */
#include "Engine/Core/Connection.h"
#include <utility>

namespace engine {

Connection::Connection(Connection&& o) noexcept : event_(std::move(o.event_)), id_(std::exchange(o.id_, 0)) {}

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        // Otherwise the handler held so far would stay subscribed.
        Disconnect();
        event_ = std::move(o.event_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void Connection::Disconnect() {
    if (auto e = event_.lock()) e->Remove(id_);
    event_.reset();
    id_ = 0;
}

bool Connection::connected() const {
    auto e = event_.lock();
    return e && e->Contains(id_);
}

} // namespace engine
