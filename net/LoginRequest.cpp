/*
 * Builds the two signed player payloads, one for the login of the real player and one for a system
 * player added to a room. Both sign the timestamp and the player's name with the caller's key and
 * send those same two values beside the signature.
 */
#include "net/LoginRequest.h"

#include "net/JsonWriter.h"
#include "net/LoginSignature.h"
#include "net/wire/Keys.h"

namespace Pawnloom {

namespace key = wire::key;

namespace {

// Shared by both payloads, so a change affects real and system players alike.
constexpr int KeepAliveSeconds = 6;

}  // namespace

// The parameter named key hides the namespace alias only where it stands alone: before :: the
// compiler looks up namespaces and types, so key::userName is still the wire name while plain key
// is the signing key.
std::string buildAuthRequest(const LoginProfile& profile, std::string_view timestamp, std::string_view key) {
    JsonWriter json;
    json.string(key::userName, profile.userName)
        .string(key::playerTimestamp, timestamp)
        .string(key::playerName, profile.userName)
        .flag(key::isRegistration, profile.isRegistration)
        .string(key::playerId, profile.accountId)
        .flag(key::isGuest, profile.isGuest)
        .string(key::playerFacebookId, profile.facebookId)
        .string(key::playerImageUrl, profile.imageUrl)
        .string(key::playerSignature, buildSignature(timestamp, profile.userName, key))
        .integer(key::playerScore, profile.score)
        .string(key::playerCountry, profile.country)
        .integer(key::playerKeepAlive, KeepAliveSeconds)
        .integer(key::playerRecoveryTime, profile.recoveryTime)
        .string(key::playerLineColor, "#FFFFFF")
        .integer(key::playerGamePlayed, profile.gamesPlayed)
        .integer(key::playerGameWin, profile.gamesWon)
        .integer(key::playerActive, 0)
        .integer(key::playerToken, profile.token)
        .integer(key::playerBoxType, profile.boxType)
        .integer(key::playerVirtual, 0)
        .string(key::playerDeviceToken, profile.deviceToken)
        .string(key::playerGameTitle, "ludo")
        .string(key::playerGamePlatform, "Android")
        .string(key::playerGameDesc, "")
        .string(key::playerGamePackage, profile.packageId)
        .string(key::playerGameVersion, profile.gameVersion);
    return json.print();
}

// The key comes before the timestamp here, the reverse of buildAuthRequest. Both are string views,
// so swapped arguments would compile and put the key into the payload as the timestamp.
std::string buildSystemPlayerInRoomRequest(const player_struct& player, std::string_view roomId,
                                           std::string_view key, std::string_view timestamp,
                                           int recoveryTime) {
    JsonWriter json;
    // Unlike the login, the registration and guest flags are fixed at 1, playerVirtual is 1
    // instead of 0, and games played and won start at 0 whatever the player record holds. The room
    // id travels in the payload, and no player id is written.
    json.integer(key::isRegistration, 1)
        .string(key::userName, player.name)
        .string(key::playerTimestamp, timestamp)
        .string(key::playerName, player.name)
        .integer(key::isSystemPlayer, 1)
        .integer(key::isGuest, 1)
        .string(key::playerCountry, player.country)
        .string(key::playerImageUrl, player.imageUrl)
        .string(key::playerSignature, buildSignature(timestamp, player.name, key))
        .integer(key::playerScore, player.score)
        .integer(key::playerKeepAlive, KeepAliveSeconds)
        .string(key::playerFacebookId, "")
        .integer(key::playerActive, 0)
        .integer(key::playerRecoveryTime, recoveryTime)
        .string(key::playerLineColor, player.lineColour)
        .string(key::roomId, roomId)
        .integer(key::playerGamePlayed, 0)
        .integer(key::playerGameWin, 0)
        .integer(key::playerBoxType, player.boxType)
        .integer(key::playerVirtual, 1);
    return json.print();
}

}  // namespace Pawnloom
