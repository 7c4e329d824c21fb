#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "online/ChatSeats.h"

// The bubbles of an online match's chat: a template text in a red bubble at the player's own seat panel
// (for sent and received texts alike, naming the sender), an emoji that flies from the sender's seat
// towards the other side, just above the seat panels so that their names stay readable. One bubble at a time:
// a new one replaces the old and counts again from 100, one tick every 0.04 s for a text and every 0.025 s
// for an emoji, and goes after the 101st tick. The chat button hides while a bubble shows. It also screens
// what arrives from the room: only the opponent's seat may speak, and only in valid UTF-8 shorter than the
// client's own limit.
class ChatBubbles : public engine::Node {
  public:
    static constexpr int kBubbleTag = 147;
    static constexpr int kBubbleZOrder = 2;
    static constexpr float kStartCount = 100;
    static constexpr float kChatTickSeconds = 0.04f;
    static constexpr float kEmojiTickSeconds = 0.025f;
    static constexpr std::size_t kMaxTextBytes = 512;
    static constexpr float kEmojiFlightX = 270;
    static constexpr float kEmojiFarSideX = 15;
    static constexpr float kEmojiAbovePanels = 4;
    static constexpr const char* kTimerKey = "runRemoveChat";
    static constexpr const char* kEmojiFont = "fonts/Symbola.ttf";

    // Bubbles go on the node this one is added to.
    static ChatBubbles* create(ChatSeats seats);
    const char* kind() const override { return "ChatBubbles"; }

    void setSeats(ChatSeats seats) { seats_ = std::move(seats); }
    const ChatSeats& seats() const { return seats_; }
    void setChatButton(engine::Node* button) { chatButton_ = button; }

    // What the player chose in the chat panel, shown at once.
    void showOwnChoice(const std::string& text, bool emoji);
    // A chat line of the room. False when it is not shown: the server's echo of the player's own line,
    // a sender other than the opponent, or a text that is not valid UTF-8 below kMaxTextBytes.
    bool onChatReceived(const std::string& text, const std::string& senderId);

    void appendChat(const std::string& text, const std::string& senderName);
    void appendEmoji(const std::string& emoji);
    void renderchatBubbleAtCurrentPlayer(const std::string& text);
    void renderEmojiBubbleAtCurrentPlayer(const std::string& text);
    void runRemoveChat(float dt);

    float bubbleCountdown() const { return bubbleCountdown_; }
    engine::Node* bubble() const;

  protected:
    ChatBubbles() = default;

  private:
    engine::Vec2 worldPositionOf(int seat) const;
    float ownPanelWidth() const;
    float emojiLineY(float fallback) const;
    void removeBubble();
    void startCountdown(float interval);
    void showChatButton(bool visible);

    ChatSeats seats_;
    engine::WeakRef<engine::Node> chatButton_;
    engine::WeakRef<engine::Node> bubble_;
    float bubbleCountdown_ = kStartCount;
    bool emojiReceived_ = false;
};
