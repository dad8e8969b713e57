// Counts the calls to operator new made on the calling thread, for the tests and benchmarks that
// check a per-frame or per-message path allocates nothing. Only a program that links
// vr_allocation_counter has its operator new replaced.
#pragma once

namespace testing_support {

// The allocations the calling thread has made so far.
long AllocationsOnThisThread();

}  // namespace testing_support
