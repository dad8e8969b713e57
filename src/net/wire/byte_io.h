// Packed little-endian fields written and read byte by byte, whatever the host's byte order and
// alignment: the building blocks of every wire layout.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>

namespace wire {

// Copies a text into a field of `width` bytes: the characters up to the first zero byte, at most
// width - 1 of them, then zero bytes to the end. Reads no more than width - 1 bytes of `text`, so
// it is safe on a field that holds no zero byte.
inline void CopyText(char* out, int width, const char* text) {
    int length = 0;
    while (length < width - 1 && text[length] != '\0') ++length;
    std::memcpy(out, text, static_cast<size_t>(length));
    std::memset(out + length, 0, static_cast<size_t>(width - length));
}

// Writes fields one after another into a block of fixed size.
class WireWriter {
public:
    explicit WireWriter(std::span<char> out) : out_(out) {}

    void U8(uint8_t value) { Put(value, 1); }
    void I32(int32_t value) { Put(static_cast<uint32_t>(value), 4); }
    void U32(uint32_t value) { Put(value, 4); }
    void F32(float value) { Put(std::bit_cast<uint32_t>(value), 4); }
    // A text field of `width` bytes: at most width - 1 characters of `text`, then zero bytes.
    void Text(const char* text, int width) {
        Reserve(width);
        CopyText(out_.data() + position_, width, text);
        position_ += width;
    }
    // Raw bytes kept as they are (fields the client keeps without reading).
    void Bytes(const char* bytes, int count) {
        Reserve(count);
        std::memcpy(out_.data() + position_, bytes, static_cast<size_t>(count));
        position_ += count;
    }
    int Position() const { return position_; }

private:
    void Reserve(int count) const {
        assert(count >= 0 && static_cast<size_t>(position_ + count) <= out_.size());
        (void)count;
    }
    void Put(uint32_t value, int count) {
        Reserve(count);
        for (int i = 0; i < count; ++i) {
            out_[static_cast<size_t>(position_ + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        position_ += count;
    }

    std::span<char> out_;
    int position_ = 0;
};

// Reads fields one after another from a block of fixed size.
class WireReader {
public:
    explicit WireReader(std::span<const char> in) : in_(in) {}

    uint8_t U8() { return static_cast<uint8_t>(Get(1)); }
    int8_t I8() { return static_cast<int8_t>(static_cast<uint8_t>(Get(1))); }
    int32_t I32() { return static_cast<int32_t>(Get(4)); }
    uint32_t U32() { return Get(4); }
    float F32() { return std::bit_cast<float>(Get(4)); }
    // A text field of `width` bytes into `out` (width bytes): the characters up to the first zero
    // byte, at most width - 1 of them, always terminated. Nothing past the field is read.
    void Text(char* out, int width) {
        Reserve(width);
        CopyText(out, width, in_.data() + position_);
        position_ += width;
    }
    void Bytes(char* out, int count) {
        Reserve(count);
        std::memcpy(out, in_.data() + position_, static_cast<size_t>(count));
        position_ += count;
    }
    void Skip(int count) {
        Reserve(count);
        position_ += count;
    }
    int Position() const { return position_; }

private:
    void Reserve(int count) const {
        assert(count >= 0 && static_cast<size_t>(position_ + count) <= in_.size());
        (void)count;
    }
    uint32_t Get(int count) {
        Reserve(count);
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |=
                static_cast<uint32_t>(static_cast<uint8_t>(in_[static_cast<size_t>(position_ + i)]))
                << (8 * i);
        }
        position_ += count;
        return value;
    }

    std::span<const char> in_;
    int position_ = 0;
};

}  // namespace wire
