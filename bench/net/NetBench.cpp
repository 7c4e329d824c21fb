// The client's side of the wire on messages the stand-in server really sends (copied from its --log, with
// the session ids the log leaves out put back where the server writes them): a move update, a live-room
// reply and a login reply.
//
// Reassembly: cutting those messages out of the byte stream, one message a read and in bursts of many in
// one read, beside a floor that does the same job as plainly as it can be done (a byte-by-byte brace
// scan that copies each message out). Decode: the whole client path (reassembly, decode, dispatch) beside
// cJSON's parse of the same payload alone and beside the reassembly alone. Each comparison runs its sides
// in turns in one loop (bench/support/Interleaved.h).
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <string>

#include "bench/support/Interleaved.h"
#include "net/Client.h"
#include "net/MessageAssembler.h"

namespace {

const std::string MoveUpdate =
    R"(2800{"sender":"pl519f5a7c1979","nextturn":"pl3f4a463f7e90","movedata":"0|6|0|0|1|6|1|0","id":"1",)"
    R"("emptyturn":[0,0],"nextturnindex":1})";

const std::string LiveRoomReply =
    R"(1:00{"roomid":"1","turntime":30,"minuser":2,"isactive":true,"maxuser":2,"privatecode":0,"players":[)"
    R"({"playerid":"pl519f5a7c1979","playername":"load0","playerimageurl":"","playercountry":"",)"
    R"("playersessionid":1,"playerfacebookid":"","playerscore":1000000,"playergamewin":0,"playergameplayed":0,)"
    R"("playerboxtype":0},{"playerid":"pl3f4a463f7e90","playername":"load1","playerimageurl":"",)"
    R"("playercountry":"","playersessionid":2,"playerfacebookid":"","playerscore":1000000,"playergamewin":0,)"
    R"("playergameplayed":0,"playerboxtype":1}]})";

const std::string LoginReply =
    R"(1000{"playersessionid":1,"playerid":"pl519f5a7c1979","playerscore":1000000,"playername":"load0",)"
    R"("playerimageurl":"","playergameplayed":0,"playergamewin":0,"playerfacebookid":"","playercountry":"",)"
    R"("playergameversion":"","playerdevicetoken":"","playergamedesc":"","playergamepackage":"",)"
    R"("playergameplatform":"Android","playergametitle":"ludo","ios_current_version":"","ios_min_version":"",)"
    R"("android_current_version":"","android_min_version":"","version_update_displaymsg":0,)"
    R"("version_update_msg":"","daily_bonus":1000})";

constexpr std::size_t HeaderSize = 4;

struct Receiver final : Pawnloom::NotificationListener,
                        Pawnloom::RoomRequestListener,
                        Pawnloom::ConnectionRequestListener {
    void onMoveCompleted(Pawnloom::move_struct move) override {
        benchmark::DoNotOptimize(move.moveData.data());
    }
    void onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) override {
        benchmark::DoNotOptimize(room.players.data());
    }
    void onConnectDone(int result) override { benchmark::DoNotOptimize(result); }
    void onDisconnectDone(int result) override { benchmark::DoNotOptimize(result); }
};

// The floor: a plain brace scan, one byte at a time, that copies each message out as it closes.
class BraceScan {
  public:
    void scan(const std::string& bytes) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (i - start < HeaderSize) continue;
            if (inString_) {
                if (escaped_) {
                    escaped_ = false;
                } else if (c == '\\') {
                    escaped_ = true;
                } else if (c == '"') {
                    inString_ = false;
                }
            } else if (c == '"') {
                inString_ = true;
            } else if (c == '{') {
                ++depth_;
            } else if (c == '}' && --depth_ == 0) {
                out_.assign(bytes, start, i + 1 - start);
                benchmark::DoNotOptimize(out_.data());
                start = i + 1;
            }
        }
    }

  private:
    std::string out_;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};

// Cuts every message BYTES completes out of the stream, as the client does with each read.
void reassemble(Pawnloom::MessageAssembler& assembler, const std::string& bytes, std::string& out) {
    assembler.append(bytes.data(), bytes.size());
    while (assembler.next(out)) benchmark::DoNotOptimize(out.data());
}

std::string burstOf(const std::string& message, int count) {
    std::string burst;
    for (int i = 0; i < count; ++i) burst += message;
    return burst;
}

// One read of BYTES (a message or a burst) through the assembler against the floor; GB/s of each.
void reassembly(benchmark::State& state, const std::string& message) {
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = burstOf(message, count);
    Pawnloom::MessageAssembler assembler;
    std::string out;
    BraceScan floor;
    const auto ns = bench_support::interleave(
        state,
        {{"assembler", [&] { reassemble(assembler, bytes, out); }}, {"floor", [&] { floor.scan(bytes); }}},
        std::max(1, 20000 / count));
    const double size = static_cast<double>(bytes.size());
    state.counters["assembler_GBps"] = size / ns[0];
    state.counters["floor_GBps"] = size / ns[1];
    state.counters["vs_floor"] = ns[1] / ns[0];
}

void BM_Reassembly_MoveUpdate(benchmark::State& state) {
    reassembly(state, MoveUpdate);
}
void BM_Reassembly_LiveRoomReply(benchmark::State& state) {
    reassembly(state, LiveRoomReply);
}
void BM_Reassembly_LoginReply(benchmark::State& state) {
    reassembly(state, LoginReply);
}

// Decode and dispatch (reassembly included) against cJSON's parse alone and the reassembly alone.
void decode(benchmark::State& state, const std::string& message) {
    Pawnloom::Client client;
    Receiver receiver;
    client.setNotificationListener(&receiver);
    client.setRoomRequestListener(&receiver);
    client.setConnectionRequestListener(&receiver);
    Pawnloom::MessageAssembler assembler;
    std::string out;
    const auto ns = bench_support::interleave(
        state,
        {{"dispatch", [&] { client.receiveBytes(message.data(), message.size()); }},
         {"cjson",
          [&] {
              cJSON* root = cJSON_ParseWithLength(message.data() + HeaderSize, message.size() - HeaderSize);
              benchmark::DoNotOptimize(root);
              cJSON_Delete(root);
          }},
         {"reassembly", [&] { reassemble(assembler, message, out); }}},
        2000);
    state.counters["vs_cjson"] = ns[0] / ns[1];
    state.counters["less_reassembly_vs_cjson"] = (ns[0] - ns[2]) / ns[1];
}

void BM_Decode_MoveUpdate(benchmark::State& state) {
    decode(state, MoveUpdate);
}
void BM_Decode_LiveRoomReply(benchmark::State& state) {
    decode(state, LiveRoomReply);
}
void BM_Decode_LoginReply(benchmark::State& state) {
    decode(state, LoginReply);
}

BENCHMARK(BM_Reassembly_MoveUpdate)->Arg(1)->Arg(64)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Reassembly_LiveRoomReply)->Arg(1)->Arg(64)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Reassembly_LoginReply)->Arg(1)->Arg(64)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Decode_MoveUpdate)->UseManualTime()->Iterations(100);
BENCHMARK(BM_Decode_LiveRoomReply)->UseManualTime()->Iterations(100);
BENCHMARK(BM_Decode_LoginReply)->UseManualTime()->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
