// A bounds-checked cursor over a block of bytes holding little-endian numbers: every read either
// lies wholly inside the block or fails without touching anything past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Little-endian numbers at a byte address (the caller has checked that the bytes exist).
inline uint16_t LoadU16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t LoadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline int32_t LoadI32(const uint8_t* bytes) {
    return static_cast<int32_t>(LoadU32(bytes));
}

inline float LoadF32(const uint8_t* bytes) {
    const uint32_t raw = LoadU32(bytes);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Size() const { return size_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return size_ - position_; }

    // Moves to an absolute offset; false (and no move) beyond the end.
    bool Seek(size_t offset) {
        if (offset > size_) return false;
        position_ = offset;
        return true;
    }

    // Copies count bytes and advances; false (and nothing copied) when fewer remain.
    bool Read(void* out, size_t count) {
        if (count > Remaining()) return false;
        if (count != 0) std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }

    // A view of the next count bytes, advancing past them; null when fewer remain.
    const uint8_t* Take(size_t count) {
        if (count > Remaining()) return nullptr;
        const uint8_t* start = data_ + position_;
        position_ += count;
        return start;
    }

    bool ReadU16(uint16_t& value) {
        const uint8_t* bytes = Take(2);
        if (bytes == nullptr) return false;
        value = LoadU16(bytes);
        return true;
    }

    bool ReadU32(uint32_t& value) {
        const uint8_t* bytes = Take(4);
        if (bytes == nullptr) return false;
        value = LoadU32(bytes);
        return true;
    }

    bool ReadI32(int32_t& value) {
        const uint8_t* bytes = Take(4);
        if (bytes == nullptr) return false;
        value = LoadI32(bytes);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
