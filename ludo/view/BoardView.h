#pragma once

// The Ludo board on screen, shared by both match scenes: the board picture with the tile map stretched
// over it, the token buttons standing on their squares, the hops of a move, the walk back to the yard
// after a capture, the rank badges, and the dice roll and faces on whatever dice button a scene has.
//
// A scene uses it like this:
//   1. board_ = ludo::BoardView::create(timing, playSound) reads the tile map (renderLudoScreen);
//   2. board_->layOut(layout) puts the picture and the map in the rectangle the scene gives, and the
//      scene adds the view to itself (renderMiddleLayout);
//   3. board_->addSeat(colour, onTokenTouched) once per player, in turn order (or as seats arrive):
//      four untouchable token buttons in the colour's yard, tagged with their token index and named
//      colour-token-seat, whose touches go to the scene;
//   4. for each move the rules decide, board_->moveToken(move, landed) hops the token square by square
//      and walks a captured token back to its yard once the mover has landed, then calls `landed`;
//      pulse / stopPulsing show which tokens a roll can move (the scene decides which take touches);
//   5. rollDice(dice, scale, rolled) and showDiceFace(dice, value) animate the scene's own dice buttons.
// The view knows nothing of its scene: sounds go through the playSound hook (the scene decides whether
// sound is on), touches through the callback given to addSeat, and completion through the callbacks.
// Every animation is an action of a node of the view (or of the dice's parent), so removing the view or
// leaving the scene stops them all.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/rules/Board.h"
#include "ludo/rules/MoveResult.h"
#include "ludo/rules/Tile.h"
#include "ludo/view/BoardLayout.h"
#include "ludo/view/BoardTiming.h"

namespace ludo {

class BoardView : public engine::ui::Layout {
  public:
    using PlaySound = std::function<void(const std::string& file)>;
    using Done = std::function<void()>;

    static constexpr const char* kTileMapFile = "NewTileMap_64.tmx";
    static constexpr const char* kTileLayerName = "Tile Layer 1";
    static constexpr int kPictureZ = 2;
    static constexpr int kMapZ = 3;
    static constexpr int kTokenZ = 1;
    static constexpr int kBadgeZ = 1;
    static constexpr int kRollingDiceZ = 15;
    // The action a panel's blink runs under, so that a new blink or its end replaces only that.
    static constexpr int kBlinkActionTag = 4101;

    // Where a token rests on its tile, in tile units.
    static constexpr engine::Vec2 kYardOffset{0.05f, 0.3f};
    static constexpr engine::Vec2 kPathOffset{0.25f, 0.45f};
    static constexpr engine::Vec2 kBadgeOffset{0.15f, 0.35f};
    // A token joining an occupied square stands beside it: x drawn once per move in this range.
    static constexpr float kSharedOffsetMinX = 0.01f;
    static constexpr float kSharedOffsetMaxX = 0.3f;

    static constexpr float kHopScale = 1.2f;
    static constexpr float kHopHeight = 5;
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kWalkBackGrowSeconds = 0.1f;
    static constexpr float kWalkBackJumpSeconds = 0.8f;
    static constexpr int kRollingFrames = 8;

    // Reads the tile map; a map that cannot be read is logged and the board shows its picture alone.
    static BoardView* create(const BoardTiming& timing, PlaySound playSound);

    // Sizes and places the view, adds the picture and the map, and stretches the map over the picture.
    void layOut(const BoardLayout& layout);
    // floor(width / height x 100) / 100 of the screen the board was laid out for.
    float screenFactor() const { return screenFactor_; }

    engine::TileMap* tileMap() const { return tileMap_.get(); }
    engine::TileMapLayer* tileLayer() const { return tileLayer_.get(); }
    engine::Sprite* picture() const { return picture_.get(); }

    // --- seats and tokens
    // The next seat (returned), playing COLOUR, with its four tokens in the yard and touches off.
    int addSeat(int colour, const engine::ui::Button::TouchCallback& onTokenTouched);
    int seatCount() const { return static_cast<int>(seats_.size()); }
    int seatColour(int seat) const;
    // Null for a seat or token the board does not have.
    engine::ui::Button* tokenButton(int seat, int token) const;
    std::vector<engine::ui::Button*> tokenButtons() const;
    // Where something stands on TILE with an offset in tile units, in the map's points.
    engine::Vec2 restingPoint(rules::Tile tile, engine::Vec2 offset) const;
    // Puts a token at once where it rests, in its yard or alone on a path square.
    void placeToken(int seat, int token, rules::Tile tile, bool inYard);

    // --- moves
    // The hops of a move: one grow, jump and shrink per square, with the move sound at each landing.
    std::vector<engine::ActionPtr> hopActions(int colour, int from, int to, float xOffset) const;
    // Plays MOVE of the rules on its token: the hops (beside the token already there when the square is
    // shared), then the walk back of a captured token, then LANDED. False when nothing moves.
    bool moveToken(const rules::MoveResult& move, Done landed);
    // Sends a token back to its yard square in one long jump, with the capture sound, then HOME.
    void walkBack(int seat, int token, Done home);
    // The rank badge of a colour that has brought its four tokens home.
    void showRankBadge(int colour, int rank);
    // The slow pulse of a token that the roll lets move, and its end for all tokens of a seat.
    static void pulse(engine::Node* token);
    void stopPulsing(int seat);

    // --- dice
    // Hides DICE and plays the rolling frames in its place (scaled by SCALE, in the dice's colour); then
    // shows the dice again and calls ROLLED.
    void rollDice(engine::ui::Button* dice, float scale, Done rolled) const;
    // The face of VALUE on a dice button; only dice tagged 0 to 3 (a seat) change.
    static void showDiceFace(engine::ui::Button* dice, int value);

    // --- panel tints
    // A player's panel background blinks DARK and LIGHT half a second each until stopBlink sets COLOUR.
    static void blink(engine::Node* background, engine::Color3B dark, engine::Color3B light);
    static void stopBlink(engine::Node* background, engine::Color3B colour);

  protected:
    BoardView(const BoardTiming& timing, PlaySound playSound);

  private:
    struct Seat {
        int colour = 0;
        std::array<engine::WeakRef<engine::ui::Button>, rules::Board::kTokenCount> tokens;
    };

    static float landingOffsetX(const rules::MoveResult& move);
    void stretchToPicture(const BoardLayout& layout);
    void play(const std::string& file) const;

    BoardTiming timing_;
    PlaySound playSound_;
    engine::WeakRef<engine::TileMap> tileMap_;
    engine::WeakRef<engine::TileMapLayer> tileLayer_;
    engine::WeakRef<engine::Sprite> picture_;
    std::vector<Seat> seats_;
    float screenFactor_ = 0;
};

}  // namespace ludo
