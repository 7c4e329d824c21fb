#pragma once

#include <string>
#include <string_view>

#include "net/LoginProfile.h"
#include "net/player_struct.h"

namespace Pawnloom {

// The login JSON, signed over the user name with the key.
std::string buildAuthRequest(const LoginProfile& profile, std::string_view timestamp, std::string_view key);

// The JSON of the request that seats a computer-controlled player in a room, signed over its name.
std::string buildSystemPlayerInRoomRequest(const player_struct& player, std::string_view roomId,
                                           std::string_view key, std::string_view timestamp,
                                           int recoveryTime);

}  // namespace Pawnloom
