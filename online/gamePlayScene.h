#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsListener.h"
#include "kits/GamesServicesListener.h"
#include "kits/ShareListener.h"
#include "ludo/rules/LudoMatch.h"
#include "ludo/rules/MoveText.h"
#include "ludo/view/BoardView.h"
#include "net/ChatRequestListener.h"
#include "net/ConnectionRequestListener.h"
#include "net/NotificationListener.h"
#include "net/RoomRequestListener.h"
#include "net/TurnBasedRoomRequestListener.h"
#include "net/ZoneRequestListener.h"
#include "net/liveroom_struct.h"
#include "net/move_struct.h"
#include "net/player_struct.h"
#include "net/room_struct.h"
#include "online/ChatBubbles.h"
#include "online/ChatSeats.h"
#include "online/MatchToast.h"
#include "online/MatchTopBar.h"
#include "online/OnlineAlert.h"
#include "online/Player_C.h"
#include "online/QuitDialog.h"
#include "online/session/OnlineSession.h"
#include "online/session/SessionView.h"

namespace engine {
class Scene;
class Widget;
}  // namespace engine

// The online match: two seats in a room of the game server, the player's own and a person on another
// device or a computer seat this device plays. The server decides whose turn it is and relays every move
// to both seats; this layer signs in, finds the room, rolls and moves for the seats it drives, sends each
// move as a move text and shows the relayed moves of the others. The rules are the shared match model.
class gamePlayScene : public engine::Node,
                      public Pawnloom::ConnectionRequestListener,
                      public Pawnloom::RoomRequestListener,
                      public Pawnloom::NotificationListener,
                      public Pawnloom::ZoneRequestListener,
                      public Pawnloom::TurnBasedRoomRequestListener,
                      public Pawnloom::ChatRequestListener,
                      public kits::AdsListener,
                      public kits::GamesServicesListener,
                      public kits::ShareListener {
  public:
    // Tags other screens and the tests find nodes by.
    static constexpr int kSearchLayerTag = 403;
    static constexpr int kSpinnerActionTag = 404;
    static constexpr int kMiddleCoinTag = 406;
    static constexpr int kOwnStakeCoinTag = 407;
    static constexpr int kFramePictureTag = 401;
    static constexpr int kFrameNameTag = 402;
    static constexpr int kSeatPanelTag = 118;
    static constexpr int kPanelPictureTag = 102;
    static constexpr int kPanelNameTag = 103;
    static constexpr int kPanelCoinTag = 308;
    static constexpr int kFirstStarTag = 290;
    static constexpr int kRemotePictureTag = 16619;
    static constexpr int kSeat0BadgeTag = 16617;
    static constexpr int kSeat1BadgeTag = 16618;
    static constexpr int kRingClipTag = 148;
    static constexpr int kRingTag = 134;
    static constexpr int kChatButtonTag = 132;
    static constexpr int kWaitingOverlayTag = 8006;
    static constexpr int kDiceActionTag = 3017;
    static constexpr int kHandOverActionTag = 4200;
    static constexpr int kPulseActionTag = 4201;
    static constexpr int kFrameSlideActionTag = 4202;
    static constexpr float kFrameSlideSeconds = 0.3f;

    static constexpr float kSearchLimitSeconds = 60;
    static constexpr float kComputerSeatSeconds = OnlineSession::kComputerSeatSeconds;
    static constexpr float kStartCheckSeconds = OnlineSession::kStartCheckSeconds;
    static constexpr float kFirstTurnSeconds = 1.0f;
    static constexpr float kStartWatchdogSeconds = OnlineSession::kStartWatchdogSeconds;
    static constexpr float kTurnWatchdogSeconds = OnlineSession::kTurnWatchdogSeconds;
    static constexpr int kStandardTurnSeconds = OnlineSession::kStandardTurnSeconds;

    // The alert for a connection that failed or was lost; a move that cannot be sent has its own wording.
    static constexpr const char* kConnectionFailed = OnlineSession::kConnectionFailed;
    static constexpr const char* kSendFailed = OnlineSession::kSendFailed;

    static engine::Scene* createScene();
    static gamePlayScene* create();
    ~gamePlayScene() override;

    const char* kind() const override { return "gamePlayScene"; }
    virtual bool init();
    void onKeyReleased(int keyCode);

    // --- the client's listener slots, in the order the scene overrides them
    void onConnectDone(int result) override;
    void onDisconnectDone(int result) override;
    void onJoinRoomDone(Pawnloom::room_struct room) override;
    void onSystemPlayerCreated(Pawnloom::liveroom_struct room) override;
    void onSubscribeRoomDone(Pawnloom::room_struct room, Pawnloom::player_struct player) override;
    // A line that arrives before addChatButton has created the bubbles is logged and dropped.
    // Later lines are shown after the seats have been read again.
    void onChatReceived(Pawnloom::chat_struct chat) override;
    void onUserPaused(std::string user, std::string locationId, bool isLobby) override;
    void onUserResumed(std::string user, std::string locationId, bool isLobby) override;
    void onUpdatePropertyDone(Pawnloom::liveroom_struct room) override;
    void onSendMoveDone(int result) override;
    void onRoomCreated(Pawnloom::room_struct room) override;
    void onMoveCompleted(Pawnloom::move_struct move) override;
    void onGetLiveRoomInfoDone(Pawnloom::liveroom_struct room) override;
    void onPrivateChatReceived(std::string sender, std::string message) override;
    void onUserJoinedRoom(Pawnloom::room_struct room, std::string user) override;
    void onStartGameDone(int result) override;
    void onGameStarted(std::string sender, std::string roomId, std::string nextTurn, int nextTurnIndex,
                       int playerSize) override;
    void onStopGameDone(int result) override;
    void onUserLeftRoom(Pawnloom::room_struct room, std::string user) override;
    void onSignOutFromRoomDone(Pawnloom::liveroom_struct room, std::string leftPlayerId,
                               std::string leftPlayerName, int activePlayerCount) override;
    void onShareState(const kits::ShareResponse& response) override;
    void onScoreSubmitted(const std::string& leaderboard, long score, bool ok) override;

    // --- seat records and configuration
    void populateCurrentPlayer();
    Player_C convertPlayerStructToClass(Pawnloom::player_struct player);
    static std::vector<std::string> split(const std::string& text, char separator);
    static void split(const std::string& text, char separator, std::vector<std::string>& parts);

    // --- connection and matchmaking
    void connectToLudoServer(Player_C player);
    bool verifyUserExistence();
    void savePlayerSettings(const char* accountId, int score, int played, int won, const char* name,
                            const char* pictureUrl, int boxType, const char* country,
                            const char* versionMessage, const char* latestVersion,
                            int versionMessageVisibility, int dailyBonus);
    static std::string generateRoomName(const std::tm& now);
    std::string generateRoomName();
    void updateCurrentRoomInfo(Pawnloom::room_struct room);
    void checkPlayerFound();
    void putToastNoPlayerFound(std::string text);

    // --- the computer seat
    void manuallyAddVirtualPlayer(float unused);
    void startGameVirtualPlayer(float unused);
    void takeVirtualPlayerTurn();
    void playVirtualPlayer(float unused);
    void manuallySignOutVirtualPlayer();

    // --- start and stakes
    void ticktock(float unused);
    void startGameOnServer();
    void animateGoldCoin();
    void startGame();
    void renderGameTurnIndicatorResources();
    void renderProgressTimerToPlayers();
    void putTurnIndicatorProgressContainer(int seat, bool schedule);
    void updateCurrentPlayerscoreOnserver(std::string playerId, int balance);

    // --- turns and the move text
    void diceClicked(engine::Widget* sender, engine::TouchPhase phase);
    // Touch handler that addSeatTokens hands to the board for a seat's tokens, so one method
    // serves both seats.
    void btnTokenClicked(engine::Widget* sender, engine::TouchPhase phase);
    void automaticMoveOneToken(int seat, int dice);
    void sendData(int typeToken, int diceValue, int turn, int destTokenIndex, int coordX, int coordY,
                  int curTokenIndex, int playerIndex, std::string moverId);
    void updatePlayerPositionOnBoard(int dest, int dice, int seat, int tokenIndex);
    void movetonextturnwithindex(int nextTurn, int dest, int dice);
    void moveArrow(engine::Sprite* arrow);

    // --- clock, skipped turns, watchdog
    void runProgress(float unused);
    void updateEmptyTurnLayout(int seat, int count);
    void checkLastMoveDataTime(float unused);

    // --- end and leaving
    void checkForTokenWinPosition(const ludo::rules::MoveResult& move, int seat);
    // The second argument has no effect: callers pass 0 or 1 with the same result.
    void discloseWinner(int seat, int unused);
    // Only the number of finished seats decides whether the match ends; the seat argument is not
    // read.
    void stopGame(int finishedCount, int seat);
    // Needs a live connection. Without one it only logs and returns, leaving the caller to find
    // another way out, as signOutSeats does with goToHome.
    void signOutCurrentPlayer();
    // Leaving before the match has ended: the computer seat first and, a second later, the player.
    void signOutSeats();
    void setSignOut(bool signedOut);
    // The answer comes from storage and not from a member, so it reflects the last value stored
    // under that key.
    bool getSignOut();
    void goToHome();
    // The winner's pot, stored and sent once, before any sign-out can close the connection.
    void creditPot();

    // --- seat panels and the search screen
    void renderSearchForOnlinePalyer(engine::Size size, engine::Vec2 origin);
    void searchOnlinePlayer(int index);
    void addNewSubscribedPlayerOnBoard(int index);
    void initializeRoomPlayerArrayAndRenderLayouts();
    void renderBottomLeftUserLayout(engine::Size size, engine::Vec2 origin);
    void renderBottomRightUserLayout(engine::Size size, engine::Vec2 origin);
    void renderBottonLayout(engine::Size size, engine::Vec2 origin);
    // Creates the board but does not attach it to the scene; renderMiddleLayout must follow before
    // anything is visible. A second call while a board exists does nothing.
    void renderLudoScreen();
    // Attaches the board and lays it out over the full width, starting at 25% of the height and
    // taking 54% of it. On a screen 1000 high it runs from 250 to 790. A board that already has a
    // parent is left as it is.
    void renderMiddleLayout();
    // A board without seats is kept. Otherwise the replacement starts with no seats, so
    // addSeatTokens has to be called again for seat 0 and then seat 1.
    void initializePlayerArray();

    // --- the screen half: alerts, toasts, top bar, dialogs, winner panel
    void renderAlertLayout(const std::string& text);
    void renderToastLayout(const std::string& text);
    void LoadActivityIndicator();
    void removeActivityIndicator();
    void checkInternetConnection();
    void renderTopLayout(engine::Size size, engine::Vec2 origin);
    void renderQuitLayout(engine::Size size, engine::Vec2 origin);
    void renderWinnerLayout(engine::Size size, engine::Vec2 origin);
    void submitWinToLeaderboard();
    // --- chat
    void addChatButton();
    // Does nothing unless both the client and the chat bubbles exist. The text is sent first and
    // then shown locally as the player's own choice.
    void chatTemplateChosen(const std::string& text, bool emoji);
    // Builds a fresh snapshot on each call. While the second seat is empty the opponent's id and
    // name keep their defaults, and a seat without a panel yields no panel pointer.
    ChatSeats chatSeats() const;
    void playSoundOnce(const std::string& file);

    // --- what the match shows, for the host's control mode and the tests
    const OnlineSession& session() const { return session_; }
    const std::vector<Player_C>& roomPlayers() const { return session_.roomPlayers(); }
    const Player_C& ownPlayer() const { return session_.ownPlayer(); }
    const Pawnloom::room_struct& currentRoom() const { return session_.currentRoom(); }
    const ludo::rules::LudoMatch* match() const { return session_.match(); }
    int ownSeat() const { return session_.ownSeat(); }
    int currentTurn() const { return session_.currentTurn(); }
    int localTurn() const { return session_.localTurn(); }
    int entryFee() const { return session_.entryFee(); }
    int pot() const { return session_.pot(); }
    int stakeRoom() const { return session_.stakeRoom(); }
    float turnClock() const { return session_.turnClock(); }
    bool hasStarted() const { return session_.hasStarted(); }
    bool computerSeatPresent() const { return session_.computerSeatPresent(); }
    int computerSeat() const { return session_.computerSeat(); }
    const std::vector<int>& ranking() const { return session_.ranking(); }
    engine::ui::Button* diceButton() const { return diceButton_.get(); }
    engine::ui::Button* tokenButton(int seat, int token) const;
    engine::ui::Layout* seatPanel(int seat) const;
    // The search screen's frame of the own player (0) or the opponent (1), or null once the search is over.
    engine::ui::Layout* searchFrame(int side) const;
    engine::ui::Button* backButton() const { return backButton_.get(); }
    engine::Label* potLabel() const { return potLabel_.get(); }
    engine::TileMap* tileMap() const;
    ludo::BoardView* board() const { return board_.get(); }
    engine::ui::Layout* winnerPanel() const { return winnerPanel_.get(); }
    ChatBubbles* chatBubbles() const { return chatBubbles_.get(); }
    QuitDialog* quitDialog() const { return quitDialog_.get(); }
    OnlineAlert* alertPanel() const { return alertPanel_.get(); }
    engine::Sprite* turnArrow() const { return turnArrow_.get(); }
    // The move the scene will play for the computer seat, for tests that set up a position.
    void setPositions(const std::vector<std::array<int, 4>>& positions);

  protected:
    // Keeps outside code from constructing the scene directly, while a derived class still can.
    gamePlayScene() = default;

  private:
    using Button = engine::ui::Button;
    using Layout = engine::ui::Layout;

    // The scene as the session's view: what the session decides, drawn and sent (gamePlaySceneView.cpp).
    class View;
    static std::unique_ptr<SessionView> makeView(gamePlayScene& scene);

    // Session helpers.
    void registerWithClient();
    void leaveClient();
    void leaveKits();
    void disconnectOrLeave();
    bool clientConnected() const;
    void after(float seconds, std::function<void()> step);
    void stopTurnFlow();
    void sendMoveWithoutToken(int dice);
    void sendTokenMove(const ludo::rules::MoveResult& move, int seat);
    void resetArrow();
    void handOver(float wait);
    void stopAnimatingPlayer(int seat);
    void animatePlayer(Button* token);
    void animateDice(Button* dice, int value);
    void loadDiceTexture(int value, Button* dice);
    void setPlayerTokenPosition(const ludo::rules::MoveResult& move);
    void addSeatTokens(int seat, int colour);
    int otherSeat(int seat) const { return session_.otherSeat(seat); }
    int seatColour(int seat) const { return session_.seatColour(seat); }
    engine::Color3B colourOf(int seat) const;
    std::string flagPictureOf(const Player_C& player) const;
    void showPicture(Layout* panel, engine::Sprite* picture, const std::string& name, float scale);

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    // Keyed settings store. The sign-out flag, the computer-seat flag and the message texts are
    // written here as well as the coin balance.
    StorageWrapper storage;
    engine::WeakRef<Utilities> builder_;
    bool registeredWithClient_ = false;
    bool listeningToAds_ = false;

    // The session: the room, the seats and their records, the stakes and how far the match has come.
    std::unique_ptr<SessionView> view_ = makeView(*this);
    OnlineSession session_{*view_};

    // Nodes.
    engine::WeakRef<engine::LayerColor> searchLayer_;
    std::vector<engine::WeakRef<Layout>> searchFrames_;
    std::vector<engine::WeakRef<Layout>> _playerLayouts;
    engine::WeakRef<Layout> diceBar_;
    engine::WeakRef<Button> diceButton_;
    engine::WeakRef<engine::Sprite> turnArrow_;
    engine::WeakRef<engine::ProgressTimer> progressTimer_;
    engine::WeakRef<ludo::BoardView> board_;
    engine::WeakRef<MatchTopBar> topBar_;
    engine::WeakRef<Button> backButton_;
    engine::WeakRef<engine::Label> potLabel_;
    engine::WeakRef<OnlineAlert> alertPanel_;
    engine::WeakRef<MatchToast> toastBar_;
    engine::WeakRef<QuitDialog> quitDialog_;
    // Also serves as a guard: once the panel exists, discloseWinner returns at once.
    engine::WeakRef<Layout> winnerPanel_;
    engine::WeakRef<ChatBubbles> chatBubbles_;
};
