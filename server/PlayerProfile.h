#pragma once

#include <string>

namespace standin {

// What a login (or the request that seats a computer player) says about a player, as the other seats see
// it. Texts are cut to kMaxText bytes so that every message listing players stays small. What only the
// login reply echoes (device token, game version and the like) is not kept.
struct PlayerProfile {
    static constexpr std::size_t kMaxText = 128;

    std::string name;
    std::string imageUrl;
    std::string facebookId;
    std::string country;
    int boxType = 0;
    int recoverySeconds = 0;
};

}  // namespace standin
