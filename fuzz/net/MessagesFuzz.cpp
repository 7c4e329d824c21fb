// Every byte sequence the server could send goes through reassembly, the header readers, every JSON
// reader and the client's dispatch to listeners that override everything.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/Client.h"
#include "net/ClientListeners.h"
#include "net/JsonPayload.h"
#include "net/MessageAssembler.h"
#include "net/MessageDecoders.h"

namespace {

// Adding up sizes and counts makes the callbacks read the structs they are handed, instead of
// ignoring them. The total itself is not checked.
struct AllListeners final : Pawnloom::ConnectionRequestListener,
                            Pawnloom::NotificationListener,
                            Pawnloom::RoomRequestListener,
                            Pawnloom::ChatRequestListener,
                            Pawnloom::ZoneRequestListener,
                            Pawnloom::TurnBasedRoomRequestListener {
    std::size_t reports = 0;
    void onConnectDone(int) override { ++reports; }
    void onSubscribeRoomDone(Pawnloom::room_struct, Pawnloom::player_struct player) override {
        reports += player.name.size();
    }
    void onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) override { reports += room.players.size(); }
    void onMoveCompleted(Pawnloom::move_struct move) override { reports += move.emptyTurn.size(); }
};

// Runs every reader on the same payload whatever the message's code, so readers also meet JSON
// meant for another message or no valid JSON at all.
void readEveryMember(std::string_view payload) {
    const Pawnloom::JsonPayload json(payload);
    Pawnloom::room_struct room;
    Pawnloom::buildRoomData(room, json);
    Pawnloom::liveroom_struct live;
    Pawnloom::buildPlayers(live, json, Pawnloom::PlayerMembers::Full);
    Pawnloom::buildMoveEvent(json);
    Pawnloom::buildChatEvent(json);
    Pawnloom::buildSubscribedPlayer(json);
    Pawnloom::player_struct player;
    Pawnloom::buildLoginPlayer(player, json);
    json.integerMatrix("box");
    json.booleanMatrix("boardh");
    json.integerArray("score");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Client and listeners are static because the client is given the listeners' address once and
    // is used again for later inputs. State the client keeps therefore carries over from one input
    // to the next.
    static Pawnloom::Client client;
    static AllListeners listeners;
    static bool registered = false;
    if (!registered) {
        Pawnloom::setAllListeners(client, &listeners);
        registered = true;
    }

    // The first byte picks the read size, so messages are split at every kind of boundary.
    const std::size_t readSize = size == 0 ? 1 : 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data);
    Pawnloom::MessageAssembler assembler;
    std::string message;
    // A first byte of 130 gives steps of 1 + 130 % 64 = 3, so 7 bytes arrive as 3, 3 and 1. That
    // byte also belongs to the stream, as `at` starts from 0.
    for (std::size_t at = 0; at < size; at += readSize) {
        assembler.append(bytes + at, std::min(readSize, size - at));
        // One read can complete several messages, so the assembler is drained before the next
        // append.
        while (assembler.next(message)) {
            readEveryMember(Pawnloom::buildNotify(message).payload);
            if (Pawnloom::isReplyMessage(message)) {
                client.handleResponse(message);
            } else {
                client.handleNotify(message);
            }
        }
    }
    // The same bytes again in a single read, this time through the client's own receiving path.
    client.receiveBytes(bytes, size);
    // Also treats the raw input as a payload, so the JSON readers are reached even when no message
    // could be assembled.
    readEveryMember(std::string_view(bytes, size));
    return 0;
}
