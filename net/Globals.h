#pragma once

#include <string>

#include "net/player_struct.h"

namespace Pawnloom {

// Session id of the logged-in player, written into every request frame; 0 while not logged in.
extern int QuillnetSessionID;
// The player's account id: set by connect, replaced by the login reply's "playerid".
extern std::string accountID;
// The server's record of the logged-in player, filled by the login reply.
extern player_struct playerref;
// Seconds the server keeps a dropped player's seat; sent with the login.
extern int RECOVERY_ALLOWANCE_TIME;
extern bool isRegistration;
extern bool isGuest;

}  // namespace Pawnloom
