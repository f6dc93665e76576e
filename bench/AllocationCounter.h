#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by the calling thread since it started (the bench binary replaces the global
// operator new to count them).
std::uint64_t AllocationsOnThisThread();

} // namespace bench
