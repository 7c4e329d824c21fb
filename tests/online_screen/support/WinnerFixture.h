#pragma once

#include <string>
#include <utility>
#include <vector>

#include "online/WinnerPanel.h"
#include "tests/online_screen/support/ScreenFixture.h"

// A two-seat match that has just ended: the player "Asha" against "Bartholomew", with the badges the
// panel puts on the board, and Back and Share answered as the match answers them.
class WinnerFixture : public ScreenFixture {
  protected:
    static constexpr const char* kOwnId = "acc-own";
    static constexpr const char* kOpponentId = "acc-opponent";

    WinnerFixture() {
        own = {kOwnId, "Asha", "usr5.png", 2};
        opponent = {kOpponentId, "Bartholomew", "https://pictures.example/bart.png", 0};
    }

    WinnerPanel* show(bool playerWon, const std::string& reason = "has ran out!!") {
        WinnerPanel::Match match;
        match.finishingOrder = playerWon ? std::vector<WinnerPanel::Row>{own, opponent}
                                         : std::vector<WinnerPanel::Row>{opponent, own};
        match.ownId = kOwnId;
        match.winnerReason = reason;
        match.placeBadge = [this](int colour, const std::string& picture) {
            badges.emplace_back(colour, picture);
        };
        match.onBack = [this] { events.push_back("back"); };
        match.onShare = [this] { events.push_back("share"); };
        WinnerPanel* panel =
            WinnerPanel::renderWinnerLayout(layer, visibleSize, visibleOrigin, std::move(match));
        panel->moveIn(visibleSize, visibleOrigin);
        advance(1.1);
        return panel;
    }

    WinnerPanel::Row own;
    WinnerPanel::Row opponent;
    std::vector<std::pair<int, std::string>> badges;
    std::vector<std::string> events;
};
