// Cutting and dispatching a recorded stream of game messages, against a plain memcpy of the same
// bytes in the same reads: the receive path's cost per byte, as a ratio. Both are timed in
// processor time, interleaved, so a busy machine skews neither.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "net/message_receiver.h"
#include "net/wire/game_layouts.h"
#include "support/recorded_stream.h"

namespace {

// Decodes the message held by the receiver, as the game's handler reads it.
template <class M>
void DecodeHeld() {
    M message;
    wire::Decode(std::span<const char>(TheMessageReceiver.buffer.data(),
                                       static_cast<size_t>(TheMessageReceiver.length)),
                 message);
    benchmark::DoNotOptimize(message);
    TheMessageReceiver.pending = false;
}

void Dispatch(int32_t type) {
    switch (type) {
        case wire::MsgPlayerStates:
            DecodeHeld<wire::PlayerStatesMessage>();
            break;
        case wire::MsgScores:
            DecodeHeld<wire::ScoresMessage>();
            break;
        case wire::MsgMissileSpawn:
            DecodeHeld<wire::MissileSpawnMessage>();
            break;
        case wire::MsgAgentRemove:
            DecodeHeld<wire::AgentRemoveMessage>();
            break;
        case wire::MsgItemSpawn:
            DecodeHeld<wire::ItemSpawnMessage>();
            break;
        case wire::MsgItemRemove:
            DecodeHeld<wire::ItemRemoveMessage>();
            break;
        default:
            break;
    }
}

// The stream in reads of one receive buffer each, cut and dispatched.
int CutAndDispatch(const std::vector<char>& stream) {
    TheMessageReceiver = MessageReceiver();
    int messages = 0;
    std::span<const char> rest(stream);
    while (!rest.empty()) {
        int taken = TheMessageReceiver.Deliver(rest.first(std::min<size_t>(rest.size(), 1024)));
        rest = rest.subspan(static_cast<size_t>(taken));
        while (int32_t type = TheMessageReceiver.TakeNext()) {
            Dispatch(type);
            ++messages;
        }
    }
    return messages;
}

// The baseline: the same bytes copied in the same reads into one buffer.
void CopyOnly(const std::vector<char>& stream, std::vector<char>& target) {
    for (size_t at = 0; at < stream.size(); at += 1024) {
        size_t count = std::min<size_t>(1024, stream.size() - at);
        std::memcpy(target.data(), stream.data() + at, count);
        benchmark::ClobberMemory();
    }
}

void BM_CutAndDispatchGameStream(benchmark::State& state) {
    const std::vector<char> stream =
        testing_support::Concatenate(testing_support::GameTraffic(400));
    std::vector<char> target(1024);
    double subject = 0.0;
    double baseline = 0.0;
    int messages = 0;
    for (auto _ : state) {
        std::clock_t start = std::clock();
        CopyOnly(stream, target);
        std::clock_t copied = std::clock();
        messages = CutAndDispatch(stream);
        std::clock_t done = std::clock();
        baseline += static_cast<double>(copied - start) / CLOCKS_PER_SEC;
        subject += static_cast<double>(done - copied) / CLOCKS_PER_SEC;
        state.SetIterationTime(static_cast<double>(done - copied) / CLOCKS_PER_SEC);
    }
    state.counters["ratio_to_memcpy"] = subject / baseline;
    state.counters["messages"] = messages;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CutAndDispatchGameStream)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
