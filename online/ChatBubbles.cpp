/*
 * Shows one chat bubble or flying emoji at a time on the parent node and takes it away when a
 * countdown ends. The player's own choices and the screened lines from the room both pass through
 * appendChat or appendEmoji into a render method. That method stops the timer, removes the old
 * bubble, draws the new one at a position taken from the seat panels, hides the chat button and
 * restarts the count. The direction of an emoji travels in emojiReceived_, which has to be set
 * before appendEmoji. Nothing is drawn until this node has a parent.
 */
#include "online/ChatBubbles.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Utf8.h"
#include "ludo/rules/Text.h"
#include "online/ChatPhrases.h"
#include "online/ScreenStyle.h"

using engine::Vec2;
namespace actions = engine::actions;

namespace {

constexpr float kChatFontSize = 15;
constexpr float kEmojiFontSize = 50;
constexpr engine::Color3B kBubbleTint{204, 55, 40};
constexpr float kTextInset = 8;

// The bubble's picture is wider than its text by a step that grows with the text's length in bytes.
float widthStep(const std::string& text) {
    // The bytes counted include the two leading spaces and the sender's name: 15 bytes give 15, 16
    // to 25 bytes give 20, and 26 or more give 25.
    if (text.size() < 16) return 15;
    if (text.size() <= 25) return 20;
    return 25;
}

}  // namespace

ChatBubbles* ChatBubbles::create(ChatSeats seats) {
    auto* bubbles = track(new ChatBubbles());
    bubbles->seats_ = std::move(seats);
    return bubbles;
}

void ChatBubbles::showOwnChoice(const std::string& text, bool emoji) {
    if (emoji) {
        // Makes the emoji start at the player's own seat; the render method reads the flag to
        // choose both the start and the target.
        emojiReceived_ = false;
        appendEmoji(text);
    } else {
        appendChat(text, seats_.ownUserName);
    }
}

bool ChatBubbles::onChatReceived(const std::string& text, const std::string& senderId) {
    if (senderId == seats_.ownId) return false;
    // An empty sender is refused on its own account, as it would otherwise match an opponent whose
    // id is still empty.
    if (senderId.empty() || senderId != seats_.opponentId) {
        engine::log("chat: a line from %s, who holds no seat of this match, is not shown", senderId.c_str());
        return false;
    }
    // Text that sanitize would alter is not valid UTF-8. The limit itself is excluded: 511 bytes
    // pass, 512 do not.
    if (text.empty() || text.size() >= kMaxTextBytes || engine::ui::Utf8::sanitize(text) != text) {
        engine::log("chat: a line of %zu bytes that is no valid text is not shown", text.size());
        return false;
    }
    engine::logDebug("chat on received :%s", text.c_str());
    // Length alone decides for a received line, as it carries no emoji flag: a text this short is
    // drawn as an emoji whatever it says.
    if (text.size() <= ChatPhrases::kEmojiMaxBytes) {
        emojiReceived_ = true;
        appendEmoji(text);
    } else {
        appendChat(text, seats_.opponentName);
    }
    return true;
}

void ChatBubbles::appendChat(const std::string& text, const std::string& senderName) {
    renderchatBubbleAtCurrentPlayer("  " + ludo::rules::shortPlayerName(senderName) + ": " + text);
}

void ChatBubbles::appendEmoji(const std::string& emoji) {
    renderEmojiBubbleAtCurrentPlayer("  " + emoji);
}

void ChatBubbles::renderchatBubbleAtCurrentPlayer(const std::string& text) {
    // The old timer goes first, or its remaining ticks would count against the new bubble.
    unschedule(kTimerKey);
    removeBubble();
    engine::Node* scene = parent();
    if (!scene) return;
    const Vec2 anchor = scene->convertToNodeSpace(worldPositionOf(seats_.ownSeat));

    engine::ui::Layout* bubble = engine::ui::Layout::create();
    bubble->setAnchorPoint({0.5f, 0.5f});
    bubble->setPosition(anchor.x - 20, anchor.y + 50);
    bubble->setTag(kBubbleTag);

    engine::Label* label = engine::Label::create(text, screenstyle::kFont, kChatFontSize);
    label->setAnchorPoint({0, 0});
    // Wrapping drops the text's leading spaces, which kept it off the picture's rounded edge.
    label->setPosition(kTextInset, 20);
    label->setTextColor({255, 255, 255, 255});
    label->enableBold();
    label->setTag(kBubbleTag);
    // Wrapped before the picture is sized, so a long line's second row still lies on the picture.
    label->setWidth(ownPanelWidth() + 14);
    // A second label without wrapping measures the text's true width, so that the picture can be
    // narrower than the wrapping width when the text is short.
    engine::LabelStyle oneLine = label->style();
    oneLine.width = 0;
    const engine::Size one = engine::Label::create(text, oneLine)->contentSize();
    const engine::Size wrapped = label->contentSize();
    engine::Scale9Sprite* picture = engine::Scale9Sprite::create("chat-icon.png");
    picture->setColor(kBubbleTint);
    picture->setAnchorPoint({0, 0});
    // With a wrapped width of 164, a text 100 wide and 14 bytes long gets a picture of 100 + 15 +
    // 8 = 123; one 300 wide and 40 bytes long gets 164 + 25 + 8 = 197.
    picture->setPreferredSize(
        {std::min(one.width, wrapped.width) + widthStep(text) + kTextInset, wrapped.height + 28});
    bubble->addChild(picture);
    bubble->addChild(label);
    bubble->setContentSize({label->contentSize().width - 50, label->contentSize().height + 15});
    scene->addChild(bubble, kBubbleZOrder);
    bubble_ = bubble;

    showChatButton(false);
    startCountdown(kChatTickSeconds);
}

void ChatBubbles::renderEmojiBubbleAtCurrentPlayer(const std::string& text) {
    unschedule(kTimerKey);
    removeBubble();
    engine::Node* scene = parent();
    if (!scene) return;
    const int own = seats_.ownSeat;
    const int from = emojiReceived_ ? seats_.opponentSeat() : own;
    const Vec2 start = scene->convertToNodeSpace(worldPositionOf(from));
    // Sent from seat 0, an emoji flies kEmojiFlightX to the right; sent from the other seat, it
    // flies to kEmojiFarSideX. The cast drops the fraction: a start of 60.7 gives 330.
    float targetX;
    if (!emojiReceived_)
        targetX = own == 0 ? static_cast<float>(static_cast<int>(start.x + kEmojiFlightX)) : kEmojiFarSideX;
    else
        targetX = own == 0 ? kEmojiFarSideX : static_cast<float>(static_cast<int>(start.x + kEmojiFlightX));
    // Reset once the start and the target are settled, so that the next emoji counts as the
    // player's own unless onChatReceived says otherwise.
    emojiReceived_ = false;
    const float lineY = emojiLineY(start.y - 70);

    engine::Label* label = engine::Label::create(text, kEmojiFont, kEmojiFontSize);
    label->setAnchorPoint({0, 0});
    label->setPosition(start.x, lineY);
    label->setWidth(ownPanelWidth() + 14);
    label->setTextColor({255, 255, 255, 255});
    label->enableBold();
    // The emoji font draws in one colour: a dark edge keeps a white emoji seen over the light board.
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setTag(kBubbleTag);
    // The flight and the pulse take 2.1 seconds, less than the 101 ticks of 0.025 seconds, about
    // 2.5, after which the label is removed.
    label->runAction(actions::sequence(actions::moveTo(1.0f, {targetX, lineY}), actions::delay(0.1f),
                                       actions::scaleTo(0.5f, 1.3f), actions::scaleTo(0.5f, 1.0f)));
    scene->addChild(label, kBubbleZOrder);
    bubble_ = label;

    showChatButton(false);
    startCountdown(kEmojiTickSeconds);
}

void ChatBubbles::runRemoveChat(float /*dt*/) {
    bubbleCountdown_ -= 1;
    // A count of 0 still keeps the bubble: the 100th tick leaves 0 and returns, and the next one
    // makes it -1.
    if (bubbleCountdown_ >= 0) return;
    removeBubble();
    showChatButton(true);
    unschedule(kTimerKey);
}

engine::Node* ChatBubbles::bubble() const {
    return bubble_.get();
}

// A seat out of range, or a panel that is gone or has no parent, yields the zero point, so callers
// always get a position.
Vec2 ChatBubbles::worldPositionOf(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(seats_.panels.size())) return {};
    engine::Node* panel = seats_.panels[static_cast<std::size_t>(seat)].get();
    if (!panel || !panel->parent()) return {};
    return panel->parent()->convertToWorldSpace(panel->position());
}

// An emoji 70 below a seat panel's middle lies on the name at the panel's foot: it flies just above the
// seat panels instead, still over the seat it comes from and the seat it lands at.
float ChatBubbles::emojiLineY(float fallback) const {
    engine::Node* scene = parent();
    float top = 0;
    bool found = false;
    for (const auto& seat : seats_.panels) {
        engine::Node* panel = seat.get();
        if (!panel || !panel->parent()) continue;
        // The top is gathered in world space, where panels with different parents compare, and is
        // turned into the scene's space at the end.
        top = std::max(top, panel->worldBoundingBox().maxY());
        for (engine::Node* child : panel->children())
            if (child->isVisible()) top = std::max(top, child->worldBoundingBox().maxY());
        found = true;
    }
    if (!scene || !found) return fallback;
    return scene->convertToNodeSpace({0, top}).y + kEmojiAbovePanels;
}

float ChatBubbles::ownPanelWidth() const {
    const int own = seats_.ownSeat;
    // Without a panel the width is 0, and the render methods then wrap at their extra 14 alone.
    if (own < 0 || own >= static_cast<int>(seats_.panels.size())) return 0;
    engine::Node* panel = seats_.panels[static_cast<std::size_t>(own)].get();
    return panel ? panel->contentSize().width : 0;
}

// The loop goes on until the scene has no child tagged kBubbleTag, so no other child of the scene
// may carry that tag or it would be removed too.
void ChatBubbles::removeBubble() {
    if (engine::Node* shown = bubble_.get()) shown->removeFromParent();
    bubble_.reset();
    // Whatever else stands on the scene under the bubble's tag is an older bubble.
    if (engine::Node* scene = parent())
        while (engine::Node* old = scene->childByTag(kBubbleTag)) old->removeFromParent();
}

void ChatBubbles::startCountdown(float interval) {
    // Each bubble starts from the full count, however far the one before it had come.
    bubbleCountdown_ = kStartCount;
    schedule(
        kTimerKey, [this](float dt) { runRemoveChat(dt); }, interval);
}

void ChatBubbles::showChatButton(bool visible) {
    if (engine::Node* button = chatButton_.get(); button && button->parent()) button->setVisible(visible);
}
