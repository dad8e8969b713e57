// The replaced global operator new and delete behind AllocationsOnThisThread.
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Counted per thread, so that a test peer's or a mixer's thread does not disturb the count.
thread_local long allocations = 0;
}  // namespace

// Kept out of line, so that the compiler does not pair the malloc inside it with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// The no-throw form too: it must allocate as the plain form does, for the deletes below free it.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace testing_support {

long AllocationsOnThisThread() {
    return allocations;
}

}  // namespace testing_support
