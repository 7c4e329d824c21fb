/*
 * Drives one OnlineSession through the events a scene would forward and checks two things: the
 * phase it ends in and the exact list of requests it made of its view. A Driver pairs the session
 * with a RecordingView, which notes requests as text in asks and keeps delayed steps in pending
 * until a test runs them. The reach function plays a new Driver forward to a starting point and
 * then empties both lists, so a test sees just what its own event caused. The table of rows covers
 * single transitions; the tests after it cover what one row cannot show, such as repeated events,
 * delayed steps, clock ticks and boundary times.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "online/session/OnlineSession.h"
#include "tests/online_session/RecordingView.h"

namespace {

// This is the whole recorded line, the view's "alert" word included. A move that cannot be sent
// has a slightly different text, with one exclamation mark and no space after the line break, so
// the two cannot share this constant.
constexpr const char* kFailed = "alert Server Connection Failed!!\n Try Again";

using Asks = std::vector<std::string>;

// Takes the first list by value, so a chain such as Asks{...} + handOverAfter("2") + Asks{...}
// appends from left to right without touching the shared constants. It has to stand above kToMenu,
// whose initialiser already uses it.
Asks operator+(Asks first, const Asks& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// This player signs out; the disconnection reports at once and the kits are left.
const Asks kSignOut = {"signOut own r1 asha", "storeSignedOut 1", "disconnect", "leaveKits"};
// The same, when the report then leaves for the menu.
const Asks kToMenu = kSignOut + Asks{"goToHome"};
// The server's start from a balance that pays the fee of stake room 0.
const Asks kChargedStart = {"startTimer Watchdog 60", "beginMatch",     "chargeEntryFee 1000",
                            "showPot 2000",           "showOwnBalance", "sendBalance"};

// A hand-over after WAIT seconds: the watchdog starts afresh and the old seat's clock is cleared.
Asks handOverAfter(const std::string& wait) {
    // The wait is passed as text because it is compared as part of a recorded line: "1.4" matches,
    // "1.40" would not. The order of the five requests is part of the expectation too.
    return {"stopTimer Watchdog", "startTimer Watchdog 40", "handOver " + wait, "clearClock",
            "stopTimer TurnClock"};
}

// A plain r1 room means a successful join or creation. Passing result 2 without an id is the
// answer that makes a public session create its own room and a private one try its code again. The
// private code 77 comes back in the expected "joinRoom r1 0 77", and half of the 30 second turn is
// the 15 second boundary in the watchdog cases.
Pawnloom::room_struct room(const std::string& id, int result = 0) {
    Pawnloom::room_struct r;
    r.roomId = id;
    r.result = result;
    r.maxUsers = 2;
    r.minUsers = 2;
    r.turnTime = 30;
    r.privateCode = 77;
    return r;
}

// The name is built from the id so that a recorded line shows where it came from: moves are
// expected with "own-name", which only this function supplies, while the sign-out carries the
// "asha" set in Driver. A non-zero isVirtual marks the subscriber as the computer seat.
Pawnloom::player_struct player(const std::string& id, int colour, int isVirtual = 0) {
    Pawnloom::player_struct p;
    p.playerId = id;
    p.name = id + "-name";
    p.boxType = colour;
    p.isVirtual = isVirtual;
    return p;
}

// The text is split by bars. As the expected lines show, it begins with the mover's colour, the
// roll and the seat, and then the token's new position, or -1 when no token moves. For example
// "2|3|1|-1|..." is colour 2 in seat 1 rolling 3 and moving nothing. The skipped list has one
// count per seat, seat 0 first.
Pawnloom::move_struct move(const std::string& sender, const std::string& text, int next,
                           std::vector<int> skipped = {0, 0}, const std::string& roomId = "r1") {
    Pawnloom::move_struct m;
    m.sender = sender;
    m.moveData = text;
    m.nextTurnIndex = next;
    m.roomId = roomId;
    m.emptyTurn = std::move(skipped);
    return m;
}

// The server's notice that a player has left room r1, with the room's skipped turns per seat.
Pawnloom::liveroom_struct signOutNotice(std::vector<int> skipped) {
    Pawnloom::liveroom_struct notice;
    notice.room = room("r1");
    notice.emptyTurn = std::move(skipped);
    return notice;
}

// The number of players decides what the session does with the answer, since the room holds two:
// none leads to the ten second way out, one to waiting for an opponent, two to the start check.
Pawnloom::liveroom_struct liveRoom(std::vector<Pawnloom::player_struct> players) {
    Pawnloom::liveroom_struct live;
    live.room = room("r1");
    live.players = std::move(players);
    return live;
}

// One session on a recording view, driven only through the events a scene forwards.
struct Driver {
    // Declared before the session because the session is built with a reference to it; members are
    // constructed in this order and destroyed in reverse, so the view outlives the session.
    RecordingView view;
    OnlineSession session{view};

    explicit Driver(bool publicRoom = true) {
        // This link lets the view report a disconnection back to the session in the middle of the
        // call that asked for it. It also ties the two objects together by address, so a Driver
        // has to stay where it was built and not be copied or moved.
        view.session = &session;
        session.configure({0, publicRoom, false});
        Player_C own;
        own.id = "own";
        // Name and user name differ in case on purpose of telling them apart in the records: the
        // room is created for "Asha", the sign-out is sent for "asha". The coins are left alone,
        // and the stakes test relies on them starting at 0.
        own.name = "Asha";
        own.userName = "asha";
        own.colour = 1;
        session.setOwnPlayer(own, 0);
    }
};

// Where a row starts: each is reached through the events that lead there.
enum class From {
    // The state of a newly configured Driver; reach sends no event for it.
    Connecting,
    Reconnecting,
    Joining,
    CreatingRoom,
    JoiningOwnRoom,
    Subscribing,
    Seating,
    // This and the next value both stand for the phase Searching. They are kept apart because the
    // filled seats decide the outcome: the start check asks the server for a game in a full room
    // and merely stops its timer when the player is alone.
    SearchingAlone,
    SearchingFull,
    Starting,
    Playing,
    Over,
    Left,
    Closing,
    Leaving,
    Gone,
};

// Needs a Driver that has had no events yet, because the sequences begin with the login answer.
// Later points are built on earlier ones by recursion, so changing one sequence moves the starting
// point of those that follow it: Playing goes through Starting, which goes through SearchingFull.
// A private Driver cannot get to CreatingRoom this way, since only a public room answers the
// missing room by making one.
void reach(Driver& d, From from) {
    OnlineSession& s = d.session;
    // The shortest way to Seating: login accepted, room joined, own subscription confirmed. What
    // the room's player list then says separates the two searching points from each other.
    auto seat = [&] {
        s.onConnectDone(0);
        s.onJoinRoomDone(room("r1"));
        s.onSubscribeRoomDone(room("r1"), player("own", 1));
    };
    // There is no default branch, so a new From value without a case would pass through silently
    // and leave the row starting from Connecting.
    switch (from) {
        case From::Connecting:
            break;
        case From::Reconnecting:
            d.view.session = nullptr;  // the refused login's own disconnection is the row's event
            s.onConnectDone(4);
            // The link is put back so that a disconnection asked for by the row's own event is
            // reported again.
            d.view.session = &s;
            break;
        case From::Joining:
            s.onConnectDone(0);
            break;
        case From::CreatingRoom:
            s.onConnectDone(0);
            s.onJoinRoomDone(room("", 2));
            break;
        case From::JoiningOwnRoom:
            reach(d, From::CreatingRoom);
            s.onRoomCreated(room("r1"));
            break;
        case From::Subscribing:
            s.onConnectDone(0);
            s.onJoinRoomDone(room("r1"));
            break;
        case From::Seating:
            seat();
            break;
        case From::SearchingAlone:
            seat();
            s.onGetLiveRoomInfoDone(liveRoom({player("own", 1)}));
            break;
        case From::SearchingFull:
            seat();
            s.onGetLiveRoomInfoDone(liveRoom({player("own", 1), player("other", 2)}));
            break;
        case From::Starting:
            reach(d, From::SearchingFull);
            s.ticktock();
            break;
        case From::Playing:
            reach(d, From::Starting);
            // A balance of 10000 pays the fee of 1000, so matches reached this way have a pot of
            // 2000. Rows that expect "creditPot 2000" depend on this.
            s.onGameStarted(10000, 0);
            break;
        case From::Over:
            reach(d, From::Playing);
            s.decide();
            break;
        case From::Left:
            reach(d, From::Over);
            // With the link in place the disconnection would be reported inside
            // signOutCurrentPlayer, and the session would go on from Left to Closing before the
            // row began.
            d.view.session = nullptr;  // signed out, its disconnection not reported yet
            s.signOutCurrentPlayer();
            d.view.session = &s;
            // Set back by hand because the sign-out has already asked the view to disconnect,
            // while this point stands for the moment before that has happened. Rows that start
            // here and ask about the connection need it to be still up.
            d.view.isConnected = true;
            break;
        case From::Closing:
            // Signed out of the decided match and disconnected: the result stays until the player leaves it.
            reach(d, From::Over);
            s.signOutCurrentPlayer();
            break;
        case From::Leaving:
            reach(d, From::SearchingAlone);
            // The same holding back as for Left, but from the search there is no result to keep,
            // so the session waits in Leaving and its report leads straight to Gone.
            d.view.session = nullptr;
            s.signOutCurrentPlayer();
            d.view.session = &s;
            break;
        case From::Gone:
            reach(d, From::Leaving);
            s.onDisconnectDone(true);
            break;
    }
    // Clearing asks keeps the way here out of a row's expectation. Clearing pending also drops the
    // delayed steps asked for on the way, such as the 0.9 second step of the start check, so
    // runPending later runs only what the test itself caused.
    d.view.asks.clear();
    d.view.pending.clear();
}

struct Row {
    // The name also becomes the test's name once punctuation and spaces are taken out. GoogleTest
    // refuses duplicates, so two names must differ in their letters or digits, not merely in
    // punctuation.
    const char* name;
    From from;
    // Receives the session alone, without the view. A case that needs to change the view first,
    // for instance to cut the connection, cannot be a row and has its own test further down.
    std::function<void(OnlineSession&)> event;
    SessionPhase next;
    // The complete list in order. An empty list is a strong statement: the event must ask the view
    // for nothing at all.
    std::vector<std::string> asks;
};

// The table is built once, on the first call, and handed out by reference, so the naming function
// and the tests read the same rows. Its rows copy kSignOut, kToMenu and kChargedStart, which
// therefore have to be defined above it.
const std::vector<Row>& rows() {
    using P = SessionPhase;
    static const std::vector<Row> table = {
        // Signing in.
        {"the login is accepted",
         From::Connecting,
         [](OnlineSession& s) { s.onConnectDone(0); },
         P::Joining,
         {"storeLoginProfile", "joinRoomInUserRange 2 2 0 0"}},
        {"a refused login signs in again",
         From::Connecting,
         [](OnlineSession& s) { s.onConnectDone(4); },
         P::Reconnecting,
         {"disconnect", "reconnect"}},
        {"the refused login's disconnection is no way out",
         From::Reconnecting,
         [](OnlineSession& s) { s.onDisconnectDone(true); },
         P::Reconnecting,
         {}},
        {"the next frame signs in again",
         From::Reconnecting,
         [](OnlineSession& s) { s.reconnectStarted(); },
         P::Connecting,
         {}},
        {"a locked login switches the buttons off",
         From::Connecting,
         [](OnlineSession& s) { s.onConnectDone(9); },
         P::Connecting,
         {"lockButtons", kFailed}},
        {"a recoverable connection error",
         From::Connecting,
         [](OnlineSession& s) { s.onConnectDone(10); },
         P::Connecting,
         {kFailed}},
        {"any other login result",
         From::Connecting,
         [](OnlineSession& s) { s.onConnectDone(3); },
         P::Connecting,
         {kFailed}},
        {"a second login answer changes nothing",
         From::Joining,
         [](OnlineSession& s) { s.onConnectDone(0); },
         P::Joining,
         {}},
        // Finding the room.
        {"no room in a public stake room: this device makes one",
         From::Joining,
         [](OnlineSession& s) { s.onJoinRoomDone(room("", 2)); },
         P::CreatingRoom,
         {"createTurnRoom Asha 2 2 30 0 0"}},
        {"a room is joined",
         From::Joining,
         [](OnlineSession& s) { s.onJoinRoomDone(room("r1")); },
         P::Subscribing,
         {"subscribeRoom r1 own", "storeRoomId r1"}},
        {"a join without a room id",
         From::Joining,
         [](OnlineSession& s) { s.onJoinRoomDone(room("")); },
         P::Joining,
         {kFailed}},
        {"the own room is created and joined",
         From::CreatingRoom,
         [](OnlineSession& s) { s.onRoomCreated(room("r1")); },
         P::JoiningOwnRoom,
         {"joinRoom r1 0 77", "storeRoomId r1"}},
        {"a room this device did not ask for",
         From::Joining,
         [](OnlineSession& s) { s.onRoomCreated(room("r9")); },
         P::Joining,
         {}},
        {"the own room cannot be joined: no second room",
         From::JoiningOwnRoom,
         [](OnlineSession& s) { s.onJoinRoomDone(room("", 2)); },
         P::JoiningOwnRoom,
         {kFailed}},
        {"a join answer during the match",
         From::Playing,
         [](OnlineSession& s) { s.onJoinRoomDone(room("r2")); },
         P::Playing,
         {}},
        // Seating.
        {"the own subscription asks for the room's players",
         From::Subscribing,
         [](OnlineSession& s) { s.onSubscribeRoomDone(room("r1"), player("own", 1)); },
         P::Seating,
         {"getLiveRoomInfo r1"}},
        {"a later own subscription asks no more",
         From::Seating,
         [](OnlineSession& s) { s.onSubscribeRoomDone(room("r1"), player("own", 1)); },
         P::Seating,
         {}},
        {"alone in a public room: the computer seat is asked for",
         From::Seating,
         [](OnlineSession& s) { s.onGetLiveRoomInfoDone(liveRoom({player("own", 1)})); },
         P::Searching,
         {"clearSeats", "showSeat 0", "startTimer ComputerSeat 0.5"}},
        {"a full room: the start check",
         From::Seating,
         [](OnlineSession& s) {
             // Two players fill the two places, so both seats are shown and the 0.2 second start
             // check is started instead of the computer seat's timer.
             s.onGetLiveRoomInfoDone(liveRoom({player("own", 1), player("other", 2)}));
         },
         P::Searching,
         {"clearSeats", "showSeat 0", "showSeat 1", "startTimer StartCheck 0.2"}},
        {"a room without players",
         From::Seating,
         [](OnlineSession& s) { s.onGetLiveRoomInfoDone(liveRoom({})); },
         P::Seating,
         {"toast Player isn't available!!", "later 10"}},
        {"the opponent subscribes: the room is full",
         From::SearchingAlone,
         [](OnlineSession& s) { s.onSubscribeRoomDone(room("r1"), player("other", 2)); },
         P::Searching,
         {"showSeat 1", "stopTimer ComputerSeat", "startTimer RoomFull 0"}},
        {"a third subscriber is not seated",
         From::SearchingFull,
         [](OnlineSession& s) { s.onSubscribeRoomDone(room("r1"), player("third", 3)); },
         P::Searching,
         {}},
        {"the room's players during the match change no seat",
         From::Playing,
         [](OnlineSession& s) { s.onGetLiveRoomInfoDone(liveRoom({player("own", 1)})); },
         P::Playing,
         {}},
        {"the room's players after the end change no seat",
         From::Over,
         [](OnlineSession& s) {
             // The same answer that seats two players during Seating. Once the match is over it
             // must not clear and refill the seats, because the result still refers to them.
             s.onGetLiveRoomInfoDone(liveRoom({player("own", 1), player("other", 2)}));
         },
         P::Over,
         {}},
        {"a start check after the end asks the server nothing",
         From::Over,
         [](OnlineSession& s) { s.ticktock(); },
         P::Over,
         {"stopTimer StartCheck"}},
        // The start.
        {"the start check of a full room asks the server",
         From::SearchingFull,
         [](OnlineSession& s) { s.ticktock(); },
         P::Starting,
         {"startGame r1", "later 0.9", "stopTimer StartCheck"}},
        {"the start check before the seats are known asks for them",
         From::Seating,
         [](OnlineSession& s) { s.ticktock(); },
         P::Searching,
         {"getLiveRoomInfo r1", "stopTimer StartCheck"}},
        {"the start check alone waits",
         From::SearchingAlone,
         [](OnlineSession& s) { s.ticktock(); },
         P::Searching,
         {"stopTimer StartCheck"}},
        {"the server starts the match: fee and pot", From::Starting,
         [](OnlineSession& s) { s.onGameStarted(10000, 0); }, P::Playing, kChargedStart},
        {"the other device asked for the start", From::SearchingFull,
         [](OnlineSession& s) { s.onGameStarted(10000, 0); }, P::Playing, kChargedStart},
        {"a balance of exactly the fee pays it", From::Starting,
         [](OnlineSession& s) { s.onGameStarted(1000, 0); }, P::Playing, kChargedStart},
        {"a balance under the fee: no charge and no pot",
         From::Starting,
         [](OnlineSession& s) { s.onGameStarted(999, 0); },
         P::Playing,
         {"startTimer Watchdog 60", "beginMatch", "showOwnBalance"}},
        {"a second game-started notice",
         From::Playing,
         [](OnlineSession& s) { s.onGameStarted(9000, 0); },
         P::Playing,
         {}},
        {"game started before the seats are known",
         From::Seating,
         [](OnlineSession& s) { s.onGameStarted(10000, 0); },
         P::Searching,
         {"startTimer Watchdog 60", "getLiveRoomInfo r1"}},
        {"game started while alone",
         From::SearchingAlone,
         [](OnlineSession& s) { s.onGameStarted(10000, 0); },
         P::Searching,
         {"startTimer Watchdog 60"}},
        {"game started after the end",
         From::Over,
         [](OnlineSession& s) { s.onGameStarted(10000, 0); },
         P::Over,
         {}},
        // Turns: the relayed moves and the hand-over.
        {"a move for another room",
         From::Playing,
         [](OnlineSession& s) {
             // The sender is seated and the text has the usual eight fields, so the foreign room
             // id is the one thing wrong here. The skipped list is written out only because the
             // room id comes after it in the parameter list.
             s.onMoveCompleted(move("other", "2|3|1|-1|0|0|100|1", 0, {0, 0}, "r2"), 5);
         },
         P::Playing,
         {}},
        {"a move from a player who is not seated",
         From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("stranger", "2|3|1|-1|0|0|100|1", 0), 5); },
         P::Playing,
         {}},
        {"a token move for a seat that is not the sender's",
         From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("other", "1|6|0|0|1|6|0|0", 1), 5); },
         P::Playing,
         {}},
        {"a move text that does not parse",
         From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("other", "2|3|1", 0), 5); },
         P::Playing,
         {}},
        {"the own move comes back: no animation, the hand-over", From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 5); }, P::Playing,
         Asks{"giveDiceTo 1"} + handOverAfter("2")},
        {"the other seat leaves its yard on a six and plays again", From::Playing,
         [](OnlineSession& s) {
             // This move names seat 1 as next, so the move after it comes from the seat that is on
             // turn. It produces no roll display, as the own device has already shown it.
             s.onMoveCompleted(move("own", "1|2|0|-1|0|0|100|0", 1), 4);
             // The roll is 6 and the new position 0, the first field outside the yard, where -1
             // would be a token still in it. The next turn index stays 1, so the dice go to the
             // same seat again, after the relayed roll has been shown and the 0.95 second step
             // asked for.
             s.onMoveCompleted(move("other", "2|6|1|0|8|13|0|1", 1), 5);
         },
         P::Playing,
         Asks{"giveDiceTo 1"} + handOverAfter("1.4") +
             Asks{"showRelayedRoll 6", "later 0.95", "giveDiceTo 1"} + handOverAfter("0.15")},
        {"a timed-out turn is not animated and counts a skipped turn", From::Playing,
         [](OnlineSession& s) {
             // A roll of 100 marks a turn that ran out; it is the same text the clock test expects
             // this device to send. The skipped list {1, 0} raises seat 0 from 0 to 1, hence the
             // one layout update; seat 1 stays at 0 and gets none.
             s.onMoveCompleted(move("own", "1|100|0|-1|0|0|100|0", 1, {1, 0}), 31);
         },
         P::Playing, Asks{"updateEmptyTurnLayout 0 1", "giveDiceTo 1"} + handOverAfter("2.9")},
        {"a skipped-turn count already seen is not shown again", From::Playing,
         [](OnlineSession& s) {
             // The next turn index stays 0, so the second move also comes from the seat on turn.
             // The session has now noted one skipped turn for seat 0.
             s.onMoveCompleted(move("own", "1|100|0|-1|0|0|100|0", 0, {1, 0}), 31);
             // The list is again {1, 0}. Counts are compared with those already noted, so no
             // second layout update is expected, though the hand-over still runs in full.
             s.onMoveCompleted(move("own", "1|4|0|-1|0|0|100|0", 1, {1, 0}), 33);
         },
         P::Playing,
         Asks{"updateEmptyTurnLayout 0 1", "giveDiceTo 0"} + handOverAfter("2.9") + Asks{"giveDiceTo 1"} +
             handOverAfter("2")},
        {"a move before the start moves the turn but hands nothing over",
         From::SearchingFull,
         [](OnlineSession& s) { s.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 5); },
         P::Searching,
         {}},
        {"a move after the end",
         From::Over,
         [](OnlineSession& s) { s.onMoveCompleted(move("other", "2|3|1|-1|0|0|100|1", 0), 5); },
         P::Over,
         {}},
        // The end.
        {"the server's game-over names the other seat: sign out now, the panel 0.7 s later", From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("other", "2|6|1|56|7|7|3|1|1111|0", 1), 5); },
         P::Closing, Asks{"showRelayedRoll 6", "later 0.95", "stopTurnFlow", "later 0.7"} + kSignOut},
        {"the server's game-over names this seat: the pot", From::Playing,
         [](OnlineSession& s) { s.onMoveCompleted(move("own", "1|6|0|56|7|7|3|0|1111|0", 0), 5); },
         P::Closing, Asks{"stopTurnFlow", "creditPot 2000", "later 0.7"} + kSignOut},
        {"the game-over move after the end still takes the seats out", From::Over,
         [](OnlineSession& s) { s.onMoveCompleted(move("other", "2|6|1|56|7|7|3|1|1111|0", 1), 5); },
         P::Closing, Asks{"stopTurnFlow", "later 0.7"} + kSignOut},
        {"the own fourth token home ends the match",
         From::Playing,
         [](OnlineSession& s) { s.checkForTokenWinPosition(true, 1, 1, 0); },
         P::Over,
         {"showRankBadge 1 1", "stopTurnFlow", "renderWinnerLayout"}},
        {"a token home that is not the fourth",
         From::Playing,
         [](OnlineSession& s) { s.checkForTokenWinPosition(true, 0, 1, 0); },
         P::Playing,
         {}},
        {"the opponent leaves mid-match: this player wins", From::Playing,
         [](OnlineSession& s) {
             // With no skipped turns in the notice the reason stored is that the opponent left.
             // The session then wins the match, shows the winner layout and signs out, in that
             // order.
             s.onSignOutFromRoomDone(signOutNotice({0, 0}), "other", "Bo", 1);
         },
         P::Closing,
         Asks{"stopTimer Watchdog", "stopTimer TurnClock", "storeWinnerReason has left the game!!",
              "hideDiceBar", "stopTurnFlow", "renderWinnerLayout"} +
             kSignOut},
        {"the opponent is dropped after three skipped turns", From::Playing,
         [](OnlineSession& s) {
             // The call differs from the plain leaving only in the count 3 for seat 1. That count
             // selects the other reason text and adds the layout update and the toast about the
             // skipped turns.
             s.onSignOutFromRoomDone(signOutNotice({0, 3}), "other", "Bo", 1);
         },
         P::Closing,
         Asks{"stopTimer Watchdog", "updateEmptyTurnLayout 1 3", "toast Opponent has skipped 3 turns!",
              "stopTimer TurnClock", "storeWinnerReason has ran out!!", "hideDiceBar", "stopTurnFlow",
              "renderWinnerLayout"} +
             kSignOut},
        {"the opponent leaves before the start",
         From::SearchingFull,
         [](OnlineSession& s) {
             // Before the start there is nobody to beat: no winner is stored and nothing is signed
             // out at once. The phase stays Searching, with one step asked for a second later.
             s.onSignOutFromRoomDone(signOutNotice({0, 0}), "other", "Bo", 1);
         },
         P::Searching,
         {"stopTimer Watchdog", "toast Opponent Player has left!", "later 1"}},
        {"this player is dropped after three skipped turns",
         From::Playing,
         [](OnlineSession& s) {
             // The leaving id is this player's own, so no winner layout is shown and no sign-out
             // is requested. The session goes to Closing with the buttons locked and the alert up.
             s.onSignOutFromRoomDone(signOutNotice({3, 0}), "own", "Asha", 1);
         },
         P::Closing,
         {"stopTimer Watchdog", "storeDroppedMessage", "stopTurnFlow", "updateEmptyTurnLayout 0 3",
          "alert Sorry! You have skipped 3 \n turns.You are disconnected.", "lockButtons"}},
        {"a sign-out notice once this device has signed out",
         From::Left,
         [](OnlineSession& s) {
             // Exactly the notice that wins a running match. After this device's sign-out it is
             // dropped before anything happens, even before the watchdog is stopped.
             s.onSignOutFromRoomDone(signOutNotice({0, 0}), "other", "Bo", 1);
         },
         P::Left,
         {}},
        {"a sign-out notice for another room",
         From::Playing,
         [](OnlineSession& s) {
             Pawnloom::liveroom_struct notice = signOutNotice({0, 0});
             // signOutNotice fills in r1, so the room is changed here. The expected list is empty,
             // which shows that the room is checked before the watchdog is stopped.
             notice.room.roomId = "r2";
             s.onSignOutFromRoomDone(notice, "other", "Bo", 1);
         },
         P::Playing,
         {}},
        {"a sign-out notice for a player who is not the opponent",
         From::Playing,
         [](OnlineSession& s) {
             // The room is right and the player unknown, so the watchdog is stopped but the match
             // goes on. Together with the row above this fixes the order of the steps: room check,
             // watchdog, player check.
             s.onSignOutFromRoomDone(signOutNotice({0, 0}), "stranger", "X", 2);
         },
         P::Playing,
         {"stopTimer Watchdog"}},
        {"the match is decided", From::Playing, [](OnlineSession& s) { s.decide(); }, P::Over, {}},
        {"signing out of the decided match keeps the result", From::Over,
         [](OnlineSession& s) { s.signOutCurrentPlayer(); }, P::Closing, kSignOut},
        {"the disconnection after the sign-out keeps the result",
         From::Left,
         [](OnlineSession& s) { s.onDisconnectDone(true); },
         P::Closing,
         {"leaveKits"}},
        {"a sign-out after the end sends nothing",
         From::Closing,
         [](OnlineSession& s) { s.signOutCurrentPlayer(); },
         P::Closing,
         {}},
        {"the winner panel holds the scene again",
         From::Closing,
         [](OnlineSession& s) { s.holdResult(); },
         P::Left,
         {}},
        {"a disconnection once the result let go leaves",
         From::Closing,
         [](OnlineSession& s) { s.onDisconnectDone(true); },
         P::Gone,
         {"leaveKits", "goToHome"}},
        {"Back on the result lets it go",
         From::Over,
         [](OnlineSession& s) { s.releaseResult(); },
         P::Closing,
         {}},
        {"the server closes the connection under the result",
         From::Over,
         [](OnlineSession& s) { s.onDisconnectDone(false); },
         P::Closing,
         {"haltMatch", kFailed}},
        {"the server closes the connection mid-match",
         From::Playing,
         [](OnlineSession& s) { s.onDisconnectDone(false); },
         P::Playing,
         {"haltMatch", kFailed}},
        {"dropped by the server mid-match",
         From::Playing,
         [](OnlineSession& s) { s.dropped(); },
         P::Closing,
         {}},
        {"dropped after the end keeps the result",
         From::Over,
         [](OnlineSession& s) { s.dropped(); },
         P::Over,
         {}},
        // Leaving.
        {"the back key during the search leaves", From::SearchingAlone,
         [](OnlineSession& s) { s.onBackKey(); }, P::Gone, kToMenu},
        {"the back key on the board asks first",
         From::Playing,
         [](OnlineSession& s) { s.onBackKey(); },
         P::Playing,
         {"renderQuitLayout"}},
        {"the back key on the result asks too",
         From::Over,
         [](OnlineSession& s) { s.onBackKey(); },
         P::Over,
         {"renderQuitLayout"}},
        {"YES mid-match signs out and leaves", From::Playing, [](OnlineSession& s) { s.quitConfirmed(); },
         P::Gone, kToMenu},
        {"YES over the result lets it go and leaves", From::Over, [](OnlineSession& s) { s.quitConfirmed(); },
         P::Gone, kToMenu},
        {"YES once signed out only disconnects",
         From::Left,
         [](OnlineSession& s) { s.quitConfirmed(); },
         P::Gone,
         {"disconnectOrLeave", "disconnect", "leaveKits", "goToHome"}},
        {"YES once the scene is going", From::Gone, [](OnlineSession& s) { s.quitConfirmed(); }, P::Gone, {}},
        {"Back on the winner panel leaves",
         From::Over,
         [](OnlineSession& s) { s.leaveResult(); },
         P::Gone,
         {"disconnectOrLeave", "disconnect", "leaveKits", "goToHome"}},
        {"Share on the winner panel signs out and keeps the panel", From::Over,
         [](OnlineSession& s) { s.shareResult(); }, P::Closing, kSignOut},
        {"Share once signed out sends nothing",
         From::Left,
         [](OnlineSession& s) { s.shareResult(); },
         P::Left,
         {}},
        {"the search limit signs out", From::SearchingAlone, [](OnlineSession& s) { s.leaveSearch(); },
         P::Gone, kToMenu},
        {"signing out of the search leaves for the menu", From::SearchingAlone,
         [](OnlineSession& s) { s.signOutCurrentPlayer(); }, P::Gone, kToMenu},
        {"signing out mid-match leaves for the menu", From::Playing,
         [](OnlineSession& s) { s.signOutCurrentPlayer(); }, P::Gone, kToMenu},
        {"the sign-out's report comes",
         From::Leaving,
         [](OnlineSession& s) { s.onDisconnectDone(true); },
         P::Gone,
         {"leaveKits", "goToHome"}},
        {"the way home is taken once",
         From::Gone,
         [](OnlineSession& s) { EXPECT_FALSE(s.goHome()); },
         P::Gone,
         {}},
    };
    return table;
}

// The parameter is an index into rows(), not a row, so GoogleTest has a plain number to print and
// to hand to the naming function.
class SessionTransitions : public testing::TestWithParam<std::size_t> {};

TEST_P(SessionTransitions, LeadToTheirPhaseAndAskTheViewForExactlyThis) {
    const Row& row = rows()[GetParam()];
    SCOPED_TRACE(row.name);
    Driver d;
    reach(d, row.from);
    row.event(d.session);
    // Comparing the names instead of the enum values makes a failure print readable phases. Both
    // checks are EXPECT, so a wrong phase does not hide a wrong list of requests.
    EXPECT_STREQ(phaseName(d.session.phase()), phaseName(row.next));
    EXPECT_EQ(d.view.asks, row.asks);
}

// The end of the range is exclusive, so indexes run from 0 to the last row and a new row is picked
// up without a change here. As names come from the row text, inserting a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(Table, SessionTransitions, testing::Range<std::size_t>(0, rows().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                             std::string name;
                             bool capital = true;
                             // Each run of other characters is dropped and the next letter made a
                             // capital. "the refused login's disconnection" begins
                             // "TheRefusedLoginSDisconnection", because the apostrophe counts as a
                             // break, and "0.7 s later" becomes "07SLater".
                             for (const char* c = rows()[param.param].name; *c; ++c) {
                                 // std::isalnum and std::toupper are defined for unsigned char
                                 // values; a negative plain char would be undefined behaviour.
                                 const auto letter = static_cast<unsigned char>(*c);
                                 if (!std::isalnum(letter)) {
                                     capital = true;
                                     continue;
                                 }
                                 name += capital ? static_cast<char>(std::toupper(letter)) : *c;
                                 capital = false;
                             }
                             return name;
                         });

// A refused login is tried again three times; the fourth refusal's disconnection leaves for the menu.
TEST(SessionBounds, ThreeReconnectionsThenTheRefusalLeaves) {
    Driver d;
    for (int attempt = 0; attempt < OnlineSession::kMaxReconnections; ++attempt) {
        d.session.onConnectDone(4);
        EXPECT_EQ(d.session.phase(), SessionPhase::Reconnecting);
        // Takes the session back to Connecting, as the next frame would, so the following refusal
        // answers a new login.
        d.session.reconnectStarted();
    }
    d.view.asks.clear();
    d.session.onConnectDone(4);
    // There is no "reconnect" this time, and the disconnection, which the table shows being
    // ignored while a new login is due, now counts as the way out.
    EXPECT_EQ(d.view.asks, (Asks{"disconnect", "leaveKits", "goToHome"}));
    EXPECT_EQ(d.session.phase(), SessionPhase::Gone);
}

// A private room by a code no room has: the first join and two more, then the code is called invalid.
TEST(SessionBounds, APrivateCodeIsTriedThreeTimesThenCalledInvalid) {
    Driver d(false);
    d.session.onConnectDone(0);
    d.view.asks.clear();
    // The first two answers each cause another join and the third gives the alert. The join sent
    // by the login itself was cleared above, which is why two lines are expected for three
    // attempts.
    for (int join = 0; join < 3; ++join) d.session.onJoinRoomDone(room("", 2));
    EXPECT_EQ(d.view.asks, (Asks{"joinRoomInUserRange 2 2 0 0", "joinRoomInUserRange 2 2 0 0",
                                 "alert Sorry! Room code is invalid."}));
    EXPECT_EQ(d.session.phase(), SessionPhase::Joining);
}

// The fee leaves the balance once a match and the pot goes to the winner once.
TEST(SessionStakes, TheFeeIsChargedOnceAndThePotTakenOnce) {
    Driver d;
    reach(d, From::Starting);
    d.session.onGameStarted(10000, 0);
    // A second notice with another balance must be ignored as a whole. The expected balance stays
    // 10000 - 1000 = 9000; charging again from this notice would make it 8000.
    d.session.onGameStarted(9000, 0);
    EXPECT_EQ(d.session.pot(), 2000);
    EXPECT_EQ(d.session.expectedBalance(), 9000);
    // The Driver gives the own record no coins, so one fee takes it from 0 to -1000. Two charges
    // would show as -2000.
    EXPECT_EQ(d.session.ownPlayer().coins, -1000) << "the own record's coins lose the fee once";
    d.session.decide();
    EXPECT_EQ(d.session.takePot(), 2000);
    // Taking the pot empties it, so a second path to the winner's credit cannot pay it out twice.
    EXPECT_EQ(d.session.takePot(), 0);
}

TEST(SessionStakes, WithoutAFeeThereIsNoPotToTake) {
    Driver d;
    reach(d, From::Starting);
    // One below the fee of 1000. The match still starts, but without a charge there are no stakes,
    // and winning it yields nothing.
    d.session.onGameStarted(999, 0);
    d.session.decide();
    EXPECT_EQ(d.session.pot(), 0);
    EXPECT_EQ(d.session.takePot(), 0);
}

// This device's own roll: what the rules allow decides what the player is offered.
struct RollDriver : Driver {
    // One position per token of seat 0, with -1 for a token in the yard. Seat 1 keeps all four
    // tokens in the yard, so none of them can be in the way of a move.
    explicit RollDriver(std::array<int, 4> own = {-1, -1, -1, -1}) {
        reach(*this, From::Playing);
        // Has to follow reach, which takes the session through the start of the match; the
        // positions given here then replace the ones it began with. The colours come from the
        // session so that the match agrees with the seats.
        session.setMatch(
            ludo::rules::LudoMatch::fromPositions(session.seatColours(), {own, {-1, -1, -1, -1}}));
    }
};

TEST(SessionRolls, NoTokenThatCanMoveSendsAMoveWithoutOne) {
    RollDriver d;
    // Only a six brings a token out, so 3 with all tokens in the yard moves nothing. The turn is
    // still passed on by sending a move with -1 as its position.
    d.session.playRoll(3);
    EXPECT_EQ(d.view.asks, (Asks{"showDiceFace 3", "sendMove 1|3|0|-1|0|0|100|0 r1 own own-name"}));
}

TEST(SessionRolls, WithoutAConnectionTheRollThatMovesNothingIsTheConnectionAlert) {
    RollDriver d;
    d.view.isConnected = false;
    d.session.playRoll(3);
    EXPECT_EQ(d.view.asks, (Asks{"showDiceFace 3", kFailed}));
}

TEST(SessionRolls, ASixWithEveryTokenInTheYardOffersAllFour) {
    RollDriver d;
    d.session.playRoll(6);
    // Neither a move nor a delayed step is asked for: with more than one choice the session waits
    // for a tap.
    EXPECT_EQ(d.view.asks, (Asks{"offerToken 0 0", "offerToken 0 1", "offerToken 0 2", "offerToken 0 3"}));
}

TEST(SessionRolls, OneTokenOutMovesByItselfASecondLaterAndIsSent) {
    RollDriver d({10, -1, -1, -1});
    d.session.playRoll(3);
    // Only the delay is requested yet. Token 0 is the single one that can move, and its move is
    // made when the pending step runs: 10 + 3 = 13.
    EXPECT_EQ(d.view.asks, (Asks{"later 1"}));
    d.view.asks.clear();
    d.view.runPending();
    // ASSERT stops the test here, since the lines below index into the list.
    ASSERT_GE(d.view.asks.size(), 3u);
    EXPECT_EQ(d.view.asks[0], "stopAnimatingPlayer 0");
    EXPECT_EQ(d.view.asks[1], "moveToken 0 0 13");
    // rfind with start 0 tests for a prefix, so the fields after the new position are left open on
    // purpose.
    EXPECT_EQ(d.view.asks[2].rfind("sendMove 1|3|0|13|", 0), 0u) << d.view.asks[2];
}

TEST(SessionRolls, ATappedTokenMovesOnlyOnItsOwnSeatsTurn) {
    RollDriver d({10, -1, -1, -1});
    // Sets the roll directly instead of playing it, which leaves out the automatic move of a
    // single movable token and tests the tap alone.
    d.session.setDiceValue(4);
    d.session.tokenTapped(1, 0);
    EXPECT_TRUE(d.view.asks.empty()) << "seat 1 is not on turn";
    // The refused tap on seat 1 must not have used up the roll, otherwise this one would have
    // nothing to move by: 10 + 4 = 14.
    d.session.tokenTapped(0, 0);
    ASSERT_GE(d.view.asks.size(), 3u);
    EXPECT_EQ(d.view.asks[1], "moveToken 0 0 14");
    EXPECT_EQ(d.session.diceValue(), 0) << "the roll is used up";
}

TEST(SessionRolls, TheComputerWithNoMoveSendsAMoveWithoutATokenOrTellsTheOpponentHasLeft) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        Driver d;
        // Starts from the search alone because seat 1 must be free for the computer. The seat is
        // asked for, the virtual player subscribes, and seatComputer then ties the seat to its id
        // and name.
        reach(d, From::SearchingAlone);
        d.session.computerSeatAsked();
        d.session.onSubscribeRoomDone(room("r1"), player("cpu", 2, 1));
        d.session.seatComputer(1, "cpu", "cpu-name");
        d.session.ticktock();
        d.session.onGameStarted(10000, 0);
        d.session.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 5);
        d.view.asks.clear();
        // The connection is changed only now, after the setup, so that it affects the computer's
        // turn and nothing before it.
        d.view.isConnected = connected;
        d.session.playComputerTurn(4);
        // The computer's move carries colour 2, seat 1 and the computer's own id and name. Without
        // a connection this path has its own message and does not use kFailed.
        EXPECT_EQ(d.view.asks, connected ? Asks{"sendMove 2|4|1|-1|0|0|100|1 r1 cpu cpu-name"}
                                         : Asks{"alert Opponent has left!"});
    }
}

// The delayed steps the session asks for do what they are for when they come due.
TEST(SessionLater, AnEmptyRoomSignsOutTenSecondsLater) {
    Driver d;
    reach(d, From::Seating);
    d.session.onGetLiveRoomInfoDone(liveRoom({}));
    // reach has emptied pending, so the single entry comes from the empty player list.
    ASSERT_EQ(d.view.pending.size(), 1u);
    EXPECT_FLOAT_EQ(d.view.pending[0].seconds, 10);
    d.view.asks.clear();
    d.view.runPending();
    EXPECT_EQ(d.view.asks, kToMenu);
}

TEST(SessionLater, TheStakesFlyOnlyWhileTheStartIsAwaited) {
    Driver waiting;
    reach(waiting, From::SearchingFull);
    // The start check is run here and not through From::Starting, because reach would throw away
    // the delayed step this test is about.
    waiting.session.ticktock();
    waiting.view.asks.clear();
    waiting.view.runPending();
    EXPECT_EQ(waiting.view.asks, (Asks{"animateStakes"}));

    Driver started;
    reach(started, From::SearchingFull);
    started.session.ticktock();
    // The start arrives between asking for the delayed step and running it. The step has to look
    // at the state when it comes due, not when it was requested.
    started.session.onGameStarted(10000, 0);
    started.view.asks.clear();
    started.view.runPending();
    EXPECT_TRUE(started.view.asks.empty()) << "the search screen has gone with the start";
}

// The computer seat asked for and then taken by a person: there is no computer in the room.
TEST(SessionComputerSeat, APersonTakingTheAskedSeatMeansNoComputer) {
    Driver d;
    reach(d, From::SearchingAlone);
    d.session.computerSeatAsked();
    // True from the moment the seat is asked for, before any computer has subscribed.
    EXPECT_TRUE(d.session.computerSeatPresent());
    d.view.asks.clear();
    // The subscriber is not virtual, so the request is taken back and stored as 0. The table row
    // for an ordinary opponent has no such line, because there no computer was asked for.
    d.session.onSubscribeRoomDone(room("r1"), player("other", 2));
    EXPECT_FALSE(d.session.computerSeatPresent());
    EXPECT_EQ(d.view.asks,
              (Asks{"showSeat 1", "stopTimer ComputerSeat", "storeComputerSeat 0", "startTimer RoomFull 0"}));
}

// Leaving with a computer seat: the computer first, the main thread waits a second, then the player.
TEST(SessionComputerSeat, LeavingSignsTheComputerOutASecondBeforeThePlayer) {
    Driver d;
    reach(d, From::SearchingAlone);
    d.session.computerSeatAsked();
    d.session.onSubscribeRoomDone(room("r1"), player("cpu", 2, 1));
    d.session.seatComputer(1, "cpu", "cpu-name");
    d.view.asks.clear();
    d.session.onBackKey();
    // The order matters: the player's own sign-out is followed by the disconnection, so the
    // computer has to be signed out before it. Its id and name are the ones given to seatComputer.
    EXPECT_EQ(d.view.asks,
              (Asks{"signOut cpu r1 cpu-name", "storeComputerSeat 0", "waitForServer 1"} + kToMenu));
}

// A sign-out stored by this player's last room stands until the next login: the back key does nothing.
TEST(SessionLeaving, TheBackKeyAfterAStoredSignOutDoesNothingDuringTheSearch) {
    Driver d;
    reach(d, From::SearchingAlone);
    // The same key from the same point leaves for the menu in the table; the stored sign-out is
    // the only difference.
    d.view.storedSignOut = true;
    d.session.onBackKey();
    EXPECT_TRUE(d.view.asks.empty());
    EXPECT_EQ(d.session.phase(), SessionPhase::Searching);
}

TEST(SessionLeaving, WithoutAConnectionTheWaysOutGoHomeAtOnce) {
    Driver search;
    reach(search, From::SearchingAlone);
    search.view.isConnected = false;
    search.session.leaveSearch();
    // With no server to tell, the sign-out, the disconnection and the kits step are all skipped.
    // Leaving must not wait for a report that would not come.
    EXPECT_EQ(search.view.asks, (Asks{"goToHome"}));

    Driver playing;
    reach(playing, From::Playing);
    playing.view.isConnected = false;
    playing.session.quitConfirmed();
    EXPECT_EQ(playing.view.asks, (Asks{"goToHome"}));
    EXPECT_TRUE(playing.session.clockPaused());
}

// The server closing the connection mid-match stops the turn clock where it stands: no turn runs out
// under the alert.
TEST(SessionLeaving, AConnectionLostMidMatchPausesTheClock) {
    Driver d;
    reach(d, From::Playing);
    // Makes sure the clock was running first, so that the check below proves a change.
    ASSERT_FALSE(d.session.clockPaused());
    d.session.onDisconnectDone(false);
    EXPECT_TRUE(d.session.clockPaused());
}

// The game-over move names the other seat: the panel comes 0.7 s later with that seat first, and it holds
// the scene through the next disconnection.
TEST(SessionEnd, TheGameOverPanelRanksTheWinnerFirstAndHoldsTheScene) {
    Driver d;
    reach(d, From::Playing);
    d.session.onMoveCompleted(move("other", "2|6|1|56|7|7|3|1|1111|0", 1), 5);
    // The sign-out does not wait for the panel: the session is already in Closing while the
    // panel's 0.7 seconds are still pending.
    ASSERT_EQ(d.session.phase(), SessionPhase::Closing);
    d.view.asks.clear();
    // Two steps are pending, the 0.95 second one first and the panel's second. Removing the first
    // leaves the panel's requests alone in the list.
    d.view.pending.erase(d.view.pending.begin());  // the relayed token's walk
    d.view.runPending();
    EXPECT_EQ(d.view.asks, (Asks{"hideDiceBar", "stopTurnFlow", "renderWinnerLayout"}));
    EXPECT_EQ(d.session.ranking(), (std::vector<int>{1, 0}));
    // Showing the panel takes the session from Closing back to Left. A late disconnection then
    // leads to Closing again and not straight to the menu, where it would take the panel away.
    EXPECT_EQ(d.session.phase(), SessionPhase::Left);
    EXPECT_TRUE(d.session.stayOnResult());
}

TEST(SessionComputerSeat, TheComputersSignOutClearsItsSeat) {
    Driver d;
    reach(d, From::SearchingAlone);
    d.session.computerSeatAsked();
    d.session.onSubscribeRoomDone(room("r1"), player("cpu", 2, 1));
    d.session.seatComputer(1, "cpu", "cpu-name");
    d.view.asks.clear();
    d.session.signOutComputer();
    // Only the computer leaves: none of the player's own sign-out lines follow.
    EXPECT_EQ(d.view.asks, (Asks{"signOut cpu r1 cpu-name", "storeComputerSeat 0"}));
    EXPECT_FALSE(d.session.computerSeatPresent());
    EXPECT_EQ(d.session.computerSeat(), -1);
    EXPECT_TRUE(d.session.computerId().empty());
}

// The turn clock: one tick of 0.5 percent each; what each boundary tick does.
struct ClockDriver : Driver {
    // Runs ticks until the view is asked for LINE; the tick's number (from 1), or 0 within LIMIT ticks.
    int tickUntil(const std::string& line, int limit = 400) {
        // Clearing before each tick means that on return asks holds the requests of the matching
        // tick alone, which tests read through asks.back(). Counting from 1 keeps 0 free for
        // "never asked", and 400 ticks are 200 percent, twice a full clock.
        for (int tick = 1; tick <= limit; ++tick) {
            view.asks.clear();
            session.runProgress();
            for (const std::string& ask : view.asks)
                if (ask.rfind(line, 0) == 0) return tick;
        }
        return 0;
    }
    // Goes on from wherever the clock stands, so calling it after tickUntil covers the ticks that
    // follow the match. It counts matching requests, so two in one tick count as two.
    int countOver(const std::string& line, int ticks) {
        int count = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            view.asks.clear();
            session.runProgress();
            for (const std::string& ask : view.asks) count += ask.rfind(line, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST(SessionClock, TheOwnTurnsInputStopsBelowThreePercent) {
    ClockDriver d;
    reach(d, From::Playing);
    EXPECT_EQ(d.tickUntil("stopTurnInput"), 195) << "100 - 0.5 x 195 = 2.5 is the first value below 3";
}

TEST(SessionClock, TheOwnTimeoutMoveGoesOnceOnTheTickThatReachesMinusOne) {
    ClockDriver d;
    reach(d, From::Playing);
    // 100 - 0.5 x 202 = -1. The clock reaches 0 on tick 200, so the move goes out two ticks after
    // the ring is empty.
    EXPECT_EQ(d.tickUntil("sendMove"), 202);
    EXPECT_EQ(d.view.asks.back(), "sendMove 1|100|0|-1|0|0|100|0 r1 own own-name");
    EXPECT_EQ(d.countOver("sendMove", 100), 0) << "below -1 the clock counts on and sends nothing more";
    // By now the clock itself is at about -51 after another 100 ticks; only the value shown is
    // held at 0.
    EXPECT_FLOAT_EQ(d.view.shownClock, 0) << "the ring shows no less than empty";
}

TEST(SessionClock, WithoutAConnectionTheTimeoutIsTheConnectionAlert) {
    ClockDriver d;
    reach(d, From::Playing);
    d.view.isConnected = false;
    // The same tick as the timeout move, so the connection is looked at when the move is due and
    // not before.
    EXPECT_EQ(d.tickUntil("alert"), 202);
    EXPECT_EQ(d.view.asks.back(), kFailed);
}

TEST(SessionClock, TheOtherSeatsClockSendsNothing) {
    ClockDriver d;
    reach(d, From::Playing);
    d.session.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 5);
    // 400 ticks would take a full clock far below the -1 at which the own seat sends its timeout
    // move. This device sends none for a seat played by another person.
    EXPECT_EQ(d.countOver("sendMove", 400), 0);
}

TEST(SessionClock, APausedClockStandsAndSendsNothing) {
    ClockDriver d;
    reach(d, From::Playing);
    d.session.pauseClock();
    EXPECT_EQ(d.countOver("", 400), 0);
    EXPECT_FLOAT_EQ(d.session.turnClock(), 100);
    d.session.renderGameTurnIndicatorResources();
    // One tick after the pause is lifted takes off a single step, so the 400 paused ticks are not
    // made up for.
    d.session.runProgress();
    EXPECT_FLOAT_EQ(d.session.turnClock(), 99.5f) << "the turn indicators' making lets it run again";
}

TEST(SessionClock, TheComputerSeatPlaysOnceAtNinetyPercentOfItsTurn) {
    ClockDriver d;
    reach(d, From::SearchingAlone);
    d.session.computerSeatAsked();
    d.session.onSubscribeRoomDone(room("r1"), player("cpu", 2, 1));
    d.session.seatComputer(1, "cpu", "cpu-name");
    d.session.ticktock();
    d.session.onGameStarted(10000, 0);
    d.session.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 5);
    EXPECT_EQ(d.tickUntil("takeVirtualPlayerTurn"), 20) << "100 - 0.5 x 20 = 90";
    // The 300 ticks run on past the end of the turn, so this also covers the timeout: the computer
    // is asked to play once in the whole turn.
    EXPECT_EQ(d.countOver("takeVirtualPlayerTurn", 300), 0);
}

// The watchdog: the still-here request and the waiting overlay from half a turn without a move, a move
// without a token from 22 s.
TEST(SessionWatchdog, AnswersAtHalfATurnAndPushesTheGameOnAt22Seconds) {
    struct Case {
        double elapsed;
        std::vector<std::string> asks;
    };
    const std::string stillHere = "updateLastTimeInPlayer own own r1";
    // Each pair sits on both sides of a limit and shows that the limit itself counts: 15 acts
    // where 14.9 does not, and 22 where 21.9 does not. At 22 a single call goes through both
    // stages, so the overlay is shown and hidden again before the move with roll 0 is sent.
    const std::vector<Case> cases = {
        {14.9, {}},
        {15, {stillHere, "showWaiting"}},
        {21.9, {stillHere, "showWaiting"}},
        {22, {stillHere, "showWaiting", "hideWaiting", "sendMove 1|0|0|-1|0|0|100|0 r1 own own-name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // A new Driver for each time, so no case benefits from an overlay or request left by the
        // one before.
        Driver d;
        reach(d, From::Playing);
        d.session.checkLastMoveDataTime(c.elapsed);
        EXPECT_EQ(d.view.asks, c.asks);
    }
}

TEST(SessionWatchdog, CountsFromTheLastMove) {
    Driver d;
    reach(d, From::Playing);
    d.session.onMoveCompleted(move("own", "1|3|0|-1|0|0|100|0", 1), 50);
    d.view.asks.clear();
    // 64.9 - 50 = 14.9 seconds since the move, just under the limit of 15. Counted from the start
    // of the match it would be far beyond both limits.
    d.session.checkLastMoveDataTime(64.9);
    EXPECT_TRUE(d.view.asks.empty());
}

TEST(SessionWatchdog, IsQuietOnceTheMatchIsOver) {
    Driver d;
    reach(d, From::Over);
    // Far past 22 seconds, so only the finished match can keep it quiet.
    d.session.checkLastMoveDataTime(500);
    EXPECT_TRUE(d.view.asks.empty());
}

TEST(SessionMoves, AMoveThatCannotBeSentIsTheSendAlert) {
    Driver d;
    reach(d, From::Playing);
    d.view.isConnected = false;
    d.session.sendMoveWithoutToken(4);
    EXPECT_EQ(d.view.asks, (Asks{"alert Server Connection Failed!\nTry Again"}));
}

TEST(SessionMoves, ATokenMoveCarriesTheMoversColourAndTheSeatOnTurnsId) {
    Driver d;
    reach(d, From::Playing);
    // Six numbers are passed and the text has eight fields: the session adds the rest itself,
    // among them the colour 1 in front, and takes the id and name from the seat on turn.
    d.session.sendTokenMove(6, 0, 1, 6, 2, 0);
    EXPECT_EQ(d.view.asks, (Asks{"sendMove 1|6|0|0|1|6|2|0 r1 own own-name"}));
}

}  // namespace
