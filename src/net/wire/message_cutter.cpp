// The stream cutter: whole messages out of a byte stream, with no allocation.
#include "net/wire/message_cutter.h"

#include <algorithm>
#include <cstring>

#include "net/wire/byte_io.h"

namespace wire {

std::span<char> MessageCutter::ReadSpace() {
    // The memmove invalidates any span Next handed out. After NeedMore, fewer than
    // LargestMessageSize bytes are held, so Capacity − end_ is then more than ReadSize.
    if (start_ > 0) {
        std::memmove(bytes_.data(), bytes_.data() + start_, static_cast<size_t>(end_ - start_));
        end_ -= start_;
        start_ = 0;
    }
    int free = std::min(ReadSize, Capacity - end_);
    return std::span<char>(bytes_.data() + end_, static_cast<size_t>(free));
}

void MessageCutter::Received(int count) {
    // A negative count adds nothing, and a count too large cannot move end_ past the buffer.
    end_ += std::clamp(count, 0, Capacity - end_);
}

MessageCutter::Cut MessageCutter::Next(std::span<const char>& message) {
    int held = end_ - start_;
    if (held < 4) return Cut::NeedMore;
    WireReader reader(std::span<const char>(bytes_.data() + start_, 4));
    int size = sizeOf_(reader.I32());
    // A size function's 0 for an unexpected type lands here. Nothing is consumed, so every later
    // call returns Unknown as well.
    if (size < 4 || size > LargestMessageSize) return Cut::Unknown;
    if (held < size) return Cut::NeedMore;
    message = std::span<const char>(bytes_.data() + start_, static_cast<size_t>(size));
    // The message is consumed only when whole. A partial one stays held for the next read.
    start_ += size;
    return Cut::Whole;
}

void MessageCutter::Clear() {
    start_ = 0;
    end_ = 0;
}

}  // namespace wire
