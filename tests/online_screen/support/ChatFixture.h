/*
 * Seats two panels on the inherited layer, adds the bubbles and a chat button, and lets a test
 * open the chat panel by tapping. A test calls seat() first, because until then the panel, bubble
 * and button pointers are null. A choice in the chat panel runs the callback given to the button,
 * which records it in chosen and then hands it to the bubbles. The panels and bubbles are children
 * of layer, and the fixture keeps plain pointers to them.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "online/ChatBubbles.h"
#include "online/ChatPanel.h"
#include "tests/online_screen/support/ScreenFixture.h"

// The two seat panels of an online match where the match scene puts them, a chat button beside the
// player's own, and the bubbles on the match layer; what the player chooses is recorded and shown.
class ChatFixture : public ScreenFixture {
  protected:
    static constexpr const char* kOwnId = "acc-own";
    static constexpr const char* kOpponentId = "acc-opponent";

    // ownSeat must be 0 or 1, since it indexes panels unchecked. Seat 0 is centred at 22% of the
    // visible width and seat 1 at 78%: on a width of 480 that is 105.6 and 374.4 points from the
    // origin.
    void seat(int ownSeat, const std::string& opponentName = "Bartholomew") {
        for (int s = 0; s < 2; ++s) {
            engine::ui::Layout* panel = engine::ui::Layout::create();
            panel->setContentSize({visibleSize.width * 0.35f, 95});
            panel->setAnchorPoint({0.5f, 0.5f});
            panel->setPosition(visibleOrigin.x + visibleSize.width * (s == 0 ? 0.22f : 0.78f),
                               visibleOrigin.y + visibleSize.height * 0.17f);
            panel->setTag(118);
            layer->addChild(panel, 2);
            panels[s] = panel;
        }
        ChatSeats seats;
        seats.ownSeat = ownSeat;
        seats.ownId = kOwnId;
        seats.ownUserName = "Asha";
        seats.opponentId = kOpponentId;
        seats.opponentName = opponentName;
        seats.panels = {panels[0], panels[1]};
        bubbles = ChatBubbles::create(seats);
        layer->addChild(bubbles);
        // The bubbles are created before the button because its callback reaches them through
        // this.
        chatButton = ChatPanel::addChatButton(layer, panels[ownSeat], ownSeat, visibleSize, visibleOrigin,
                                              [this](const std::string& text, bool emoji) {
                                                  chosen.emplace_back(text, emoji);
                                                  bubbles->showOwnChoice(text, emoji);
                                              });
        bubbles->setChatButton(chatButton);
        advance(0.1);
    }
    ChatPanel* openPanel() {
        if (!tap(chatButton)) return nullptr;
        return layer->childByTag<ChatPanel>(ChatPanel::kTag);
    }
    engine::Vec2 centreOf(engine::Node* node) const {
        const engine::Rect box = node->worldBoundingBox();
        return {box.midX(), box.midY()};
    }
    engine::Vec2 seatCentre(int seat) const { return centreOf(panels[seat]); }

    engine::ui::Layout* panels[2] = {nullptr, nullptr};
    ChatBubbles* bubbles = nullptr;
    engine::ui::Button* chatButton = nullptr;
    std::vector<std::pair<std::string, bool>> chosen;
};
