#pragma once
#include <cstddef>

// While alive, the calling thread's next heap allocation of exactly `bytes` throws std::bad_alloc (once).
// The tests binary replaces the global allocation functions for this.
class FailAllocationOfSize {
public:
    explicit FailAllocationOfSize(std::size_t bytes);
    ~FailAllocationOfSize();
    FailAllocationOfSize(const FailAllocationOfSize&) = delete;
    FailAllocationOfSize& operator=(const FailAllocationOfSize&) = delete;
    // The allocation was refused.
    bool happened() const;
};
