#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/core/Widget.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "online/ScreenShare.h"

// The end of an online match: a board with a turning glow, a star and a congratulation banner, one row per
// seat in finishing order (avatar, crown for the first, name), "WINNER" or "LOOSER" with the reason, and
// Back and Share. It covers the screen without taking its touches; its owner switches off what must not
// be pressed below it. Back hands the leaving to the owner; Share lets the owner finish the match first,
// then shares a picture of the screen.
class WinnerPanel : public engine::ui::Layout {
  public:
    static constexpr int kTag = 3016;
    static constexpr int kBackTag = 20001;
    static constexpr int kShareTag = 2002;
    static constexpr int kOverlayZOrder = 10;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kGlowTurnSeconds = 18.0f;
    static constexpr const char* kWinnerTitle = "WINNER";
    static constexpr const char* kLoserTitle = "LOOSER";
    static constexpr const char* kWonBy = "has won the game!!";
    // A win by four tokens home has no departure to tell of.
    static constexpr const char* kOpponentLost = "has lost the game!!";

    struct Row {
        std::string id;
        std::string name;
        std::string picture;  // a bundled avatar, or an https address
        int colour = 0;
    };
    struct Match {
        std::vector<Row> finishingOrder;  // the winner first
        std::string ownId;
        // Why the opponent lost, when the player won: the stored "PLAYER_WINNER_REASON".
        std::string winnerReason;
        // Puts the rank badge of a row on the game board, by the row's colour.
        std::function<void(int colour, const std::string& badgePicture)> placeBadge;
        std::function<void()> onBack;
        std::function<void()> onShare;
    };

    // Builds the panel on SCENE at its start place, below the screen.
    static WinnerPanel* renderWinnerLayout(engine::Node* scene, engine::Size visibleSize,
                                           engine::Vec2 visibleOrigin, Match match);
    // "winner1.png" to "winner3.png" for ranks 0 to 3: there is no fourth badge.
    static std::string badgePicture(int rank);
    // What the panel shows of a seat's picture when it is not a web picture.
    static std::string localAvatar(const std::string& picture);

    const char* kind() const override { return "WinnerPanel"; }

    // Moves the panel from its start place to where it stays, in kMoveSeconds.
    void moveIn(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    void winnerLayoutButtonClick(engine::Widget* sender, engine::TouchPhase phase);

    bool playerWon() const { return won_; }
    unsigned applauseEffectId() const { return applauseEffectId_; }
    engine::Label* titleLabel() const { return title_.get(); }
    engine::Label* reasonLabel() const { return reason_.get(); }
    engine::ui::Button* backButton() const;
    engine::ui::Button* shareButton() const;
    engine::ui::ListView* rowList() const { return list_.get(); }
    ScreenShare* share() const { return share_.get(); }

  protected:
    WinnerPanel() = default;

  private:
    void build(engine::Size visibleSize, engine::Vec2 visibleOrigin);
    void addRow(std::size_t rank, const Row& row, engine::Vec2 visibleOrigin);
    void addVerdict(engine::Vec2 at);
    void raiseVerdictFor(float rowsBottom, float starBottom, engine::Node* banner);
    void fitRowsBetween(float bottom, float top);

    Match match_;
    bool won_ = false;
    unsigned applauseEffectId_ = 0;
    engine::WeakRef<engine::Label> title_;
    engine::WeakRef<engine::Label> reason_;
    engine::WeakRef<engine::ui::ListView> list_;
    engine::WeakRef<ScreenShare> share_;
};
