// The critical section as a Win32 CRITICAL_SECTION.
#include "platform/lock.h"
#include "platform/win32/win32_api.h"

namespace platform {

namespace {
// Views the class's raw byte storage as the CRITICAL_SECTION constructed in it.
CRITICAL_SECTION* SectionIn(unsigned char* storage) {
    return reinterpret_cast<CRITICAL_SECTION*>(storage);
}
}  // namespace

CriticalSection::CriticalSection() {
    static_assert(sizeof(CRITICAL_SECTION) <= sizeof storage_);
    InitializeCriticalSection(SectionIn(storage_));
}

CriticalSection::~CriticalSection() {
    DeleteCriticalSection(SectionIn(storage_));
}

// The thread that holds the section may enter it again; each Enter needs its own Leave.
void CriticalSection::Enter() {
    EnterCriticalSection(SectionIn(storage_));
}

void CriticalSection::Leave() {
    LeaveCriticalSection(SectionIn(storage_));
}

}  // namespace platform
