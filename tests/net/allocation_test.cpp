// The receive path allocates nothing per message: cutting a recorded stream and handing every
// message to the lobby's handler makes no call to the allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "net_fixture.h"
#include "support/recorded_stream.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

TEST_F(NetTest, CuttingAndHandlingAStreamAllocatesNothing) {
    const std::vector<char> stream =
        testing_support::Concatenate(testing_support::EveryServerMessage());
    int handled = 0;
    counting = true;
    for (int round = 0; round < 3; ++round) {
        std::span<const char> rest(stream);
        while (!rest.empty()) {
            int taken = TheMessageReceiver.Deliver(rest.first(std::min<size_t>(rest.size(), 700)));
            rest = rest.subspan(static_cast<size_t>(taken));
            while (int32_t type = TheMessageReceiver.TakeNext()) {
                HandleLobbyMessage(type);
                ++handled;
            }
        }
    }
    counting = false;
    EXPECT_EQ(handled, 42);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
