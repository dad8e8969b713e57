// A critical section: one owner at a time, re-entrant for its owner.
#pragma once

#include <cstddef>

namespace platform {

class CriticalSection {
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter();
    void Leave();

private:
    // The system's own lock object, kept in place (its size differs between systems).
    alignas(std::max_align_t) unsigned char storage_[64];
};

// Holds a critical section for the life of a scope.
class SectionGuard {
public:
    explicit SectionGuard(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~SectionGuard() { section_.Leave(); }
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;

private:
    CriticalSection& section_;
};

}  // namespace platform
