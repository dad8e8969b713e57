// The spot list: prepending spots and freeing them with the list.
#include "world/spot_list.h"

SpotList::~SpotList() {
    while (head != nullptr) {
        Spot* next = head->next;
        delete head;
        head = next;
    }
}

bool SpotList::Add(int32_t x, int32_t y, bool team0, bool team1) {
    head = new Spot{head, team0, team1, x, y};
    ++count;
    return true;
}
