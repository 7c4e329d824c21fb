/*
 * Drives the board view on a headless stage and checks where tokens, badges and dice stand, when
 * they move and which sounds they ask for. The fixture builds the stage and scene, lays out a
 * board and records each sound with its time. Tests add seats, hand the board hand-made move
 * results and run the clock to chosen moments between the steps of an animation. Expected points
 * and scales are worked out in the tests, so an error in the board's own mapping cannot hide
 * itself. Seats are numbered in the order they are added, apart from their colours.
 */
#include "ludo/view/BoardView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Random.h"
#include "ludo/view/SeatColours.h"

namespace ludo {
namespace {

using engine::Vec2;
using engine::ui::Button;
using rules::Board;
using rules::Tile;

// Checks near a due time stay one or two of these away from it, so rounding to whole frames does
// not decide the result.
constexpr double kFrame = engine::Stage::kTestFrame;

// The board on a headless stage with the game's resources, laid out as the offline match lays it out on
// the desktop window, with a recorder for the sounds it asks for.
class BoardViewTest : public ::testing::Test {
  protected:
    // The caches are shared by the whole process, so they are emptied before use in case an
    // earlier test left pictures made under another scale.
    BoardViewTest() {
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        engine::TextureCache::shared().clear();
        engine::SpriteFrameCache::shared().clear();
        stage.setFrameSize({450, 800});
        // The game's design resolution and content scale (pictures made for 1024 x 768).
        stage.setDesignResolution({480, 320});
        // The smaller ratio wins: 768 / 320 = 2.4 against 1024 / 480 = 2.13, so the scale is 2.13.
        stage.setContentScaleFactor(768.0f / 320.0f < 1024.0f / 480.0f ? 768.0f / 320.0f : 1024.0f / 480.0f);
        scene = engine::Scene::create();
        stage.runScene(scene);
        stage.advance(kFrame);
    }
    // Runs before the members are destroyed, so the caches are emptied while the stage still
    // exists.
    ~BoardViewTest() override {
        engine::SpriteFrameCache::shared().clear();
        engine::TextureCache::shared().clear();
    }

    // Default timing is the offline pace, with hop steps of 0.05 s.
    BoardView* makeBoard(BoardTiming timing = {}) { return makeBoard(timing, offlineLayout()); }
    // The sound callback notes the stage time with the file name; it holds a pointer to the
    // fixture, so the board must not ask for sounds after the fixture is gone.
    BoardView* makeBoard(BoardTiming timing, const BoardLayout& layout) {
        BoardView* board = BoardView::create(
            timing, [this](const std::string& file) { sounds.emplace_back(stage.time(), file); });
        scene->addChild(board, 2);
        board->layOut(layout);
        return board;
    }
    // The board's area starts at a quarter of the visible height and takes 0.54 of it, so it ends
    // at 0.79.
    BoardLayout offlineLayout() const {
        const engine::Size visible = stage.visibleSize();
        BoardLayout layout;
        layout.origin = {0, 0.25f * visible.height};
        layout.size = {visible.width, 0.54f * visible.height};
        layout.screen = visible;
        return layout;
    }

    // Where the spec of the board puts something on TILE: x = column x tile width, y = (14 - row) x tile
    // height, plus the offset in tile units; worked out here rather than asked of the map.
    static Vec2 expectedPoint(const BoardView& board, Tile tile, Vec2 offset) {
        const engine::Size size = board.tileMap()->tileSize();
        return {(static_cast<float>(tile.column) + offset.x) * size.width,
                (static_cast<float>(Board::kMapSize - 1 - tile.row) + offset.y) * size.height};
    }
    static void expectAt(const Button* token, Vec2 expected, const std::string& what) {
        EXPECT_NEAR(token->position().x, expected.x, 0.01) << what;
        EXPECT_NEAR(token->position().y, expected.y, 0.01) << what;
    }
    // Each comparison adds 0 or 1, giving the number of times FILE was asked for so far.
    int soundsOf(const std::string& file) const {
        int count = 0;
        for (const auto& [time, played] : sounds) count += played == file;
        return count;
    }
    // Runs the clock to TARGET seconds after START.
    void advanceTo(double start, double target) { stage.advance(start + target - stage.time()); }

    // Sets moved even when FROM equals TO, which lets a test offer the board a move that goes
    // nowhere. Sharing and capture keep their defaults until a test sets them.
    static rules::MoveResult move(int seat, int token, int colour, int from, int to) {
        rules::MoveResult result;
        result.moved = true;
        result.player = seat;
        result.token = token;
        result.colour = colour;
        result.from = from;
        result.to = to;
        result.tile = Board::pathTile(colour, to);
        return result;
    }

    // Declared first and so destroyed last, after the recorded sounds.
    engine::Stage stage;
    engine::Scene* scene = nullptr;
    // Stage time and file name of each sound, in the order asked for.
    std::vector<std::pair<double, std::string>> sounds;
};

// Seat 0 gets colour 2 and seat 1 colour 0, so mixing up seat and colour would show. Names read
// colour, token, seat: "2-3-0" is token 3 of seat 0.
TEST_F(BoardViewTest, SeatsGetFourUntouchableTokensNamedAndTaggedInTheirYardSquares) {
    BoardView* board = makeBoard();
    ASSERT_NE(board->tileMap(), nullptr);
    EXPECT_EQ(board->addSeat(2, {}), 0);
    EXPECT_EQ(board->addSeat(0, {}), 1);
    EXPECT_EQ(board->seatCount(), 2);
    for (int seat = 0; seat < 2; ++seat) {
        const int colour = seat == 0 ? 2 : 0;
        for (int token = 0; token < Board::kTokenCount; ++token) {
            const Button* button = board->tokenButton(seat, token);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->parent(), board->tileMap()) << "tokens scale with the map";
            EXPECT_EQ(button->tag(), token);
            EXPECT_EQ(button->name(),
                      std::to_string(colour) + "-" + std::to_string(token) + "-" + std::to_string(seat));
            EXPECT_FALSE(button->isTouchEnabled());
            EXPECT_EQ(button->describePicture(), SeatColours::tokenPicture(colour));
            expectAt(button, expectedPoint(*board, Board::yardTile(colour, token), {0.05f, 0.3f}),
                     button->name());
        }
    }
    // A seat or token that does not exist gives null, not an exception.
    EXPECT_EQ(board->tokenButton(2, 0), nullptr);
    EXPECT_EQ(board->tokenButton(0, 4), nullptr);
    EXPECT_EQ(board->tokenButtons().size(), 8u);
}

// The same token is placed on the path and then in the yard, because the two use different offsets
// within a tile: {0.25, 0.45} and {0.05, 0.3}.
TEST_F(BoardViewTest, APlacedTokenRestsInTheMiddleOfItsPathSquareOrBackInItsYard) {
    BoardView* board = makeBoard();
    board->addSeat(1, {});
    board->placeToken(0, 3, Board::pathTile(1, 38), false);
    expectAt(board->tokenButton(0, 3), expectedPoint(*board, Tile{0, 6}, {0.25f, 0.45f}), "on (0,6)");
    board->placeToken(0, 3, Board::yardTile(1, 3), true);
    expectAt(board->tokenButton(0, 3), expectedPoint(*board, Board::yardTile(1, 3), {0.05f, 0.3f}), "yard");
}

// Each hop is 0.05 s growing, 0.05 s jumping to the next square and 0.05 s shrinking, with the move sound
// as it lands; the token therefore stands on hop k's square from 0.15 k - 0.05 s on.
TEST_F(BoardViewTest, AMoveHopsSquareBySquareAtTheOfflinePaceAndThenReportsTheLanding) {
    BoardView* board = makeBoard();
    board->addSeat(0, {});
    board->placeToken(0, 1, Board::pathTile(0, 10), false);
    bool landed = false;
    const double start = stage.time();
    ASSERT_TRUE(board->moveToken(move(0, 1, 0, 10, 13), [&] { landed = true; }));
    const Button* token = board->tokenButton(0, 1);
    for (int hop = 1; hop <= 3; ++hop) {
        // The middle of the jump: for hop 1 it lasts from 0.05 to 0.10 s, and this looks at 0.075
        // s.
        advanceTo(start, 0.15 * hop - 0.075);
        EXPECT_NE(token->position(), expectedPoint(*board, Board::pathTile(0, 10 + hop), {0.25f, 0.45f}))
            << "hop " << hop << " is still in the air";
        // The middle of the shrinking step, 0.125 s for hop 1: the token has arrived and its sound
        // has played, but the move is not yet reported.
        advanceTo(start, 0.15 * hop - 0.025);
        expectAt(token, expectedPoint(*board, Board::pathTile(0, 10 + hop), {0.25f, 0.45f}),
                 "hop " + std::to_string(hop));
        EXPECT_EQ(soundsOf("moveSound.mp3"), hop);
        EXPECT_FALSE(landed);
    }
    // Three hops take 3 x 0.15 = 0.45 s, and the report comes only after the last one has shrunk
    // back to full size.
    advanceTo(start, 0.45 + 2 * kFrame);
    EXPECT_TRUE(landed);
    EXPECT_FLOAT_EQ(token->scaleX(), 1.0f);
}

// Three steps of 0.1 s make a hop of 0.3 s. Going from -1 to 0 is the single hop out of the yard
// onto the start square.
TEST_F(BoardViewTest, TheOnlinePaceDoublesEveryHop) {
    BoardTiming online;
    online.hopStepSeconds = 0.1f;
    BoardView* board = makeBoard(online);
    board->addSeat(3, {});
    bool landed = false;
    const double start = stage.time();
    ASSERT_TRUE(board->moveToken(move(0, 0, 3, -1, 0), [&] { landed = true; }));
    // The jump ended at 0.2 s, so the token already stands in place while the last step is still
    // running.
    advanceTo(start, 0.29);
    EXPECT_FALSE(landed) << "one hop takes 0.3 s online";
    expectAt(board->tokenButton(0, 0), expectedPoint(*board, Board::startSquare(3), {0.25f, 0.45f}), "start");
    advanceTo(start, 0.3 + 2 * kFrame);
    EXPECT_TRUE(landed);
}

TEST_F(BoardViewTest, ATokenJoiningAnotherStandsBesideItAtAPlaceDrawnOnceForTheMove) {
    BoardView* board = makeBoard();
    board->addSeat(0, {});
    // Seeded so that the drawn place is the same on each run.
    engine::Random::shared().seed(3);
    rules::MoveResult joining = move(0, 2, 0, 5, 8);
    joining.shared = true;
    board->placeToken(0, 2, Board::pathTile(0, 5), false);
    ASSERT_TRUE(board->moveToken(joining, {}));
    // Longer than the three hops, which need 0.45 s.
    stage.advance(1);
    const engine::Size tile = board->tileMap()->tileSize();
    const Vec2 corner = expectedPoint(*board, Board::pathTile(0, 8), {0, 0.45f});
    const float x = board->tokenButton(0, 2)->position().x;
    // The drawn offset lies between 0.01 and 0.3 tile widths from the tile's left edge; the extra
    // 0.01 on either side only absorbs rounding. The height is not drawn.
    EXPECT_GE(x, corner.x + 0.01f * tile.width - 0.01f);
    EXPECT_LE(x, corner.x + 0.3f * tile.width + 0.01f);
    EXPECT_NEAR(board->tokenButton(0, 2)->position().y, corner.y, 0.01);
}

// The mover lands first; only then does the captured token start back, in one 0.8 s jump between two
// 0.1 s grow and shrink steps, the capture sound as it arrives.
TEST_F(BoardViewTest, ACapturedTokenWalksBackToItsYardOnceTheMoverHasLanded) {
    BoardView* board = makeBoard();
    board->addSeat(0, {});
    board->addSeat(1, {});
    // Colour 1's position 3 is colour 0's position 16.
    const Tile square = Board::pathTile(1, 3);
    ASSERT_EQ(square, Board::pathTile(0, 16));
    board->placeToken(1, 2, square, false);
    board->placeToken(0, 0, Board::pathTile(0, 14), false);
    rules::MoveResult capture = move(0, 0, 0, 14, 16);
    capture.captured = rules::CapturedToken{1, 2, 1, 3};
    capture.shared = true;  // a capture always stands in the middle of the square
    bool landed = false;
    const double start = stage.time();
    ASSERT_TRUE(board->moveToken(capture, [&] { landed = true; }));
    const Button* captured = board->tokenButton(1, 2);
    const Vec2 onSquare = captured->position();

    // The mover needs two hops, 0.3 s, and one frame before that the captured token must not have
    // stirred.
    advanceTo(start, 0.3 - kFrame);
    EXPECT_EQ(captured->position(), onSquare) << "the captured token waits for the mover";
    advanceTo(start, 0.3 + 2 * kFrame);
    EXPECT_TRUE(landed);
    expectAt(board->tokenButton(0, 0), expectedPoint(*board, square, {0.25f, 0.45f}), "mover");
    EXPECT_GT(captured->scaleX(), 1.0f) << "the walk back has begun";
    EXPECT_EQ(soundsOf("killSound.mp3"), 0);

    // Growing and jumping take 0.1 + 0.8 = 0.9 s from the landing, so token and sound arrive at
    // 1.2 s.
    advanceTo(start, 0.3 + 0.9 + 2 * kFrame);
    EXPECT_EQ(soundsOf("killSound.mp3"), 1);
    expectAt(captured, expectedPoint(*board, Board::yardTile(1, 2), {0.05f, 0.3f}), "back in the yard");
    // The last 0.1 s of shrinking ends at 1.3 s and must leave the token at its normal size.
    advanceTo(start, 0.3 + 1.0 + 2 * kFrame);
    EXPECT_FLOAT_EQ(captured->scaleX(), 1.0f);
}

// Called without a move, the walk back takes the same 0.1 + 0.8 + 0.1 = 1 s and reports only when
// all three steps are done.
TEST_F(BoardViewTest, AWalkBackReportsWhenTheTokenIsHome) {
    BoardView* board = makeBoard();
    board->addSeat(3, {});
    board->placeToken(0, 1, Board::pathTile(3, 20), false);
    bool home = false;
    const double start = stage.time();
    board->walkBack(0, 1, [&] { home = true; });
    advanceTo(start, 1.0 - 2 * kFrame);
    EXPECT_FALSE(home);
    advanceTo(start, 1.0 + 2 * kFrame);
    EXPECT_TRUE(home);
    expectAt(board->tokenButton(0, 1), expectedPoint(*board, Board::yardTile(3, 1), {0.05f, 0.3f}), "yard");
}

// False means the callback will not come, so a caller waiting for the landing has to go on by
// itself. The second move names seat 1, but only seat 0 was added.
TEST_F(BoardViewTest, AMoveThatGoesNowhereOrNamesNoTokenRunsNothing) {
    BoardView* board = makeBoard();
    board->addSeat(0, {});
    bool landed = false;
    EXPECT_FALSE(board->moveToken(move(0, 0, 0, 20, 20), [&] { landed = true; }));
    EXPECT_FALSE(board->moveToken(move(1, 0, 0, 20, 22), [&] { landed = true; }));
    // Gives an animation started by mistake the time to land and be noticed.
    stage.advance(1);
    EXPECT_FALSE(landed);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(BoardViewTest, RankBadgesStandOnTheirColoursBadgeSquare) {
    BoardView* board = makeBoard();
    board->showRankBadge(2, 1);
    engine::Node* badge = nullptr;
    // The badge is not returned by the board, so it is found among the map's children by its
    // picture.
    for (engine::Node* child : board->tileMap()->children())
        if (child->describePicture() == "winner1.png") badge = child;
    ASSERT_NE(badge, nullptr);
    // Column 12 gives 12.15 tile widths across, row 12 gives 14 - 12 + 0.35 = 2.35 tile heights
    // up.
    EXPECT_NEAR(badge->position().x, expectedPoint(*board, Tile{12, 12}, {0.15f, 0.35f}).x, 0.01);
    EXPECT_NEAR(badge->position().y, expectedPoint(*board, Tile{12, 12}, {0.15f, 0.35f}).y, 0.01);
    EXPECT_FLOAT_EQ(badge->scaleX(), 0.5f);
}

// The map covers a share of the picture's height that depends on the screen's shape; offline only the
// vertical axis is stretched, online both.
TEST_F(BoardViewTest, TheMapIsStretchedOverThePictureByTheScreensShape) {
    struct Case {
        engine::Size screen;
        bool online;
        float fill;
    };
    // The factor is the screen's width over its height cut to two decimals: 0.5625 becomes 0.56
    // and gets the larger fill, while 0.5701 becomes 0.57 and already counts as wide.
    const Case cases[] = {
        {{450, 800}, false, 0.954f},     // 0.5625: factor 0.56
        {{600, 800}, false, 0.88f},      // 0.75
        {{600, 800}, true, 0.884f},      // 0.75, the online board
        {{570.1f, 1000}, false, 0.88f},  // 0.5701: factor 0.57
    };
    for (const Case& c : cases) {
        // The board's own area stays the same in each case; only the screen shape and the online
        // settings change.
        BoardLayout layout = offlineLayout();
        layout.screen = c.screen;
        if (c.online) {
            layout.pictureCentreY = 0.53f;
            layout.wideScreenFill = 0.884f;
            layout.uniformScale = true;
        }
        BoardView* board = makeBoard({}, layout);
        const engine::Sprite* picture = board->picture();
        const engine::TileMap* map = board->tileMap();
        // The map's height, once scaled, must cover the given share of the picture's unscaled
        // height.
        const float mapScale = picture->contentSize().height * c.fill / map->contentSize().height;
        const float pictureScale = layout.size.height / picture->contentSize().width;
        const std::string what = std::to_string(c.screen.width) + (c.online ? " online" : " offline");
        EXPECT_FLOAT_EQ(map->scaleY(), mapScale) << what;
        EXPECT_FLOAT_EQ(picture->scaleY(), pictureScale) << what;
        // Without uniform scaling the horizontal axis stays at 1, so a mix-up of the two axes
        // would fail here.
        EXPECT_FLOAT_EQ(map->scaleX(), c.online ? mapScale : 1.0f) << what;
        EXPECT_FLOAT_EQ(picture->scaleX(), c.online ? pictureScale : 1.0f) << what;
        EXPECT_EQ(map->position(), picture->position()) << what;
        EXPECT_FLOAT_EQ(picture->position().y, layout.pictureCentreY * layout.size.height) << what;
        // Taken off the scene so that boards do not pile up from case to case.
        board->removeFromParent();
    }
}

// The rolling picture is put into the dice's own parent and takes over its position and colour,
// while the dice itself is hidden until the end.
TEST_F(BoardViewTest, ARollPlaysEightFramesInTheDicesPlaceThenShowsTheDiceAgain) {
    struct Case {
        float frameSeconds;
        float scale;
    };
    // Eight frames last 0.4 s in the first case and 16 / 23, about 0.7 s, in the second.
    for (const Case c : {Case{0.05f, 0.8f}, Case{2.0f / 23.0f, 1.0f}}) {
        BoardTiming timing;
        timing.diceFrameSeconds = c.frameSeconds;
        BoardView* board = makeBoard(timing);
        engine::ui::Layout* panel = engine::ui::Layout::create();
        scene->addChild(panel, 3);
        Button* dice = Button::create("dice6.png");
        dice->setTag(1);
        dice->setPosition({40, 30});
        dice->setColor({0, 255, 0});
        panel->addChild(dice, 2);
        bool rolled = false;
        const double start = stage.time();
        board->rollDice(dice, c.scale, [&] {
            // Checked inside the callback, since the order matters: whoever handles the roll may
            // use the dice at once.
            EXPECT_TRUE(dice->isVisible()) << "the dice is back when the roll is reported";
            rolled = true;
        });
        EXPECT_FALSE(dice->isVisible());
        // Asserted before back() is used, so that the last child is the rolling picture and not
        // the dice. That picture must not be touched again once the roll is over.
        ASSERT_EQ(panel->children().size(), 2u);
        const engine::Node* rolling = panel->children().back();
        EXPECT_EQ(rolling->localZOrder(), BoardView::kRollingDiceZ);
        EXPECT_EQ(rolling->position(), dice->position());
        EXPECT_EQ(rolling->color(), dice->color());
        EXPECT_FLOAT_EQ(rolling->scaleX(), c.scale);

        const double frames = 8.0 * c.frameSeconds;
        advanceTo(start, frames - 2 * kFrame);
        EXPECT_FALSE(rolled);
        EXPECT_FALSE(dice->isVisible());
        advanceTo(start, frames + 2 * kFrame);
        EXPECT_TRUE(rolled);
        EXPECT_EQ(panel->children().size(), 1u) << "the rolling picture is gone";
        panel->removeFromParent();
        board->removeFromParent();
    }
}

// The button's tag decides: 3 is taken as a seat's dice, while 7 is not, and the button then keeps
// the face it had. No board is needed for the call.
TEST_F(BoardViewTest, OnlyASeatsDiceShowsAFace) {
    Button* dice = Button::create("dice6.png");
    dice->setTag(3);
    BoardView::showDiceFace(dice, 4);
    EXPECT_EQ(dice->describePicture(), "dice4.png");
    dice->setTag(7);
    BoardView::showDiceFace(dice, 2);
    EXPECT_EQ(dice->describePicture(), "dice4.png");
}

// Needs no stage, hence no fixture. Blink shades are darker forms of the tints, and picture
// numbers run one ahead of the colours, so colour 3 uses number 4.
TEST(SeatColours, TintsBlinkShadesAndTokenPictures) {
    EXPECT_EQ(SeatColours::tint(0), (engine::Color3B{0, 191, 255}));
    EXPECT_EQ(SeatColours::tint(1), (engine::Color3B{255, 51, 51}));
    EXPECT_EQ(SeatColours::tint(2), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(SeatColours::tint(3), (engine::Color3B{255, 255, 0}));
    EXPECT_EQ(SeatColours::blinkTint(0), (engine::Color3B{0, 102, 204}));
    EXPECT_EQ(SeatColours::blinkTint(3), (engine::Color3B{153, 153, 0}));
    EXPECT_EQ(SeatColours::tokenPicture(0), "playtoken_Game_User1.png");
    EXPECT_EQ(SeatColours::tokenPicture(3), "playtoken_Game_User4.png");
    // A colour outside the range throws, unlike the board's token lookup, which answers with null.
    EXPECT_THROW(SeatColours::tint(7), std::out_of_range);
    EXPECT_THROW(SeatColours::tokenPicture(-1), std::out_of_range);
}

}  // namespace
}  // namespace ludo
