#pragma once

// The member names of every message the client and the server exchange, spelt as they travel (misspellings
// and mixed case included). The requests' builders, the client's decoders and the server's readers and
// builders all name a member through these, so a name is written once.

namespace Pawnloom::wire::key {

// Any reply that carries its result only.
inline constexpr char result[] = "result";

// The login (code 0) and the computer seat's login in a room (code 32), and the login's reply.
inline constexpr char userName[] = "userName";
inline constexpr char playerTimestamp[] = "playertimestamp";
inline constexpr char isRegistration[] = "isRegistration";
inline constexpr char isGuest[] = "isGuest";
inline constexpr char isSystemPlayer[] = "isSystemPlayer";
inline constexpr char playerSignature[] = "playersignature";
inline constexpr char playerKeepAlive[] = "playerkeepalive";
inline constexpr char playerRecoveryTime[] = "playerrecoverytime";
inline constexpr char playerLineColor[] = "playerlinecolor";
inline constexpr char playerActive[] = "playeractive";
inline constexpr char playerToken[] = "playertoken";
inline constexpr char playerVirtual[] = "playervirtual";
inline constexpr char playerDeviceToken[] = "playerdevicetoken";
inline constexpr char playerGameTitle[] = "playergametitle";
inline constexpr char playerGamePlatform[] = "playergameplatform";
inline constexpr char playerGameDesc[] = "playergamedesc";
inline constexpr char playerGamePackage[] = "playergamepackage";
inline constexpr char playerGameVersion[] = "playergameversion";
inline constexpr char iosCurrentVersion[] = "ios_current_version";
inline constexpr char iosMinVersion[] = "ios_min_version";
inline constexpr char androidCurrentVersion[] = "android_current_version";
inline constexpr char androidMinVersion[] = "android_min_version";
inline constexpr char versionUpdateDisplayMsg[] = "version_update_displaymsg";
inline constexpr char versionUpdateMsg[] = "version_update_msg";
inline constexpr char dailyBonus[] = "daily_bonus";

// A player, in the login and its reply, the live room's players and a subscriber.
inline constexpr char playerId[] = "playerid";
inline constexpr char playerName[] = "playername";
inline constexpr char playerImageUrl[] = "playerimageurl";
inline constexpr char playerCountry[] = "playercountry";
inline constexpr char playerSessionId[] = "playersessionid";
inline constexpr char playerFacebookId[] = "playerfacebookid";
inline constexpr char playerScore[] = "playerscore";
inline constexpr char playerGameWin[] = "playergamewin";
inline constexpr char playerGamePlayed[] = "playergameplayed";
inline constexpr char playerBoxType[] = "playerboxtype";
// The subscribed player's name (not the login's "userName").
inline constexpr char subscriberName[] = "username";

// Rooms: joining, creating, subscribing, the live room and leaving.
inline constexpr char roomId[] = "roomid";
inline constexpr char goldenRoom[] = "goldenroom";
inline constexpr char privateCode[] = "privatecode";
inline constexpr char minUser[] = "minuser";
inline constexpr char maxUser[] = "maxuser";
inline constexpr char maxPreferred[] = "maxpreferred";
inline constexpr char roomOwner[] = "roomowner";
inline constexpr char turnTime[] = "turntime";
inline constexpr char isActive[] = "isactive";
inline constexpr char creationDate[] = "creationdate";
inline constexpr char turnIndex[] = "turnindex";
inline constexpr char players[] = "players";
inline constexpr char activePlayerCount[] = "activeplayercount";
inline constexpr char leftUserPlayerId[] = "leftuserplayerid";
inline constexpr char emptyTurn[] = "emptyturn";
// The live room's board.
inline constexpr char score[] = "score";
inline constexpr char box[] = "box";
inline constexpr char owner[] = "owner";
inline constexpr char boardH[] = "boardh";
inline constexpr char boardV[] = "boardv";

// Moves, the game's start, turns and scores.
// The mover's request (code 8) carries "moveData"; the update to the room carries "movedata".
inline constexpr char moveDataSent[] = "moveData";
inline constexpr char moveDataRelayed[] = "movedata";
inline constexpr char currentTurnPlayerId[] = "currentturnplayerid";
inline constexpr char sender[] = "sender";
inline constexpr char id[] = "id";
inline constexpr char nextTurn[] = "nextturn";
inline constexpr char nextTurnIndex[] = "nextturnindex";
inline constexpr char playerSize[] = "playersize";

// Chat and the notices of players who leave, pause or come back.
inline constexpr char chat[] = "chat";
inline constexpr char senderName[] = "sendername";
inline constexpr char user[] = "user";
// The user-left-room notice's player, capitalised as the server sends it.
inline constexpr char userCapitalised[] = "User";
inline constexpr char isLobby[] = "isLobby";

}  // namespace Pawnloom::wire::key
