/*
 * Draws, checks and reads private room codes as plain ints, holding no state; parse() relies on
 * isDigits() before it converts.
 */
#include "menu/RoomCode.h"

#include "engine/services/Random.h"

int RoomCode::generate() {
    engine::Random& random = engine::Random::shared();
    int code = 0;
    while (code == 0) {
        int place = 1;
        for (int i = 0; i < kMaxDigits; ++i) {
            code += random.between(0, 9) * place;
            if (i + 1 < kMaxDigits) place *= 10;
        }
    }
    return code;
}

bool RoomCode::isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int> RoomCode::parse(std::string_view text) {
    // The length is checked before converting: nine digits reach at most 999999999, which fits a
    // 32-bit int.
    if (text.size() > static_cast<size_t>(kMaxDigits) || !isDigits(text)) return std::nullopt;
    int code = 0;
    for (char c : text) code = code * 10 + (c - '0');
    if (code == 0) return std::nullopt;
    return code;
}
