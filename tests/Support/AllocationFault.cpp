/*
 * Replaces the global new and delete operators so that a test can make one chosen allocation fail.
 * The plain and nothrow forms of new go through Allocate, which compares each request with a
 * per-thread size that the guard's constructor sets and its destructor clears. Memory comes from
 * malloc, so the deletes hand it to free.
 */
#include "AllocationFault.h"
#include <cstdlib>
#include <new>

namespace {
// Zero means disarmed, so a zero-byte request cannot be made to fail.
thread_local std::size_t failSize = 0;
thread_local bool failed = false;

void* Allocate(std::size_t size) {
    if (failSize != 0 && size == failSize) {
        // Disarm before throwing, so a retry of the same size goes through.
        failSize = 0;
        failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
} // namespace

FailAllocationOfSize::FailAllocationOfSize(std::size_t bytes) {
    failSize = bytes;
    failed = false;
}
FailAllocationOfSize::~FailAllocationOfSize() {
    failSize = 0;
}
bool FailAllocationOfSize::happened() const {
    return failed;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer uses them), so every block is freed by the allocator
// that gave it out.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
