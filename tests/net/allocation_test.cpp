// The receive path allocates nothing per message: cutting a recorded stream and handing every
// message to the lobby's handler makes no call to the allocator.
#include <gtest/gtest.h>

#include "net_fixture.h"
#include "support/allocation_counter.h"
#include "support/recorded_stream.h"

namespace {

TEST_F(NetTest, CuttingAndHandlingAStreamAllocatesNothing) {
    const std::vector<char> stream =
        testing_support::Concatenate(testing_support::EveryServerMessage());
    int handled = 0;
    const long before = testing_support::AllocationsOnThisThread();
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
    const long allocations = testing_support::AllocationsOnThisThread() - before;
    EXPECT_EQ(handled, 42);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
