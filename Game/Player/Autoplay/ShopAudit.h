#pragma once
#include "Engine/Core/Ref.h"
#include <string>
#include <utility>
#include <vector>

class CustomerController;

// What must hold in the shop whatever the player does: no customer stays in it for ever, and the
// seven saved records agree with what stands in the world and with what is on disk.
class ShopAudit {
public:
    // Seconds of game time a customer may spend in the shop before it counts as stuck.
    static constexpr double kStuckSeconds = 300.0;

    // Called every frame or so: notes customers entering and leaving; the first stuck one is named.
    void WatchCustomers();
    const std::string& stuckCustomer() const { return stuck_; }
    int customersSeen() const { return seen_; }

    // Writes what is pending and compares every record with its file and with the live shop; empty
    // when all agree, else what differs.
    static std::string CheckRecords();

private:
    std::vector<std::pair<engine::Ref<CustomerController>, double>> inside_;
    std::string stuck_;
    int seen_ = 0;
};
