#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace standin {

// One logged-in connection.
struct Session {
    long long connection = 0;
    int id = 0;
    std::string playerId;
    std::vector<std::string> computers;  // computer players it asked for
    int recoverySeconds = 0;
    // Wrong private codes one connection may try at once: a player typing a code (which the game tries
    // three times) never meets the limit.
    static constexpr double kCodeBurst = 6;

    // The wrong codes it may still try (refilled with time), and whether the limit has refused it since
    // it last had every try back.
    double codeTries = kCodeBurst;
    std::chrono::steady_clock::time_point codeTriesAt{};
    bool codeLimited = false;
};

}  // namespace standin
