// Every byte sequence a client could send goes through the server's frame reader, cut into reads of
// varying sizes, and every frame it yields through the game logic: logins, requests of every code with any
// session field and any JSON, and the close at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/FrameReader.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/ServerLog.h"

namespace {

struct CountingOutbox final : standin::Outbox {
    std::size_t bytes = 0;
    void send(long long, const standin::ServerMessage& message) override { bytes += message.bytes().size(); }
    void closeAfterSending(long long) override {}
    void closeNow(long long) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static standin::ServerOptions options = [] {
        standin::ServerOptions o;
        o.paceMs = 0;
        o.recoverySeconds = 0;
        o.quiet = true;
        return o;
    }();
    // A fresh store now and then, so the players earlier inputs saved do not pile up (opening one for every
    // input would churn the sanitizer's memory faster than it frees it).
    static std::unique_ptr<standin::PlayerStore> kept;
    static unsigned uses = 0;
    if (!kept || ++uses % 4096 == 0) kept = std::make_unique<standin::PlayerStore>(":memory:");
    standin::PlayerStore& store = *kept;
    static standin::ServerLog log("", false);
    CountingOutbox outbox;
    standin::GameServer game(options, store, log, outbox);
    standin::FrameReader reader;
    const auto now = standin::GameServer::Clock::now();

    // The first byte sets the read size, so one input covers one way of cutting the stream.
    const std::size_t step = size > 0 ? 1 + data[0] % 64 : 1;
    const char* bytes = reinterpret_cast<const char*>(data);
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += step) {
        reader.append(bytes + at, std::min(step, size - at));
        standin::InboundFrame frame;
        standin::FrameReader::Status status;
        while ((status = reader.next(frame)) == standin::FrameReader::Status::Frame) {
            game.frameReceived(1, frame, now);
        }
        if (status == standin::FrameReader::Status::Broken) break;
        if (reader.buffered() > standin::FrameReader::kMaxFrame + 64) __builtin_trap();
    }
    game.connectionClosed(1, now);
    game.tick(now);
    return 0;
}
