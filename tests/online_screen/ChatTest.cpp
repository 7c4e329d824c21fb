// Chat templates and emoji: the panel, the bubbles and their life in timer ticks, and what a line from
// the room must be to be shown.

#include <algorithm>
#include <string>

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ListView.h"
#include "online/ChatPhrases.h"
#include "tests/online_screen/support/ChatFixture.h"

namespace {

class Chat : public ChatFixture {};

// Finds the text of either kind of bubble: an emoji bubble is itself a Label, while a template
// bubble is a Layout with the Label among its direct children. The bubble must not be null,
// because its children are read as soon as the first cast fails.
engine::Label* bubbleLabel(engine::Node* bubble) {
    if (auto* label = dynamic_cast<engine::Label*>(bubble)) return label;
    for (engine::Node* child : bubble->children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    return nullptr;
}

TEST_F(Chat, TheTableHoldsSixteenEmojiAndFiftyOneTemplatesBetweenTwoEmptyEntries) {
    const auto& emoji = ChatPhrases::emoji();
    ASSERT_EQ(emoji.size(), 16u);
    // The sizes are UTF-8 bytes, not characters: entry 10 is U+23F3, which takes three bytes, and
    // the others take four.
    for (std::size_t i = 0; i < emoji.size(); ++i) EXPECT_EQ(emoji[i].size(), i == 10 ? 3u : 4u) << i;
    EXPECT_EQ(emoji[10], "\u23F3");
    EXPECT_EQ(emoji[15], "\U0001F451");
    const auto& table = ChatPhrases::templateTable();
    ASSERT_EQ(table.size(), 53u);
    EXPECT_EQ(table.front(), "");
    EXPECT_EQ(table.back(), "");
    EXPECT_EQ(table[1], "Hii!!");
    EXPECT_EQ(table[11], "Let's play again!");
    EXPECT_EQ(table[51], "Byee Byee");
    // A line's byte length alone decides whether it is drawn as an emoji or as a template, so a
    // template must be longer than the emoji limit. "Hii!!" has five bytes and just passes; a
    // template of four would fly as an emoji.
    for (std::size_t i = 1; i <= 51; ++i) EXPECT_GT(table[i].size(), ChatPhrases::kEmojiMaxBytes) << table[i];
}

TEST_F(Chat, EveryEmojiIsSentByATapOnItsOwnCell) {
    seat(0);
    for (int i = 0; i < ChatPhrases::kEmojiCount; ++i) {
        SCOPED_TRACE(i);
        ChatPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        engine::ui::Button* button = panel->emojiButton(i);
        ASSERT_NE(button, nullptr);
        // No other emoji's box reaches into this one's.
        for (int j = 0; j < ChatPhrases::kEmojiCount; ++j) {
            if (j == i) continue;
            const engine::Rect a = button->worldBoundingBox();
            const engine::Rect b = panel->emojiButton(j)->worldBoundingBox();
            // Two boxes are apart when one ends before the other begins on at least one axis. The
            // 0.01 lets neighbours share an edge despite float rounding.
            const bool apart = a.maxX() <= b.minX() + 0.01f || b.maxX() <= a.minX() + 0.01f ||
                               a.maxY() <= b.minY() + 0.01f || b.maxY() <= a.minY() + 0.01f;
            EXPECT_TRUE(apart) << "emoji " << j;
        }
        // The tap goes to a point on the screen, not to the button itself, so a cell lying over
        // this one would take it and send the wrong emoji.
        driver.tapAt(centreOf(button));
        // The list of sent lines grows over the whole loop, so its size also shows that one tap
        // sent exactly one line.
        ASSERT_EQ(chosen.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(chosen.back().first, ChatPhrases::emoji()[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(chosen.back().second);
        advance(engine::Stage::kTestFrame);
        EXPECT_EQ(layer->childByTag(ChatPanel::kTag), nullptr);
        advance(3);  // the emoji bubble goes and the chat button is back
    }
}

TEST_F(Chat, ATemplateIsSentAndShownAtTheOwnSeatForItsLifeOfAHundredTicks) {
    seat(0);
    ChatPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->templateList()->itemCount(), 17u);
    engine::ui::Button* niceMove = panel->templateButton("Nice move!");
    ASSERT_NE(niceMove, nullptr);
    ASSERT_TRUE(tap(niceMove));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(std::string("Nice move!"), false));

    // The bubble is there without any time passing: the player's own line is shown by the tap, not
    // by an answer from the room.
    engine::Node* bubble = bubbles->bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tag(), ChatBubbles::kBubbleTag);
    EXPECT_EQ(bubbleLabel(bubble)->string(), "  Asha: Nice move!");
    const engine::Vec2 seat0 = seatCentre(0);
    EXPECT_NEAR(bubble->position().x, seat0.x - 20, 0.01);
    EXPECT_NEAR(bubble->position().y, seat0.y + 50, 0.01);
    advance(engine::Stage::kTestFrame);
    EXPECT_FALSE(chatButton->isVisible());

    advance(4.0);  // 100 ticks: the count stands at 0, not below
    EXPECT_NE(layer->childByTag(ChatBubbles::kBubbleTag), nullptr);
    // A tick lasts 0.04 s, so 100 ticks take 4.0 s and the tick that removes the bubble comes at
    // 4.04 s. The extra 0.06 s passes it.
    advance(0.06);
    EXPECT_EQ(layer->childByTag(ChatBubbles::kBubbleTag), nullptr);
    EXPECT_TRUE(chatButton->isVisible());
}

TEST_F(Chat, BackClosesThePanelWithoutSendingAndThePanelTakesEveryTouch) {
    seat(1);
    int boardTaps = 0;
    engine::ui::Button* dice = engine::ui::Button::create("dice6.png");
    dice->setScale(0.3f);
    dice->setPosition(visibleSize.width * 0.1f, visibleSize.height * 0.03f);
    // The callback counts every touch phase, so even a touch that began on the dice without ending
    // there would show.
    dice->setTouchCallback([&](engine::Widget*, engine::TouchPhase) { ++boardTaps; });
    layer->addChild(dice, 2);
    ChatPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(tap(dice)) << "the open panel covers the board";
    EXPECT_EQ(boardTaps, 0);
    // Read after the panel has opened, so that clicks made by opening it are not counted as those
    // of the back button.
    const int before = clicks();
    ASSERT_TRUE(tap(panel->backButton()));
    EXPECT_EQ(clicks(), before + 2);
    advance(engine::Stage::kTestFrame);
    EXPECT_EQ(layer->childByTag(ChatPanel::kTag), nullptr);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(bubbles->bubble(), nullptr);
}

TEST_F(Chat, TheChatButtonStandsOnTheBoardSideOfTheOwnSeat) {
    seat(0);
    EXPECT_LT(centreOf(chatButton).x, seatCentre(0).x);
    // The layer is emptied before the second seating, so nothing from the first is left on it.
    layer->removeAllChildren();
    advance(0.1);
    seat(1);
    EXPECT_GT(centreOf(chatButton).x, seatCentre(1).x);
}

TEST_F(Chat, AReceivedTemplateNamesTheOpponentByItsStoredNameAtTheOwnSeat) {
    seat(1);
    EXPECT_TRUE(bubbles->onChatReceived("Well played!", kOpponentId));
    engine::Node* bubble = bubbles->bubble();
    ASSERT_NE(bubble, nullptr);
    // The long name is cut to six letters and two dots, while a short one such as "Asha" is shown
    // whole.
    EXPECT_EQ(bubbleLabel(bubble)->string(), "  Bartho..: Well played!");
    // A template stands at the reader's own seat even when the opponent wrote it; the name in the
    // text tells whose it is.
    EXPECT_NEAR(bubble->position().x, seatCentre(1).x - 20, 0.01);
}

TEST_F(Chat, AReceivedEmojiFliesFromTheOpponentsSeatToTheFarSide) {
    // The rows cover both seats and both directions. fromSeat is the sender's seat: the own one
    // for a sent emoji, the other one for a received emoji. The flight depends on that seat alone,
    // from seat 1 to the left edge and from seat 0 to the right.
    struct Case {
        int ownSeat;
        bool received;
        int fromSeat;
        bool towardsLeftEdge;
    };
    for (const Case c : {Case{0, true, 1, true}, Case{1, true, 0, false}, Case{0, false, 0, false},
                         Case{1, false, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.ownSeat) + (c.received ? " received" : " sent"));
        layer->removeAllChildren();
        chosen.clear();
        advance(0.1);
        seat(c.ownSeat);
        const std::string emoji = ChatPhrases::emoji()[3];
        if (c.received) {
            ASSERT_TRUE(bubbles->onChatReceived(emoji, kOpponentId));
        } else {
            ChatPanel* panel = openPanel();
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(tap(panel->emojiButton(3)));
        }
        auto* label = dynamic_cast<engine::Label*>(bubbles->bubble());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), "  " + emoji);
        EXPECT_EQ(label->style().fontFile, "fonts/Symbola.ttf");
        const engine::Vec2 from = seatCentre(c.fromSeat);
        EXPECT_NEAR(label->position().x, from.x, 0.01);
        const float lineY = label->position().y;
        // Wholly above both seat panels from its start to its end, where it hides no name on them.
        const float panelsTop =
            std::max(panels[0]->worldBoundingBox().maxY(), panels[1]->worldBoundingBox().maxY());
        // The height is checked every 0.1 s for 2.4 s, because a check at the two ends alone would
        // miss a dip over the names in mid-flight.
        for (double at = 0; at < 2.4; at += 0.1) {
            EXPECT_GE(label->worldBoundingBox().minY(), panelsTop) << "at " << at << " s";
            advance(0.1);
        }
        EXPECT_NEAR(label->position().y, lineY, 0.01) << "it flies level";
        // The flight to the right ends at a whole number: from an x of 100.7 it would be 370, not
        // 370.7. Without the same truncation here the 0.01 tolerance would fail.
        const float expectedX =
            c.towardsLeftEdge ? 15.0f : static_cast<float>(static_cast<int>(from.x + 270));
        EXPECT_NEAR(label->position().x, expectedX, 0.01);
        // Landed over the seat it flew to. The label is as wide as a wrapped text; its one emoji, drawn
        // first, is about as wide as the line is high.
        const engine::Rect landed = label->worldBoundingBox();
        const float emojiRight = landed.minX() + landed.size.height;
        const engine::Rect to = panels[c.towardsLeftEdge ? 0 : 1]->worldBoundingBox();
        const engine::Rect other = panels[c.towardsLeftEdge ? 1 : 0]->worldBoundingBox();
        // Only the x ranges are compared, since the loop above has already shown that the emoji
        // stays higher than both panels.
        EXPECT_TRUE(landed.minX() < to.maxX() && emojiRight > to.minX());
        EXPECT_FALSE(landed.minX() < other.maxX() && emojiRight > other.minX());
        // An emoji lives 101 ticks of 0.025 s.
        advance(2.525 - 2.4 - 0.05);
        // By now 2.475 s have passed, which is 99 ticks, so the emoji is still up. The next 0.1 s
        // leads to 2.575 s, past its end at 2.525 s.
        EXPECT_NE(layer->childByTag(ChatBubbles::kBubbleTag), nullptr);
        advance(0.1);
        EXPECT_EQ(layer->childByTag(ChatBubbles::kBubbleTag), nullptr);
    }
}

TEST_F(Chat, OnlyTheOpponentsValidLinesAreShown) {
    seat(0);
    struct Case {
        const char* name;
        std::string text;
        std::string sender;
        bool shown;
    };
    // The longest line that is shown; one byte more is refused. The broken rows fail differently:
    // \xC3 opens a two-byte character but a space follows, and the cut emoji has three of its four
    // bytes.
    const std::string longest(511, 'a');
    for (const Case& c :
         {Case{"own echo", "Nice move!", kOwnId, false},
          Case{"a stranger", "Nice move!", "acc-stranger", false}, Case{"no sender", "Nice move!", "", false},
          Case{"512 bytes", std::string(512, 'a'), kOpponentId, false},
          Case{"broken UTF-8", "Nice \xC3 move", kOpponentId, false},
          Case{"a cut emoji", "\xF0\x9F\x91", kOpponentId, false}, Case{"empty", "", kOpponentId, false},
          Case{"511 bytes", longest, kOpponentId, true}, Case{"a format", "%s%n%x", kOpponentId, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bubbles->onChatReceived(c.text, c.sender), c.shown);
        engine::Node* bubble = bubbles->bubble();
        if (c.shown) {
            ASSERT_NE(bubble, nullptr);
            // The text must come out unchanged, so "%s%n%x" also shows that a received line is
            // never used as a format string.
            EXPECT_EQ(bubbleLabel(bubble)->string(), "  Bartho..: " + c.text);
        }
        // Lets a shown bubble run out, so that the next row starts with none and cannot mistake an
        // old bubble for its own.
        advance(5);
        EXPECT_EQ(bubbles->bubble(), nullptr);
    }
}

TEST_F(Chat, FourBytesAreAnEmojiAndFiveATemplate) {
    seat(0);
    // Plain letters serve here because the content is not looked at: four bytes give a bare Label,
    // and one byte more gives a Layout with a name.
    ASSERT_TRUE(bubbles->onChatReceived("abcd", kOpponentId));
    EXPECT_NE(dynamic_cast<engine::Label*>(bubbles->bubble()), nullptr);
    ASSERT_TRUE(bubbles->onChatReceived("abcde", kOpponentId));
    EXPECT_NE(dynamic_cast<engine::ui::Layout*>(bubbles->bubble()), nullptr);
    EXPECT_EQ(bubbleLabel(bubbles->bubble())->string(), "  Bartho..: abcde");
}

TEST_F(Chat, ANewBubbleReplacesTheOldAndCountsAgainFromAHundred) {
    seat(0);
    ASSERT_TRUE(bubbles->onChatReceived("Hello!!", kOpponentId));
    advance(3.0);
    // 3.0 s are 75 ticks of 0.04 s, which leaves about 25 of the 100.
    EXPECT_LT(bubbles->bubbleCountdown(), 30);
    ASSERT_TRUE(bubbles->onChatReceived("Good Luck!", kOpponentId));
    EXPECT_EQ(bubbles->bubbleCountdown(), 100);
    int onScreen = 0;
    // Counts the layer's children by tag, because bubble() gives one node and would not reveal an
    // old bubble left beside the new one.
    for (engine::Node* child : layer->children()) onScreen += child->tag() == ChatBubbles::kBubbleTag ? 1 : 0;
    EXPECT_EQ(onScreen, 1);
    // Six seconds after the first bubble its own count would long have ended, so a bubble still
    // standing here runs on the second count.
    advance(3.0);
    EXPECT_NE(bubbles->bubble(), nullptr) << "the second bubble has its own four seconds";
    EXPECT_FALSE(chatButton->isVisible());
    advance(1.1);
    EXPECT_EQ(bubbles->bubble(), nullptr);
    EXPECT_TRUE(chatButton->isVisible());
}

TEST_F(Chat, TheBubblePictureGrowsInStepsWithTheTextsLength) {
    seat(0);
    struct Case {
        std::size_t bytes;
        float step;
    };
    // The lengths lie on both sides of each limit: up to 15 bytes the picture gets 15 extra, from
    // 16 to 25 it gets 20, and 26 gets 25.
    for (const Case c : {Case{15, 15}, Case{16, 20}, Case{25, 20}, Case{26, 25}}) {
        SCOPED_TRACE(c.bytes);
        // The narrow letter keeps even 26 bytes on one line, which the width sum below relies on.
        const std::string text(c.bytes, 'i');
        // Called directly, so no name is put before the text and its byte count is exactly the one
        // in the row.
        bubbles->renderchatBubbleAtCurrentPlayer(text);
        engine::Node* bubble = bubbles->bubble();
        ASSERT_NE(bubble, nullptr);
        engine::Scale9Sprite* picture = nullptr;
        for (engine::Node* child : bubble->children())
            if (auto* found = dynamic_cast<engine::Scale9Sprite*>(child)) picture = found;
        ASSERT_NE(picture, nullptr);
        const engine::Label* label = bubbleLabel(bubble);
        EXPECT_EQ(label->lineCount(), 1);
        engine::LabelStyle oneLine = label->style();
        // A width of 0 turns wrapping off. The bubble's own label reports its wrap width, so the
        // true length of the text is measured on a second label of the same style.
        oneLine.width = 0;
        const float lineWidth = engine::Label::create(text, oneLine)->contentSize().width;
        // The picture's width is the label's left offset plus the text's width plus the step, so
        // taking away the first two leaves the step.
        EXPECT_NEAR(picture->preferredSize().width - label->position().x - lineWidth, c.step, 0.01);
        EXPECT_NEAR(picture->preferredSize().height - label->contentSize().height, 28, 0.01);
    }
}

}  // namespace
