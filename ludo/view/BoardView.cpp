/*
 * Shows the board, its tokens, the rolling dice and the blinking panels, and leaves the rules to
 * its callers. The tokens are children of the tile map, so they are placed in the map's
 * coordinates and stretched along with it. A move becomes a sequence of actions on the token's
 * button, and the sounds, a captured token's way back and the caller's callback are steps inside
 * that sequence. A view whose map could not be read still works, but without tokens or badges.
 */
#include "ludo/view/BoardView.h"

#include <cmath>

#include "engine/core/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "ludo/rules/TokenName.h"
#include "ludo/view/SeatColours.h"

namespace ludo {
namespace {

namespace actions = engine::actions;
using engine::ui::Button;
using rules::Board;

// Up to this width/height factor a screen counts as narrow (16:9 and taller).
constexpr float kNarrowScreenFactor = 0.56f;

// Both the loader and the frame animation take their names from here, so a frame that is played is
// also one that was loaded.
std::vector<std::string> rollingFrames() {
    std::vector<std::string> frames;
    for (int i = 1; i <= BoardView::kRollingFrames; ++i)
        frames.push_back("diceSide_" + std::to_string(i) + ".png");
    return frames;
}

// The rolling frames are single pictures; the frame animation finds them by name in the frame cache.
void loadRollingFrames() {
    auto& frames = engine::SpriteFrameCache::shared();
    for (const std::string& name : rollingFrames()) {
        // Frames cached by an earlier roll are not loaded again, which makes it cheap to call this
        // before each roll.
        if (frames.hasFrame(name)) continue;
        if (auto texture = engine::TextureCache::shared().addImage(name))
            frames.addFrame(name, engine::SpriteFrame::wholeTexture(texture));
    }
}

}  // namespace

BoardView::BoardView(const BoardTiming& timing, PlaySound playSound)
    : timing_(timing), playSound_(std::move(playSound)) {}

// Returns a view even when the map cannot be read. tileMap_ then stays null, and the methods that
// need it test for that.
BoardView* BoardView::create(const BoardTiming& timing, PlaySound playSound) {
    auto* view = track(new BoardView(timing, std::move(playSound)));
    engine::TileMap* map = engine::TileMap::create(kTileMapFile);
    if (!map) {
        engine::log("board: the board map %s cannot be read", kTileMapFile);
        return view;
    }
    view->tileMap_ = map;
    view->tileLayer_ = map->layerNamed(kTileLayerName);
    // The map is drawn stretched, so its texture is smoothed instead of showing hard texel edges.
    if (view->tileLayer_ && view->tileLayer_->texture())
        view->tileLayer_->texture()->setFilter(engine::TextureFilter::Linear);
    return view;
}

void BoardView::layOut(const BoardLayout& layout) {
    setContentSize(layout.size);
    setPosition(layout.origin);
    const engine::Vec2 centre{0.5f * layout.size.width, layout.pictureCentreY * layout.size.height};
    engine::Sprite* picture = engine::Sprite::create(layout.picture);
    picture->setPosition(centre);
    addChild(picture, kPictureZ);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture_ = picture;

    // Cutting the factor to two decimals puts 16:9 screens on the narrow side: 1080 / 1920 is
    // 0.5625, which becomes 0.56 and passes the <= test in stretchToPicture.
    screenFactor_ = std::floor(layout.screen.width / layout.screen.height * 100) / 100;
    engine::TileMap* map = tileMap_.get();
    if (!map) return;
    map->setAnchorPoint({0.5f, 0.5f});
    map->setPosition(centre);
    addChild(map, kMapZ);
    stretchToPicture(layout);
}

// The map is drawn for a square picture; the picture is stretched to the panel's height and the map to
// the share of the picture that its squares cover on this screen's shape.
void BoardView::stretchToPicture(const BoardLayout& layout) {
    // Both pointers must be set by now; layOut calls this only after adding the picture and
    // finding a map.
    engine::Sprite* picture = picture_.get();
    engine::TileMap* map = tileMap_.get();
    const float fill = screenFactor_ <= kNarrowScreenFactor ? layout.narrowScreenFill : layout.wideScreenFill;
    const engine::Size pictureSize = picture->contentSize();
    const engine::Size mapSize = map->contentSize();
    // The size tests here and below avoid dividing by zero when a picture or map has no extent.
    // For a square picture the width stands for the height: a 500 x 500 picture on a panel 1000
    // high is scaled by 2.
    if (pictureSize.width > 0) {
        const float scale = layout.size.height / pictureSize.width;
        if (layout.uniformScale)
            picture->setScale(scale);
        else
            picture->setScaleY(scale);
    }
    if (mapSize.height > 0) {
        // With a picture 1000 high, a fill of 0.954 and a map 900 high, the scale is 954 / 900 =
        // 1.06.
        const float scale = pictureSize.height * fill / mapSize.height;
        if (layout.uniformScale)
            map->setScale(scale);
        else
            map->setScaleY(scale);
    }
}

// --- seats and tokens

int BoardView::addSeat(int colour, const Button::TouchCallback& onTokenTouched) {
    // The count before the push is the new seat's index, so seats must be added in turn order for
    // the player number in the token names to match. Without a map the seat is still recorded,
    // with empty token slots, and later seats keep their numbers.
    const int seat = seatCount();
    Seat record;
    record.colour = colour;
    if (engine::TileMap* map = tileMap_.get()) {
        for (int token = 0; token < Board::kTokenCount; ++token) {
            Button* button = Button::create(SeatColours::tokenPicture(colour));
            button->setPosition(restingPoint(Board::yardTile(colour, token), kYardOffset));
            button->setTag(token);
            button->setName(rules::TokenName{colour, token, seat}.text());
            // The callback is already set, but a tap does nothing until touch is enabled on the
            // button.
            button->setTouchEnabled(false);
            button->setTouchCallback(onTokenTouched);
            map->addChild(button, kTokenZ);
            record.tokens[static_cast<std::size_t>(token)] = button;
        }
    }
    seats_.push_back(record);
    return seat;
}

int BoardView::seatColour(int seat) const {
    if (seat < 0 || seat >= seatCount()) return -1;
    return seats_[static_cast<std::size_t>(seat)].colour;
}

// Null for an unknown seat or token and for a seat added without a map; the methods below rely on
// this instead of checking their arguments themselves.
Button* BoardView::tokenButton(int seat, int token) const {
    if (seat < 0 || seat >= seatCount() || !Board::isTokenIndex(token)) return nullptr;
    return seats_[static_cast<std::size_t>(seat)].tokens[static_cast<std::size_t>(token)].get();
}

std::vector<Button*> BoardView::tokenButtons() const {
    std::vector<Button*> buttons;
    for (const Seat& seat : seats_)
        for (const auto& token : seat.tokens)
            if (token) buttons.push_back(token.get());
    return buttons;
}

// OFFSET is a share of a tile, not a distance: on a tile 40 wide, an x of 0.25 lies 10 to the
// right of the corner. The result is in the map's coordinates and fits only the map's children.
engine::Vec2 BoardView::restingPoint(rules::Tile tile, engine::Vec2 offset) const {
    engine::TileMap* map = tileMap_.get();
    if (!map) return {};
    const engine::Size tileSize = map->tileSize();
    const engine::Vec2 corner = map->positionAt(tile.column, tile.row);
    return {corner.x + offset.x * tileSize.width, corner.y + offset.y * tileSize.height};
}

void BoardView::placeToken(int seat, int token, rules::Tile tile, bool inYard) {
    if (Button* button = tokenButton(seat, token))
        button->setPosition(restingPoint(tile, inYard ? kYardOffset : kPathOffset));
}

// --- moves

std::vector<engine::ActionPtr> BoardView::hopActions(int colour, int from, int to, float xOffset) const {
    // Each square takes three timed steps, so a move over 3 squares at 0.05 s a step lasts 0.45 s.
    // XOFFSET applies to every square on the way, not just the last.
    const float step = timing_.hopStepSeconds;
    std::vector<engine::ActionPtr> hops;
    for (const rules::Tile tile : Board::hopTiles(colour, from, to)) {
        hops.push_back(actions::scaleTo(step, kHopScale));
        hops.push_back(actions::jumpTo(step, restingPoint(tile, {xOffset, kPathOffset.y}), kHopHeight, 1));
        // Sounds as the token touches down, before it shrinks. The callback holds a bare this, so
        // the action must not outlive the view.
        hops.push_back(actions::call([this] { play("moveSound.mp3"); }));
        hops.push_back(actions::scaleTo(step, 1.0f));
    }
    return hops;
}

// A token joining another on a square without capturing it stands beside it, at a place drawn once for
// the move; alone (or after a capture) it stands in the middle.
float BoardView::landingOffsetX(const rules::MoveResult& move) {
    if (!move.shared || move.captured) return kPathOffset.x;
    const double unit = engine::Random::shared().unit();
    return kSharedOffsetMinX + static_cast<float>(unit) * (kSharedOffsetMaxX - kSharedOffsetMinX);
}

// When this returns false nothing was started and LANDED will not be called, so the caller has to
// carry on by itself. A refused move ends here too, because its player is -1 and has no button.
bool BoardView::moveToken(const rules::MoveResult& move, Done landed) {
    Button* button = tokenButton(move.player, move.token);
    if (!button || move.to == move.from) return false;
    std::vector<engine::ActionPtr> steps = hopActions(move.colour, move.from, move.to, landingOffsetX(move));
    if (move.captured) {
        // The captured token starts back only once the mover has landed.
        const rules::CapturedToken captured = *move.captured;
        // The capture is held by value because the action runs later, when MOVE may be gone.
        steps.push_back(actions::call([this, captured] { walkBack(captured.player, captured.token, {}); }));
    }
    // walkBack only starts an action on the other token's button, so after a capture LANDED is
    // called while the captured token is still on its way, not once it is home.
    if (landed) steps.push_back(actions::call(std::move(landed)));
    button->runAction(actions::sequence(std::move(steps)));
    return true;
}

// One high jump leads straight to the token's own yard square, whatever square it stood on. HOME
// is called after the token has shrunk back, and not at all if there is no such button.
void BoardView::walkBack(int seat, int token, Done home) {
    Button* button = tokenButton(seat, token);
    if (!button) return;
    const engine::Vec2 target = restingPoint(Board::yardTile(seatColour(seat), token), kYardOffset);
    std::vector<engine::ActionPtr> steps;
    steps.push_back(actions::scaleTo(kWalkBackGrowSeconds, kHopScale));
    steps.push_back(actions::jumpTo(kWalkBackJumpSeconds, target, kHopHeight, 1));
    steps.push_back(actions::call([this] { play("killSound.mp3"); }));
    steps.push_back(actions::scaleTo(kWalkBackGrowSeconds, 1.0f));
    if (home) steps.push_back(actions::call(std::move(home)));
    button->runAction(actions::sequence(std::move(steps)));
}

// RANK picks the picture, 1 giving winner1.png. Each call adds one more badge to the map.
void BoardView::showRankBadge(int colour, int rank) {
    engine::TileMap* map = tileMap_.get();
    if (!map) return;
    engine::Sprite* badge = engine::Sprite::create("winner" + std::to_string(rank) + ".png");
    badge->setScale(0.5f);
    badge->setPosition(restingPoint(Board::badgeSquare(colour), kBadgeOffset));
    map->addChild(badge, kBadgeZ);
}

// Never ends by itself; stopPulsing is what ends it. Each round finishes at scale 1, so the next
// one starts from the token's normal size.
void BoardView::pulse(engine::Node* token) {
    if (!token) return;
    token->runAction(actions::repeatForever(actions::sequence(actions::scaleTo(kPulseSeconds, kPulseScale),
                                                              actions::scaleTo(kPulseSeconds, 1.0f))));
}

void BoardView::stopPulsing(int seat) {
    for (int token = 0; token < Board::kTokenCount; ++token) {
        Button* button = tokenButton(seat, token);
        if (!button) continue;
        // This ends every action on the button, not only the pulse. A hop or walk back under way
        // would stop where it is and its callbacks would be lost, so call this before starting a
        // move for the seat.
        button->stopAllActions();
        // The pulse may have been caught half grown.
        button->setScale(1.0f);
    }
}

// --- dice

void BoardView::rollDice(Button* dice, float scale, Done rolled) const {
    // A dice that is null or not in a scene tree is not rolled, and ROLLED is not called.
    engine::Node* parent = dice ? dice->parent() : nullptr;
    if (!parent) return;
    // Must come before the sprite is created, which looks up its first frame by name in the cache.
    loadRollingFrames();
    // A temporary sprite with the same place and tint stands in for the button while the frames
    // run.
    dice->setVisible(false);
    engine::Sprite* rolling = engine::Sprite::createWithSpriteFrameName("diceSide_1.png");
    rolling->setPosition(dice->position());
    rolling->setColor(dice->color());
    rolling->setScale(scale);
    parent->addChild(rolling, kRollingDiceZ);
    // The button may be destroyed during the roll. The weak reference then turns null and only
    // ROLLED is called.
    engine::WeakRef<Button> button = dice;
    // The button is shown again before ROLLED runs, so the callback finds the real dice in view;
    // the sprite goes last. Eight frames at 0.05 s make a roll of 0.4 s.
    rolling->runAction(
        actions::sequence(actions::frameAnimation(rollingFrames(), timing_.diceFrameSeconds, false),
                          actions::call([button, rolled = std::move(rolled)] {
                              if (button) button->setVisible(true);
                              if (rolled) rolled();
                          }),
                          actions::removeSelf()));
}

// A button whose tag is outside 0 to 3 keeps its picture. VALUE goes into the file name unchecked,
// 5 giving dice5.png.
void BoardView::showDiceFace(Button* dice, int value) {
    if (!dice || dice->tag() < 0 || dice->tag() > 3) return;
    dice->loadTextureNormal("dice" + std::to_string(value) + ".png");
}

// --- panel tints

void BoardView::blink(engine::Node* background, engine::Color3B dark, engine::Color3B light) {
    if (!background) return;
    // Starting again replaces the earlier blink, so two never fight over the colour; other actions
    // on the panel go on.
    background->stopAllActionsByTag(kBlinkActionTag);
    engine::ActionPtr blinking = actions::repeatForever(
        actions::sequence(actions::tintTo(0, dark), actions::delay(0.5f), actions::tintTo(0, light),
                          actions::delay(0.5f), actions::tintTo(0, dark)));
    // The tag belongs on the outer, repeating action, since that is the one the panel runs and the
    // stop calls look for.
    blinking->setTag(kBlinkActionTag);
    background->runAction(std::move(blinking));
}

// The blink can stop on either colour, so the panel's resting colour is set explicitly.
void BoardView::stopBlink(engine::Node* background, engine::Color3B colour) {
    if (!background) return;
    background->stopAllActionsByTag(kBlinkActionTag);
    background->setColor(colour);
}

// A view made without a sound callback stays silent.
void BoardView::play(const std::string& file) const {
    if (playSound_) playSound_(file);
}

}  // namespace ludo
