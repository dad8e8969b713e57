// Feeds one fuzz input to the client's receiver as a server's stream would arrive: the input's
// first byte sets the length of the reads, every whole message cut from a read goes to `handle`,
// and `afterRead` runs once after each read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/message_receiver.h"

template <class Handle, class AfterRead>
void DeliverInReads(const uint8_t* data, size_t size, size_t lengthStep, Handle handle,
                    AfterRead afterRead) {
    if (size == 0) return;
    size_t readLength = 1 + (static_cast<size_t>(data[0]) * lengthStep) % ReceiveBufferSize;
    std::span<const char> stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!stream.empty()) {
        int taken = TheMessageReceiver.Deliver(stream.first(std::min(readLength, stream.size())));
        if (taken <= 0) __builtin_trap();  // there is always room once the held messages are out
        stream = stream.subspan(static_cast<size_t>(taken));
        while (int32_t type = TheMessageReceiver.TakeNext()) handle(type);
        afterRead();
    }
}
