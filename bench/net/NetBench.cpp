// Decode and dispatch against cJSON parsing the same payload alone (the dispatch runs the whole client
// path, reassembly included; the reassembly of the same message alone is beside it), and the cost of
// reassembling a large message that arrives in 4 KiB reads, and a burst of small ones in one read.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <string>

#include "net/Client.h"
#include "net/MessageAssembler.h"

namespace {

// The first four characters are the message header and the JSON starts at the fifth, which is why
// parseOnly skips four. In 2800 the leading 2 marks a notification and the 8 its type.
const std::string MoveUpdate =
    R"(2800{"sender":"p1","nextturn":"p2","movedata":"1,6,0,0,1,1,0,0","id":"room-1","emptyturn":[0,0],)"
    R"("nextturnindex":1})";

// The type is one character counted from '0', so the colon, which follows '9' in ASCII, stands for
// type 10; the leading 1 marks a reply.
const std::string LiveRoomReply =
    R"(1:00{"roomid":"room-1","turntime":30,"minuser":2,"isactive":true,"maxuser":2,"privatecode":0,)"
    R"("players":[{"playerid":"p1","playername":"Ann","playerimageurl":"http://img/1.png","playercountry":"IN",)"
    R"("playersessionid":11,"playerfacebookid":"f1","playerscore":100,"playergamewin":2,"playergameplayed":5,)"
    R"("playerboxtype":1},{"playerid":"p2","playername":"Bob","playerimageurl":"http://img/2.png",)"
    R"("playercountry":"US","playersessionid":12,"playerfacebookid":"f2","playerscore":200,"playergamewin":3,)"
    R"("playergameplayed":6,"playerboxtype":2}]})";

// Both callbacks touch the decoded data through DoNotOptimize, so the compiler cannot drop the
// decoding whose cost is being measured.
struct Receiver final : Pawnloom::NotificationListener, Pawnloom::RoomRequestListener {
    void onMoveCompleted(Pawnloom::move_struct move) override {
        benchmark::DoNotOptimize(move.moveData.data());
    }
    void onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) override {
        benchmark::DoNotOptimize(room.players.data());
    }
};

// The baseline for decodeAndDispatch. Freeing the tree is inside the timed loop, so the figure
// covers allocation and release as well as parsing.
void parseOnly(benchmark::State& state, const std::string& message) {
    for (auto _ : state) {
        cJSON* root = cJSON_ParseWithLength(message.data() + 4, message.size() - 4);
        benchmark::DoNotOptimize(root);
        cJSON_Delete(root);
    }
}

// The client and its listeners are set up once, outside the timed loop. Each iteration feeds one
// whole message, so no partial input is carried into the next.
void decodeAndDispatch(benchmark::State& state, const std::string& message) {
    Pawnloom::Client client;
    Receiver receiver;
    client.setNotificationListener(&receiver);
    client.setRoomRequestListener(&receiver);
    for (auto _ : state) client.receiveBytes(message.data(), message.size());
}

// The reassembly share of decodeAndDispatch: the same message cut out of the stream, nothing more.
void assembleOnly(benchmark::State& state, const std::string& message) {
    // One assembler serves all iterations, so its construction is not timed; draining it after
    // each append keeps messages from piling up.
    Pawnloom::MessageAssembler assembler;
    std::string out;
    for (auto _ : state) {
        assembler.append(message.data(), message.size());
        while (assembler.next(out)) benchmark::DoNotOptimize(out.data());
    }
}

void BM_CjsonParse_MoveUpdate(benchmark::State& state) {
    parseOnly(state, MoveUpdate);
}
void BM_Dispatch_MoveUpdate(benchmark::State& state) {
    decodeAndDispatch(state, MoveUpdate);
}
void BM_CjsonParse_LiveRoomReply(benchmark::State& state) {
    parseOnly(state, LiveRoomReply);
}
void BM_Dispatch_LiveRoomReply(benchmark::State& state) {
    decodeAndDispatch(state, LiveRoomReply);
}

void BM_AssembleOnly_MoveUpdate(benchmark::State& state) {
    assembleOnly(state, MoveUpdate);
}
void BM_AssembleOnly_LiveRoomReply(benchmark::State& state) {
    assembleOnly(state, LiveRoomReply);
}

// Builds one message of exactly the requested size: the head takes 13 bytes and the closing quote
// and brace 2, so 32768 bytes need 32753 fill characters. A size below 15 would wrap the unsigned
// subtraction.
void BM_Reassembly_4KiBReads(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string head = "2900{\"chat\":\"";
    const std::string message = head + std::string(size - head.size() - 2, 'x') + "\"}";
    constexpr std::size_t ReadSize = 4096;
    std::string out;
    for (auto _ : state) {
        // A new assembler for each iteration makes the growth of its buffer from empty part of the
        // measured cost.
        Pawnloom::MessageAssembler assembler;
        for (std::size_t at = 0; at < message.size(); at += ReadSize) {
            // The assembler is asked for a message after every read, as a live connection would
            // do. At 32 KiB that is eight reads, and rescanning from the start each time would
            // show as worse than linear growth.
            assembler.append(message.data() + at, std::min(ReadSize, message.size() - at));
            while (assembler.next(out)) benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
    state.SetComplexityN(state.range(0));
}

// Many small messages arriving in one read, as after a stall: the cost per byte must not grow with the burst.
void BM_Reassembly_Burst(benchmark::State& state) {
    // The burst is built before timing starts, so only its one append and the cutting into
    // messages are measured.
    std::string burst;
    for (std::int64_t i = 0; i < state.range(0); ++i) burst += MoveUpdate;
    std::string out;
    for (auto _ : state) {
        Pawnloom::MessageAssembler assembler;
        assembler.append(burst.data(), burst.size());
        while (assembler.next(out)) benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * burst.size()));
    // N is the number of messages here, not bytes; every message has the same length, so the two
    // grow together.
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CjsonParse_MoveUpdate);
BENCHMARK(BM_Dispatch_MoveUpdate);
BENCHMARK(BM_CjsonParse_LiveRoomReply);
BENCHMARK(BM_Dispatch_LiveRoomReply);
BENCHMARK(BM_AssembleOnly_MoveUpdate);
BENCHMARK(BM_AssembleOnly_LiveRoomReply);
// Doubling from 32 to 256 KiB gives four sizes to fit against a straight line.
BENCHMARK(BM_Reassembly_4KiBReads)->RangeMultiplier(2)->Range(32 << 10, 256 << 10)->Complexity(benchmark::oN);
// Steps of four give bursts of 64, 256, 1024 and 4096 messages.
BENCHMARK(BM_Reassembly_Burst)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
