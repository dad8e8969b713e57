// The critical section as a recursive mutex of the C++ runtime.
#include "platform/lock.h"

#include <mutex>
#include <new>

namespace platform {

namespace {
std::recursive_mutex& MutexIn(unsigned char* storage) {
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}
}  // namespace

CriticalSection::CriticalSection() {
    static_assert(sizeof(std::recursive_mutex) <= sizeof storage_);
    new (storage_) std::recursive_mutex;
}

CriticalSection::~CriticalSection() {
    MutexIn(storage_).~recursive_mutex();
}

void CriticalSection::Enter() {
    MutexIn(storage_).lock();
}

void CriticalSection::Leave() {
    MutexIn(storage_).unlock();
}

}  // namespace platform
