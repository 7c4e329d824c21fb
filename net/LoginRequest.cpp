/*
 * Builds the JSON text of two requests, one that logs the user in and one that seats a
 * computer-controlled player. Both fill a local JsonWriter in a fixed member order, with
 * buildSignature supplying the signature along the way, and return the printed text. Neither keeps
 * state nor reads the clock: the caller passes the timestamp.
 */
#include "net/LoginRequest.h"

#include "net/JsonWriter.h"
#include "net/LoginSignature.h"

namespace Pawnloom {

namespace {

// Sent as playerkeepalive by both requests, so a change here affects them together.
constexpr int KeepAliveSeconds = 6;

}  // namespace

// Throws std::bad_alloc when the writer can't create its object or print it.
std::string buildAuthRequest(const LoginProfile& profile, std::string_view timestamp, std::string_view key) {
    JsonWriter json;
    // The signature covers the timestamp and profile.userName, the same values sent as
    // playertimestamp and playername, so a change to one of these must reach the signature call
    // too. The user name goes out under two member names. The flag calls write 1 or 0, not true or
    // false. The line colour, title, platform and empty description are fixed here, not taken from
    // the profile.
    json.string("userName", profile.userName)
        .string("playertimestamp", timestamp)
        .string("playername", profile.userName)
        .flag("isRegistration", profile.isRegistration)
        .string("playerid", profile.accountId)
        .flag("isGuest", profile.isGuest)
        .string("playerfacebookid", profile.facebookId)
        .string("playerimageurl", profile.imageUrl)
        .string("playersignature", buildSignature(timestamp, profile.userName, key))
        .integer("playerscore", profile.score)
        .string("playercountry", profile.country)
        .integer("playerkeepalive", KeepAliveSeconds)
        .integer("playerrecoverytime", profile.recoveryTime)
        .string("playerlinecolor", "#FFFFFF")
        .integer("playergameplayed", profile.gamesPlayed)
        .integer("playergamewin", profile.gamesWon)
        .integer("playeractive", 0)
        .integer("playertoken", profile.token)
        .integer("playerboxtype", profile.boxType)
        .integer("playervirtual", 0)
        .string("playerdevicetoken", profile.deviceToken)
        .string("playergametitle", "ludo")
        .string("playergameplatform", "Android")
        .string("playergamedesc", "")
        .string("playergamepackage", profile.packageId)
        .string("playergameversion", profile.gameVersion);
    return json.print();
}

// The two string_view parameters before recoveryTime are key and then timestamp, the reverse of
// buildAuthRequest; swapping them still compiles but signs with the wrong text.
std::string buildSystemPlayerInRoomRequest(const player_struct& player, std::string_view roomId,
                                           std::string_view key, std::string_view timestamp,
                                           int recoveryTime) {
    JsonWriter json;
    // Registration, guest and system player are always 1 here, and playervirtual is 1 where the
    // login sends 0. Score, country, image, line colour and box type come from the player, while
    // the games played and won are sent as 0 whatever the player holds.
    json.integer("isRegistration", 1)
        .string("userName", player.name)
        .string("playertimestamp", timestamp)
        .string("playername", player.name)
        .integer("isSystemPlayer", 1)
        .integer("isGuest", 1)
        .string("playercountry", player.country)
        .string("playerimageurl", player.imageUrl)
        .string("playersignature", buildSignature(timestamp, player.name, key))
        .integer("playerscore", player.score)
        .integer("playerkeepalive", KeepAliveSeconds)
        .string("playerfacebookid", "")
        .integer("playeractive", 0)
        .integer("playerrecoverytime", recoveryTime)
        .string("playerlinecolor", player.lineColour)
        .string("roomid", roomId)
        .integer("playergameplayed", 0)
        .integer("playergamewin", 0)
        .integer("playerboxtype", player.boxType)
        .integer("playervirtual", 1);
    return json.print();
}

}  // namespace Pawnloom
