#pragma once

// How far an online session has come. The session moves forward through these; only a refused login goes
// back (Reconnecting, then Connecting again), and a result on the screen goes between Over, Left and
// Closing as disconnections are reported and the player leaves it.
enum class SessionPhase {
    Connecting,      // signing in
    Reconnecting,    // a refused login is being disconnected to sign in again; its report is no way out
    Joining,         // signed in: looking for a room of the stake room (or of the private code)
    CreatingRoom,    // no room to join: this device's own room has been asked for
    JoiningOwnRoom,  // the own room exists and is being joined; a second failed join is final
    Subscribing,     // joined: the subscription's answer is awaited
    Seating,         // subscribed: the room's players have been asked for
    Searching,       // the seats are known (the start check holds): waiting for the second player
    Starting,        // the room is full and this device has asked the server to start
    Playing,         // the server started the match: turns, clock and watchdog run
    Over,            // the match is decided; the result holds the scene through a disconnection
    Left,            // decided and signed out; the result still holds the scene through a disconnection
    Closing,         // decided, and the next disconnection report leaves for the menu
    Leaving,         // signed out before the end: the disconnection's report leaves for the menu
    Gone,            // the menu has been asked for: nothing more happens here
};

const char* phaseName(SessionPhase phase);
