#pragma once
#include <cstdint>

// Heap allocations made through operator new in this process so far (counted by the bench binary).
namespace allocation_counter {
uint64_t Count();
}
