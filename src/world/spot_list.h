// The map's spots ('S' objects): positions that team 0, team 1 or both may use.
#pragma once

#include <cstdint>

struct Spot {
    Spot* next = nullptr;
    bool team0 = false;
    bool team1 = false;
    int32_t x = 0;
    int32_t y = 0;
};

// A singly linked list of spots, newest first. It owns its spots and frees them all with itself.
class SpotList {
public:
    SpotList() = default;
    ~SpotList();
    SpotList(const SpotList&) = delete;
    SpotList& operator=(const SpotList&) = delete;

    // Puts a new spot at the front; always true.
    bool Add(int32_t x, int32_t y, bool team0, bool team1);

    Spot* head = nullptr;
    int32_t count = 0;
};
