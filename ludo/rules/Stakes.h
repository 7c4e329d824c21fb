#pragma once

// The stake rooms of the online match, as the menu offers them, the match charges them and the server
// mirrors them.
namespace ludo::rules {

inline constexpr int kStakeRooms = 6;
inline constexpr int kFeeUnit = 1000;

// The stake room a player asked for; one the game does not have is the first.
constexpr int stakeRoomOf(int asked) {
    return asked >= 0 && asked < kStakeRooms ? asked : 0;
}

// What a match in ROOM costs each player: 1000 in the first room and 1000 more in each after it.
constexpr int entryFee(int room) {
    return kFeeUnit * (stakeRoomOf(room) + 1);
}

}  // namespace ludo::rules
