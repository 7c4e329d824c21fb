#pragma once

namespace standin {

// Deliberate misbehaviour for tests of the client and the online match: each switch makes the server do
// one thing a real server might, and that a test needs on demand. All off by default.
struct FaultSwitches {
    int loginResult = 0;           // the result of every login reply; non-zero refuses the login
    int loginDelayMs = 0;          // the login reply waits this long
    bool loginSilent = false;      // logins get no answer at all
    bool joinFails = false;        // requests 2 and 4 never find or join a room
    bool emptyPlayerList = false;  // reply 10 lists no players
    bool duplicateStart = false;   // the game-started update goes out twice
    bool withholdRelay = false;    // moves are answered but never relayed
    bool coalescePairs = false;    // two queued messages to one connection go out in one write
    int silentCloseOn = -1;        // a request with this code closes its connection without an answer
    long long refuseWatchOf = 0;   // the loop cannot watch the Nth accepted connection, as if epoll refused
};

}  // namespace standin
