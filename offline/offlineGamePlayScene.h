#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/StorageWrapper.h"
#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "kits/AdsListener.h"
#include "kits/GamesServicesListener.h"
#include "ludo/rules/LudoMatch.h"
#include "ludo/view/BoardView.h"
#include "offline/OfflineMatchSetup.h"

namespace engine {
class Scene;
class Widget;
}  // namespace engine

// The match played on one device: one human against one or three computer players, or two to four
// people passing the device round. The rules live in the match model; this layer turns its decisions into
// token hops, dice rolls, blinking panels, sounds and the delays between turns, and holds the dialogs.
//
// Every delayed step of the match runs as an action of this layer tagged kTurnActionTag, so a restart
// or the end of the scene drops them all at once.
class Utilities;

class offlineGamePlayScene : public engine::Node,
                             public kits::GamesServicesListener,
                             public kits::AdsListener {
  public:
    // Tags the player taps and the tests look for.
    static constexpr int kPanelBackgroundTag = 231;
    static constexpr int kBackButtonTag = 2007;
    static constexpr int kYesTag = 1;
    static constexpr int kNoTag = 0;
    static constexpr int kWinnerBackTag = 2000;
    static constexpr int kWinnerReplayTag = 2001;
    static constexpr int kWinnerPanelTag = 3016;
    static constexpr int kTurnActionTag = 4100;
    static constexpr int kBlinkActionTag = ludo::BoardView::kBlinkActionTag;
    static constexpr int kSoundActionTag = 4102;
    static constexpr int kHumanNameTag = 3;
    static constexpr int kComputerNameTag = 2;

    // Delays between the steps of a turn, in seconds.
    static constexpr float kRollSeconds = 1.0f;
    static constexpr float kEnteredRollAgainSeconds = 1.2f;
    static constexpr float kLocalRollAgainSeconds = 4.0f;
    static constexpr float kComputerMatchRollAgainSeconds = 3.5f;
    static constexpr float kShortPassSeconds = 1.5f;
    static constexpr float kLongPassSeconds = 3.0f;
    static constexpr float kAutomaticRollAgainSeconds = 3.2f;
    static constexpr float kComputerRollAgainSeconds = 2.8f;
    static constexpr float kComputerChainSeconds = 3.0f;
    static constexpr float kWinnerPanelSeconds = 2.0f;
    static constexpr int kScorePerWin = 100;

    static engine::Scene* createScene();
    static offlineGamePlayScene* create();
    ~offlineGamePlayScene() override;

    const char* kind() const override { return "offlineGamePlayScene"; }
    void onEnter() override;
    void onExit() override;

    // --- set-up
    virtual bool init();
    void initializeRoomPlayerArrayAndRenderLayouts();
    void setPlayerLayouts(const std::vector<std::string>& names);
    void renderTopLayout(engine::Size size, engine::Vec2 origin);
    void renderTopLeftPlayerLayout(engine::Size size, engine::Vec2 origin);
    void renderTopRightPlayerLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomLeftPlayerLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomRightPlayerLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomLeftUserLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomRightUserLayout(engine::Size size, engine::Vec2 origin);
    void renderBottonLayout(engine::Size size, engine::Vec2 origin);
    void renderLudoScreen();
    void renderMiddleLayout();
    void initializePlayerArray();
    void addPlayer();
    void blinkBackground(engine::Color3B dark, engine::Color3B light, int turn);
    void stopBlinkingBackground(int turn);
    void playSoundOnce(const std::string& file);

    // --- dice
    void diceClicked(engine::Widget* sender, engine::TouchPhase phase);
    void animateDice(engine::ui::Button* dice);
    void loadDiceTexture(int value, engine::ui::Button* dice);

    // --- tokens and turns
    void btnTokenClicked(engine::Widget* sender, engine::TouchPhase phase);
    void setPlayerTokenPosition(const ludo::rules::MoveResult& move);
    std::vector<engine::ActionPtr> jumpToken(int toPosition, int fromPosition, float xOffset, int colour);
    void MoveToBackToken(const ludo::rules::CapturedToken& captured);
    void checkForTokenWinPosition(const ludo::rules::MoveResult& move);
    int checkForNextTurnIndex(int turn) const;
    void setDiceVisibility(int turn);
    void setFirstDiceVisible(int turn, engine::ui::Button* dice);
    void automaticMoveOneToken(int turn, int dice);
    void animatePlayer(engine::ui::Button* token);
    void stopAnimatingPlayer(int player);
    void stopGame();
    void restartGame();

    // --- the computer
    void playVirtualPlayer(float unused);
    void playVirtualPlayerMove(int dice);
    void playVirtualPlayerWithThreeVirtualPlayer(int turn);
    void computerPlayer(int turn, engine::ui::Button* dice);
    void computerPlayerMove(int dice, engine::ui::Button* diceButton, int turn);

    // --- dialogs, winner panel, ads and leaderboard
    void renderQuitLayout(engine::Size size, engine::Vec2 origin);
    void cancelBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    void onKeyReleased(int keyCode);
    void renderWinnerLayout(engine::Size size, engine::Vec2 origin);
    void winnerLayoutButtonClick(engine::Widget* sender, engine::TouchPhase phase);
    void renderAd(int kind);
    void hideAd(int kind);
    void submitScoreOnLeaderboard();

    // Kit listeners: the log, and the ads covering the screen pausing the music.
    void onConnectionStatusChanged(int status) override;
    void onScoreSubmitted(const std::string& leaderboard, long score, bool ok) override;
    void onAdReceived(const std::string& placement) override;
    void onAdFailedToReceive(const std::string& placement, const std::string& error) override;
    void onAdWillPresentScreen(const std::string& placement) override;
    void onAdWillDismissScreen(const std::string& placement) override;
    void onAdDidDismissScreen(const std::string& placement) override;
    void onAdWillLeaveApplication(const std::string& placement) override;

    // Puts every token where POSITIONS has it (positions[player][token], -1 yard to 56 home), as a scripted
    // or saved position says, with player 0 on turn; false (and nothing changed) when they do not fit.
    bool resumeFrom(const std::vector<std::array<int, 4>>& positions);

    // --- what the match shows, for the host's control mode and the tests
    const std::optional<OfflineMatchSetup>& setup() const { return setup_; }
    bool versusComputer() const { return versusComputer_; }
    const ludo::rules::LudoMatch* match() const { return match_ ? &*match_ : nullptr; }
    const std::vector<int>& _roomPlayerAtt() const { return roomPlayerAtt_; }
    const std::vector<ludo::rules::struct_offline_ludoPlayer>& _playerArr() const;
    std::vector<int> _outOfHomePlayerCount() const;
    std::vector<int> sixCountArray() const;
    std::vector<int> winnerArr() const;
    int currentTurn() const { return match_ ? match_->currentTurn() : -1; }
    int diceValue() const { return diceValue_; }
    bool isPaused() const { return paused_; }
    engine::ui::Button* diceOf(int player) const;
    engine::ui::Button* tokenButton(int player, int token) const;
    engine::ui::Layout* panelOf(int player) const;
    engine::ui::Layout* cornerPanel(int colour) const { return cornerPanels_[colour].get(); }
    engine::ui::Button* backButton() const { return backButton_.get(); }
    engine::TileMap* tileMap() const { return board_ ? board_->tileMap() : nullptr; }
    ludo::BoardView* board() const { return board_.get(); }
    engine::Sprite* turnMarker() const { return turnMarker_.get(); }
    engine::ui::Layout* quitDialog() const { return quitDialog_.get(); }
    engine::ui::Layout* winnerPanel() const { return winnerPanel_.get(); }
    engine::ui::ListView* winnerList() const { return winnerList_.get(); }

  protected:
    offlineGamePlayScene() = default;

  private:
    using Button = engine::ui::Button;
    using Layout = engine::ui::Layout;

    // Set-up helpers.
    void registerWithAds();
    void leaveKits();
    void returnToMenu();
    void stopApplause();
    void buildPanels();
    Layout* makeCornerPanel(int colour, engine::Vec2 position, int zOrder);
    // Where a duel panel's parts stand, as shares of the visible width and of the panel.
    struct DuelPanelLayout {
        float height;
        float x;
        const char* background;
        int colourIndex;  // in the active colours
        float avatarX;
        float avatarScale;
        float nameX;
        int nameTag;
    };
    Layout* buildDuelPanel(const DuelPanelLayout& layout, engine::Size size, engine::Vec2 origin,
                           engine::WeakRef<engine::Label>& nameLabel);
    void removePanels();
    void clearMatchNodes();
    float winnerPanelRestingY(float y) const;
    static void fitWinnerRows(engine::ui::ListView* list);

    // Turn helpers.
    bool isLocal() const;
    bool isDuel() const;
    bool isTrio() const;
    ludo::rules::Draw diceDraw() const;
    int rollFor(int player, ludo::rules::Roller roller);
    engine::Color3B colourOf(int player) const;
    engine::Color3B blinkColourOf(int player) const;
    void after(float seconds, std::function<void()> step);
    void afterSequence(std::vector<engine::ActionPtr> steps);
    void soundAfter(float seconds, const std::string& file);
    void giveDiceBack(int player);
    void continueAfterTappedToken(const ludo::rules::MoveResult& move, int player);
    void passDiceAfterMove(int player, int dice, float computerDelay);
    void passStripToComputer(float passDelay, float computerDelay);
    void markComputerTurnInStrip();
    void handStripToHuman();
    void passDiceAfterNothingMoved(int player, int value);
    void showPlayerFinished(const ludo::rules::MoveResult& move);

    // Touch of dice and tokens goes through here, so that the quit dialog can hold it.
    void setTouchable(engine::Widget* widget, bool on);
    std::vector<engine::Widget*> diceAndTokens() const;
    void holdTouches();
    void restoreTouches();
    void closeQuitDialog();

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    StorageWrapper settings_;
    engine::WeakRef<Utilities> builder_;
    bool versusComputer_ = false;
    std::optional<OfflineMatchSetup> setup_;
    std::string setupError_;
    std::optional<ludo::rules::LudoMatch> match_;

    std::vector<int> roomPlayerAtt_;  // the active colours, in turn order
    std::vector<std::string> names_;
    std::vector<engine::WeakRef<Layout>> panelsInTurnOrder_;
    std::vector<engine::WeakRef<engine::Sprite>> avatars_;

    engine::WeakRef<Layout> topBar_;
    engine::WeakRef<Button> backButton_;
    std::array<engine::WeakRef<Layout>, 4> cornerPanels_;  // by colour
    std::array<engine::WeakRef<Button>, 4> cornerDice_;    // by colour
    std::array<engine::WeakRef<engine::Label>, 4> cornerNames_;
    engine::WeakRef<Layout> humanPanel_;
    engine::WeakRef<Layout> computerPanel_;
    engine::WeakRef<engine::Label> humanName_;
    engine::WeakRef<engine::Label> computerName_;
    engine::WeakRef<Layout> duelStrip_;
    engine::WeakRef<Button> stripDice_;
    engine::WeakRef<engine::Sprite> turnMarker_;
    engine::WeakRef<engine::Sprite> downArrow_;

    // The board, its token buttons (seat = player index) and their animations.
    engine::WeakRef<ludo::BoardView> board_;

    int diceValue_ = 0;
    int blinkingTurn_ = -1;
    bool paused_ = false;
    // The touch states held while the quit dialog is open, applied when it closes.
    std::map<engine::Widget*, std::pair<engine::WeakRef<engine::Widget>, bool>> heldTouches_;
    // What the one-against-one computer would have done next had the quit dialog not been open.
    std::function<void()> heldContinuation_;
    bool computerRollHeld_ = false;

    engine::WeakRef<engine::LayerColor> quitDimLayer_;
    engine::WeakRef<Layout> quitDialog_;
    engine::WeakRef<engine::LayerColor> winnerDimLayer_;
    engine::WeakRef<Layout> winnerPanel_;
    engine::WeakRef<engine::ui::ListView> winnerList_;
    std::vector<unsigned> applauseIds_;
    bool listeningToAds_ = false;
    bool listeningToGamesServices_ = false;
};
