#include "engine/core/log.h"
#include "network/transport.h"

namespace {

struct Receiver final : Zentho::Network::Transport {
    Receiver() : Transport(nullptr, nullptr) {}
    using Transport::Receive, Transport::ResetReceiving;
};

}  // namespace

/// The first byte says how many bytes arrive at a time; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Receiver receiver;
    Engine::Log::SetSink(nullptr);
    if (size == 0) return 0;
    receiver.ResetReceiving();
    try {
        for (Engine::ByteView rest(data + 1, size - 1); !rest.empty();) {
            const size_t count = std::min<size_t>(data[0] + 1, rest.size());
            if (!receiver.Receive(rest.first(count))) receiver.ClearAllMessage();
            rest = rest.subspan(count);
        }
    } catch (const Engine::Exception&) {
        // A refusal is the right answer to most input.
    }
    return 0;
}
