// The message receiver: the stream cut into whole messages, handed on one at a time.
#include "net/message_receiver.h"

#include <algorithm>
#include <cstring>

#include "net/wire/byte_io.h"

MessageReceiver TheMessageReceiver;

int32_t MessageReceiver::Poll() {
    pending = false;
    buffer[0] = 0;
    if (session_ != TheConnection.session) {
        // A new connection: what the old one left half-sent is not the start of this stream.
        stream_.Clear();
        session_ = TheConnection.session;
    }
    // Each read that brings data either completes a message or adds to one that is at most
    // LargestMessageSize bytes, so this ends after a few reads.
    for (;;) {
        if (int32_t type = TakeNext(); type != 0) return type;
        int received = 0;
        if (TheConnection.Receive(stream_.ReadSpace(), received) != ReceiveData) return 0;
        stream_.Received(received);
    }
}

int32_t MessageReceiver::TakeNext() {
    std::span<const char> message;
    switch (stream_.Next(message)) {
        case wire::MessageCutter::Cut::Whole: {
            std::memcpy(buffer.data(), message.data(), message.size());
            length = static_cast<int>(message.size());
            pending = true;
            return wire::WireReader(message).I32();
        }
        case wire::MessageCutter::Cut::Unknown:
            stream_.Clear();
            TheConnection.Close();
            return 0;
        case wire::MessageCutter::Cut::NeedMore:
            break;
    }
    return 0;
}

int MessageReceiver::Deliver(std::span<const char> bytes) {
    std::span<char> space = stream_.ReadSpace();
    size_t count = std::min(space.size(), bytes.size());
    std::memcpy(space.data(), bytes.data(), count);
    stream_.Received(static_cast<int>(count));
    return static_cast<int>(count);
}
