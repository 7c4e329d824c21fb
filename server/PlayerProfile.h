#pragma once

#include <string>

namespace standin {

// What a login (or the request that seats a computer player) says about a player, as the other seats see
// it. Texts are cut to kMaxText bytes so that every message listing players stays small. What only the
// login reply echoes (device token, game version and the like) is not kept.
struct PlayerProfile {
    static constexpr std::size_t kMaxText = 128;

    // At most kMaxText bytes, cut on a UTF-8 character boundary so that a long text stays valid.
    static std::string cut(std::string text) {
        if (text.size() <= kMaxText) return text;
        std::size_t end = kMaxText;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
        return text;
    }

    std::string name;
    std::string imageUrl;
    std::string facebookId;
    std::string country;
    int boxType = 0;
    int recoverySeconds = 0;
};

}  // namespace standin
