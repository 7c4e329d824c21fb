// A chat bubble, an emoji in flight and the open chat panel drawn offscreen over the seat panels and kept
// as artifacts.

#include "engine/render/Label.h"
#include "online/ChatPhrases.h"
#include "online/MatchTopBar.h"
#include "tests/online_screen/support/ChatFixture.h"
#include "tests/online_screen/support/FrameCapture.h"
#include "tests/online_screen/support/PixelChange.h"

namespace {

// The constructor draws the top bar, seats the player at seat 0 and then paints the seat panels.
// The paint has to come after seat(0), because the loop works on the panels of that seating.
class ChatFrames : public ChatFixture {
  protected:
    ChatFrames() {
        MatchTopBar::renderTopLayout(layer, visibleSize, visibleOrigin, [] {});
        seat(0);
        // Seat panels drawn as the match draws their colours, so a frame shows where the bubbles stand.
        for (auto* panel : panels) {
            panel->setBackgroundType(engine::ui::BackgroundType::Solid);
            panel->setBackgroundColor({6, 18, 36});
            engine::Label* name = engine::Label::create(panel == panels[0] ? "Asha" : "Bartholomew",
                                                        "fonts/Arial Bold.ttf", 18);
            name->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
            panel->addChild(name);
        }
    }
    FrameCapture frames;
};

TEST_F(ChatFrames, TheBubbleTheEmojiAndThePanelAreDrawnWhereTheyStand) {
    ASSERT_TRUE(frames.ready()) << frames.error();
    advance(0.1);
    // This frame is the baseline for every comparison below, so it must be shot before any chat
    // node exists. A node counts as drawn when enough of its own box differs from this picture.
    const auto bare = engine::Image::fromFile(frames.shoot(stage, "chat-none.png"));
    ASSERT_TRUE(bare);

    ASSERT_TRUE(bubbles->onChatReceived("Let's play again!", kOpponentId));
    advance(0.1);
    const auto bubble = engine::Image::fromFile(frames.shoot(stage, "chat-bubble.png"));
    ASSERT_TRUE(bubble);
    engine::Node* shown = bubbles->bubble();
    ASSERT_NE(shown, nullptr);
    for (engine::Node* child : shown->children())
        EXPECT_GT(changedShare(*bubble, *bare, child, visibleSize.width), 0.1);

    // Five seconds outlast a template bubble, so the next frame holds the emoji alone.
    advance(5);
    ASSERT_TRUE(bubbles->onChatReceived(ChatPhrases::emoji()[2], kOpponentId));
    advance(1.7);  // landed and grown
    const auto emoji = engine::Image::fromFile(frames.shoot(stage, "chat-emoji.png"));
    ASSERT_TRUE(emoji);
    EXPECT_GT(changedShare(*emoji, *bare, bubbles->bubble(), visibleSize.width), 0.1);

    // The emoji must be gone here too: the chat button is hidden while a bubble is up, and the
    // bubble would change pixels in the panel's frame.
    advance(5);
    ASSERT_NE(openPanel(), nullptr);
    advance(0.1);
    const auto panel = engine::Image::fromFile(frames.shoot(stage, "chat-panel.png"));
    ASSERT_TRUE(panel);
    auto* chat = layer->childByTag<ChatPanel>(ChatPanel::kTag);
    // Each emoji is measured over its own button, so a single glyph that fails to draw is reported
    // by its index. The share is low because a glyph covers little of its cell.
    for (int i = 0; i < ChatPhrases::kEmojiCount; ++i)
        EXPECT_GT(changedShare(*panel, *bare, chat->emojiButton(i), visibleSize.width), 0.05)
            << "emoji " << i;
    EXPECT_GT(changedShare(*panel, *bare, chat->backButton(), visibleSize.width), 0.3);
}

}  // namespace
