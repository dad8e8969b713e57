// Turning a message layout into its exact bytes and back. A layout is a struct with its `Type`, its
// `Size` in bytes, and WriteFields / ReadFields for everything after the type code.
#pragma once

#include <array>
#include <cassert>
#include <span>

#include "net/wire/byte_io.h"
#include "net/wire/message_types.h"

namespace wire {

// The message's bytes, type code first, exactly M::Size of them.
template <class M>
std::array<char, M::Size> Encode(const M& message) {
    std::array<char, M::Size> out{};
    WireWriter writer(out);
    writer.I32(M::Type);
    message.WriteFields(writer);
    assert(writer.Position() == M::Size);
    return out;
}

// Reads a message from the start of `bytes`; false (and `out` untouched) when fewer than M::Size
// bytes are given. The type code is not checked: the caller dispatched on it.
template <class M>
bool Decode(std::span<const char> bytes, M& out) {
    if (bytes.size() < static_cast<size_t>(M::Size)) return false;
    WireReader reader(bytes.first(M::Size));
    reader.Skip(4);
    out.ReadFields(reader);
    assert(reader.Position() == M::Size);
    return true;
}

// A message that is its type code alone.
template <MessageType Code>
struct TypeOnlyMessage {
    static constexpr MessageType Type = Code;
    static constexpr int Size = 4;
    void WriteFields(WireWriter&) const {}
    void ReadFields(WireReader&) {}
};

}  // namespace wire
