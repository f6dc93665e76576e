#pragma once
#include "Engine/Core/Connection.h"
#include <vector>

namespace engine {

// The connections of one subscriber; they all end with it (or with DisconnectAll()).
class Connections {
public:
    void Add(Connection c) {
        std::erase_if(list_, [](const Connection& k) { return !k.connected(); });
        list_.push_back(std::move(c));
    }
    Connections& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void DisconnectAll() { list_.clear(); }
    bool empty() const { return list_.empty(); }

private:
    std::vector<Connection> list_;
};

} // namespace engine
