#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ludo/rules/LudoMatch.h"
#include "server/Seat.h"

namespace standin {

// A two-seat room: how it was asked for, who sits in it (in join order) and, once started, the match.
struct Room {
    static constexpr int kSeatCount = 2;

    long long number = 0;
    std::string id;
    std::string name;
    int stakeRoom = 0;
    int privateCode = 0;
    int turnTime = 30;
    int minUsers = 2;
    int maxUsers = 2;
    bool started = false;
    bool finished = false;
    std::vector<Seat> seats;
    std::vector<std::string> reservations;
    std::vector<std::string> startAsked;  // humans who asked to start; let go once the match starts
    int turn = 0;
    int entryFee = 0;
    std::optional<ludo::rules::LudoMatch> match;
    std::chrono::steady_clock::time_point lastMove{};

    int seatOf(const std::string& playerId) const {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            if (seats[i].playerId == playerId) return static_cast<int>(i);
        }
        return -1;
    }
    bool reservedFor(const std::string& playerId) const {
        for (const auto& reserved : reservations) {
            if (reserved == playerId) return true;
        }
        return false;
    }
    bool hasComputer() const {
        for (const auto& seat : seats) {
            if (seat.computer) return true;
        }
        return false;
    }
    int humanCount() const {
        int count = 0;
        for (const auto& seat : seats) count += seat.computer ? 0 : 1;
        return count;
    }
    int freeSeats() const {
        return kSeatCount - static_cast<int>(seats.size()) - static_cast<int>(reservations.size());
    }
};

}  // namespace standin
