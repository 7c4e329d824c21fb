/*
 * Gives the shared session globals their values from before any login.
 */
#include "net/Globals.h"

namespace Pawnloom {

int QuillnetSessionID = 0;
std::string accountID;
player_struct playerref;
int RECOVERY_ALLOWANCE_TIME = 0;
bool isRegistration = false;
bool isGuest = true;

}  // namespace Pawnloom
