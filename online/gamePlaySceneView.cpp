// The scene as its session's view: each thing the session asks for, drawn, sent or stored.

#include <chrono>
#include <thread>

#include "app/CoinBalance.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ludo/view/BoardView.h"
#include "net/Client.h"
#include "net/Globals.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

namespace {

// startTimer and stopTimer both take their key from here, so a timer is stopped under the name it
// was started with. The keys must differ from one another, or stopping one timer would stop
// another.
const char* timerKey(SessionView::Timer timer) {
    switch (timer) {
        case SessionView::Timer::ComputerSeat:
            return "manuallyAddVirtualPlayer";
        case SessionView::Timer::RoomFull:
            return "startGameVirtualPlayer";
        case SessionView::Timer::StartCheck:
            return "ticktock";
        case SessionView::Timer::Watchdog:
            return "checkLastMoveDataTime";
        case SessionView::Timer::TurnClock:
            return "runProgress";
    }
    // Reached only by a value outside the enum, as each listed timer returns above. Without a
    // default case the compiler can warn when a new timer has no key.
    return "";
}

}  // namespace

// Each ask of the session turned into the scene's nodes, the client's requests and the store's keys.
class gamePlayScene::View final : public SessionView {
  public:
    // The view keeps a reference to its scene and no state of its own, so it must not be used
    // after the scene is gone.
    explicit View(gamePlayScene& scene) : scene_(scene) {}
    bool connected() const override;
    void joinRoomInUserRange(int minUsers, int maxUsers, int stakeRoom, int privateCode) override;
    void createTurnRoom(const std::string& owner, int minUsers, int maxUsers, int turnTime, int stakeRoom,
                        int privateCode) override;
    void joinRoom(const std::string& roomId, int stakeRoom, int privateCode) override;
    void subscribeRoom(const std::string& roomId, const std::string& playerId) override;
    void getLiveRoomInfo(const std::string& roomId) override;
    void requestStart(const std::string& roomId) override;
    void signOut(const std::string& playerId, const std::string& roomId, const std::string& name) override;
    void disconnect() override;
    void reconnect() override;
    // Returns the chips held in the store after the login has been saved.
    int storeLoginProfile() override;
    void showAlert(const std::string& message) override;
    void showToast(const std::string& text) override;
    void lockButtons() override;
    void showSeat(int seat) override;
    void clearSeats() override;
    void animateStakes() override;
    void beginMatch() override;
    void chargeEntryFee(int fee) override;
    void sendBalance() override;
    void showPot(int chips) override;
    void showOwnBalance() override;
    void haltMatch() override;
    void leaveKits() override;
    void goToHome() override;
    void startTimer(Timer timer, float interval) override;
    void stopTimer(Timer timer) override;
    void later(float seconds, std::function<void()> step) override;
    void trace(const std::string& line) override;
    void warn(const std::string& line) override;
    void storeRoomId(const std::string& roomId) override;
    void storeSignedOut(bool signedOut) override;
    void storeComputerSeat(bool present) override;
    void sendMove(const std::string& text, const std::string& roomId, const std::string& moverId,
                  const std::string& moverName) override;
    void updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                const std::string& roomId) override;
    void showRelayedRoll(int dice) override;
    int draw(int lo, int hi) override;
    void moveToken(const ludo::rules::MoveResult& move) override;
    void stopAnimatingPlayer(int seat) override;
    void offerToken(int seat, int token) override;
    void showDiceFace(int dice) override;
    bool signedOut() const override;
    bool searchScreenUp() const override;
    bool winnerPanelUp() const override;
    void stopTurnFlow() override;
    void showRankBadge(int colour, int rank) override;
    void hideDiceBar() override;
    void renderWinnerLayout() override;
    void creditPot(int chips) override;
    void renderQuitLayout() override;
    void waitForServer(float seconds) override;
    void disconnectOrLeave() override;
    void storeWinnerReason(const std::string& reason) override;
    void storeDroppedMessage(const std::string& message) override;
    void updateEmptyTurnLayout(int seat, int count) override;
    // Sets whose roll the next tap on the dice is. It does not unlock the dice.
    void giveDiceTo(int seat) override;
    void handOver(float wait) override;
    void clearClock() override;
    void showClock(float percent) override;
    void stopTurnInput() override;
    void resetArrow() override;
    void takeVirtualPlayerTurn() override;
    void showWaiting() override;
    void hideWaiting() override;

  private:
    gamePlayScene& scene_;
};

// The class is defined in this file alone, so others get it as a plain SessionView. Being nested
// in the scene, it can reach the scene's private members.
std::unique_ptr<SessionView> gamePlayScene::makeView(gamePlayScene& scene) {
    return std::make_unique<View>(scene);
}

bool gamePlayScene::View::connected() const {
    return scene_.clientConnected();
}

void gamePlayScene::View::joinRoomInUserRange(int minUsers, int maxUsers, int stakeRoom, int privateCode) {
    // With no client the request is dropped and the session is not told. The other requests passed
    // to the client in this class behave the same way.
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->joinRoomInUserRange(minUsers, maxUsers, false, stakeRoom, privateCode);
}

void gamePlayScene::View::createTurnRoom(const std::string& owner, int minUsers, int maxUsers, int turnTime,
                                         int stakeRoom, int privateCode) {
    // The session gives the owner and the limits. The room's name is made here from the device's
    // time at the moment of the request.
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->createTurnRoom(scene_.generateRoomName(), owner, minUsers, maxUsers, turnTime, stakeRoom,
                               privateCode);
}

void gamePlayScene::View::joinRoom(const std::string& roomId, int stakeRoom, int privateCode) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->joinRoom(roomId, stakeRoom, privateCode);
}

void gamePlayScene::View::subscribeRoom(const std::string& roomId, const std::string& playerId) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->subscribeRoom(roomId, playerId);
}

void gamePlayScene::View::getLiveRoomInfo(const std::string& roomId) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->getLiveRoomInfo(roomId);
}

void gamePlayScene::View::requestStart(const std::string& roomId) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->startGame(roomId);
}

void gamePlayScene::View::signOut(const std::string& playerId, const std::string& roomId,
                                  const std::string& name) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->signOut(playerId, roomId, name);
}

// Without a client this does nothing and the scene stays where it is. disconnectOrLeave is the
// call that also goes home when there is no socket to close.
void gamePlayScene::View::disconnect() {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->disconnect();
}

// The reconnection runs on the next frame, outside the client's own report.
void gamePlayScene::View::reconnect() {
    // The step captures the scene itself and not this view, since it runs after this call has
    // returned.
    gamePlayScene& scene = scene_;
    scene.scheduleOnce(
        "reconnect",
        [&scene](float) {
            // The session is told before the new sign-in begins, so the reports that sign-in
            // brings meet a session that already knows it is reconnecting. The player is read
            // after that, as the session then has it.
            scene.session_.reconnectStarted();
            scene.connectToLudoServer(scene.session_.ownPlayer());
        },
        0);
}

int gamePlayScene::View::storeLoginProfile() {
    // A login that has succeeded ends the signed-out state, which signedOut() would otherwise go
    // on reporting.
    scene_.setSignOut(false);
    // The profile comes from the client's globals, so this has to run while they hold the reply of
    // this login.
    const Pawnloom::player_struct& record = Pawnloom::playerref;
    scene_.savePlayerSettings(Pawnloom::accountID.c_str(), record.score, record.gamesPlayed, record.gamesWon,
                              record.name.c_str(), record.imageUrl.c_str(), record.boxType,
                              record.country.c_str(), record.versionUpdateMessage.c_str(),
                              record.latestVersion.c_str(), record.versionUpdateDisplay, record.dailyBonus);
    scene_.populateCurrentPlayer();
    // Read back from the store and not taken from record.score, because a credit the server has
    // not seen yet can make the two differ.
    return scene_.storage.getIntegerForKey(keys::availablechips);
}

void gamePlayScene::View::showAlert(const std::string& message) {
    // The scene may hold the alert back: once the match is over and the winner panel is up, the
    // text is only logged.
    scene_.renderAlertLayout(message);
}

void gamePlayScene::View::showToast(const std::string& text) {
    scene_.renderToastLayout(text);
}

// Nothing here unlocks the buttons again. beginMatch does so for the back button, and the turn
// flow does for the dice.
void gamePlayScene::View::lockButtons() {
    if (scene_.diceButton_) scene_.diceButton_->setTouchEnabled(false);
    if (scene_.backButton_) scene_.backButton_->setTouchEnabled(false);
}

void gamePlayScene::View::showSeat(int seat) {
    scene_.searchOnlinePlayer(seat);
    scene_.addNewSubscribedPlayerOnBoard(seat);
}

void gamePlayScene::View::clearSeats() {
    scene_.renderLudoScreen();
    scene_.renderMiddleLayout();
    scene_.initializePlayerArray();
}

void gamePlayScene::View::animateStakes() {
    scene_.animateGoldCoin();
}

void gamePlayScene::View::beginMatch() {
    if (scene_.backButton_) scene_.backButton_->setTouchEnabled(true);
    // Seat 0 has the first turn, so the dice starts in its colour. It is not unlocked here:
    // startGame does that after its delay, and only on the device that owns seat 0.
    if (scene_.diceButton_) scene_.diceButton_->setColor(scene_.colourOf(0));
    scene_.startGame();
    scene_.addChatButton();
}

void gamePlayScene::View::chargeEntryFee(int fee) {
    // Changes the balance on this device only. The server hears of it through sendBalance, which
    // the session has to ask for separately.
    CoinBalance::debit(scene_.storage, fee);
}

void gamePlayScene::View::sendBalance() {
    // Sends the stored total and not the difference: 600 chips less a fee of 100 goes out as 500.
    // Any debit or credit must therefore be stored before this call.
    scene_.updateCurrentPlayerscoreOnserver(scene_.session_.ownPlayer().id,
                                            CoinBalance::balance(scene_.storage));
}

void gamePlayScene::View::showPot(int chips) {
    // The label belongs to the top bar and is known only after renderTopLayout. A pot announced
    // earlier is not shown and not remembered here.
    if (scene_.potLabel_) scene_.potLabel_->setString(std::to_string(chips));
}

void gamePlayScene::View::showOwnBalance() {
    // Only the text on the panel changes. If the panel or its label is missing, the stored balance
    // is still right and the next call can show it.
    if (Layout* panel = scene_.seatPanel(scene_.session_.ownSeat()))
        if (auto* coins = panel->childByTag<engine::Label>(kPanelCoinTag))
            coins->setString(Utilities::suffixNumber(CoinBalance::balance(scene_.storage)));
}

void gamePlayScene::View::haltMatch() {
    // Does the same as stopTurnFlow below: both asks end in the scene's one routine for stopping
    // timers, hand-over, dice and arrow, so a change there affects both.
    scene_.stopTurnFlow();
}

void gamePlayScene::View::leaveKits() {
    scene_.leaveKits();
}

void gamePlayScene::View::goToHome() {
    scene_.goToHome();
}

// RoomFull fires once. The other four repeat at the given interval until stopTimer is called for
// them, so whoever starts one has to see that it is stopped.
void gamePlayScene::View::startTimer(Timer timer, float interval) {
    // The callbacks outlive this call, so they hold the scene and not the view or a local of this
    // method.
    gamePlayScene& scene = scene_;
    switch (timer) {
        case Timer::ComputerSeat:
            scene.schedule(
                timerKey(timer), [&scene](float dt) { scene.manuallyAddVirtualPlayer(dt); }, interval);
            return;
        case Timer::RoomFull:
            scene.scheduleOnce(
                timerKey(timer), [&scene](float dt) { scene.startGameVirtualPlayer(dt); }, interval);
            return;
        case Timer::StartCheck:
            scene.schedule(
                timerKey(timer), [&scene](float dt) { scene.ticktock(dt); }, interval);
            return;
        case Timer::Watchdog:
            scene.schedule(
                timerKey(timer), [&scene](float dt) { scene.checkLastMoveDataTime(dt); }, interval);
            return;
        case Timer::TurnClock:
            scene.schedule(
                timerKey(timer), [&scene](float dt) { scene.runProgress(dt); }, interval);
            return;
    }
}

// Also takes back a RoomFull that has not fired yet, since it is scheduled under a key like the
// rest.
void gamePlayScene::View::stopTimer(Timer timer) {
    scene_.unschedule(timerKey(timer));
}

void gamePlayScene::View::later(float seconds, std::function<void()> step) {
    // Such a step has no timer key, so stopTimer cannot take it back. It has to check for itself
    // whether it is still wanted, as the first-turn step in startGame does with firstTurnDue().
    scene_.after(seconds, std::move(step));
}

void gamePlayScene::View::trace(const std::string& line) {
    // The line is passed as an argument and not as the format, so a percent sign in a name or
    // message is printed as it stands.
    engine::logDebug("%s", line.c_str());
}

void gamePlayScene::View::warn(const std::string& line) {
    // Goes to the plain log where trace uses the debug one. Use it for lines that should not
    // depend on debug logging.
    engine::log("%s", line.c_str());
}

void gamePlayScene::View::storeRoomId(const std::string& roomId) {
    scene_.storage.setValueForKey(keys::roomid, roomId);
}

void gamePlayScene::View::storeSignedOut(bool signedOut) {
    scene_.setSignOut(signedOut);
}

void gamePlayScene::View::storeComputerSeat(bool present) {
    scene_.storage.setBoolForKey(keys::virtualplayer, present);
}

void gamePlayScene::View::sendMove(const std::string& text, const std::string& roomId,
                                   const std::string& moverId, const std::string& moverName) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->sendMove(text, roomId, moverId, moverName);
}

void gamePlayScene::View::updateLastTimeInPlayer(const std::string& playerId,
                                                 const std::string& currentTurnPlayerId,
                                                 const std::string& roomId) {
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->updateLastTimeInPlayer(playerId, currentTurnPlayerId, roomId);
}

void gamePlayScene::View::showRelayedRoll(int dice) {
    // Only shows a roll made on the other side. Unlike diceClicked it draws no value, sets none in
    // the session and plays no move.
    scene_.playSoundOnce("diceSound.mp3");
    scene_.animateDice(scene_.diceButton_.get(), dice);
}

void gamePlayScene::View::updateEmptyTurnLayout(int seat, int count) {
    scene_.updateEmptyTurnLayout(seat, count);
}

void gamePlayScene::View::giveDiceTo(int seat) {
    // diceClicked reads this tag as the seat to roll for, so it has to be set before the dice is
    // unlocked for the next turn.
    if (scene_.diceButton_) scene_.diceButton_->setTag(seat);
}

void gamePlayScene::View::handOver(float wait) {
    scene_.handOver(wait);
}

void gamePlayScene::View::clearClock() {
    // The ring is emptied and hidden, but progressTimer_ still refers to it until the next seat's
    // ring takes its place. The TurnClock timer is not stopped here.
    if (engine::ProgressTimer* ring = scene_.progressTimer_.get()) {
        ring->setPercentage(0);
        ring->setVisible(false);
    }
}

void gamePlayScene::View::showClock(float percent) {
    // Moves the ring chosen by the last putTurnIndicatorProgressContainer. If none has been chosen
    // yet, the tick is simply not drawn.
    if (engine::ProgressTimer* ring = scene_.progressTimer_.get()) ring->setPercentage(percent);
}

void gamePlayScene::View::stopTurnInput() {
    if (scene_.diceButton_) scene_.diceButton_->setTouchEnabled(false);
    // The seat is read from the session at this moment, so the session has to ask for this before
    // it moves the turn on. Otherwise the tokens of the next seat would be stopped instead.
    scene_.stopAnimatingPlayer(scene_.session_.currentTurn());
    scene_.resetArrow();
}

void gamePlayScene::View::resetArrow() {
    scene_.resetArrow();
}

void gamePlayScene::View::takeVirtualPlayerTurn() {
    scene_.takeVirtualPlayerTurn();
}

void gamePlayScene::View::showWaiting() {
    // The overlay is looked up first, so asking several times in a row leaves one overlay and a
    // single hideWaiting is enough.
    if (!scene_.childByTag(kWaitingOverlayTag)) scene_.LoadActivityIndicator();
}

void gamePlayScene::View::hideWaiting() {
    scene_.removeActivityIndicator();
}

bool gamePlayScene::View::signedOut() const {
    return scene_.getSignOut();
}

bool gamePlayScene::View::searchScreenUp() const {
    // The answer comes from the layer itself and not from a separate flag, so there is no second
    // state to keep in step with the screen.
    return scene_.searchLayer_.get() != nullptr;
}

bool gamePlayScene::View::winnerPanelUp() const {
    // renderAlertLayout looks at the same panel when it decides whether an alert may be shown.
    return scene_.winnerPanel_.get() != nullptr;
}

void gamePlayScene::View::stopTurnFlow() {
    scene_.stopTurnFlow();
}

void gamePlayScene::View::showRankBadge(int colour, int rank) {
    if (scene_.board_) scene_.board_->showRankBadge(colour, rank);
}

void gamePlayScene::View::hideDiceBar() {
    if (scene_.diceBar_) scene_.diceBar_->setVisible(false);
}

void gamePlayScene::View::renderWinnerLayout() {
    const engine::Size size = scene_.visibleSize_;
    const engine::Vec2 origin = scene_.visibleOrigin_;
    // The panel has to be built first, because the slide below works on the winnerPanel_ this call
    // leaves behind.
    scene_.renderWinnerLayout(size, origin);
    // The panel slides for one second to 5% of the width and 20% of the height from the origin: on
    // a screen of 1000 by 500 at (0, 0) it stops at (50, 100).
    if (Layout* panel = scene_.winnerPanel_.get())
        panel->runAction(
            engine::actions::moveTo(1.0f, {origin.x + size.width * 0.05f, origin.y + size.height * 0.2f}));
}

void gamePlayScene::View::creditPot(int chips) {
    // The credit is an argument, so it is stored before the push starts, and the push carries the
    // new total: 500 chips and a pot of 200 send 700. Each call credits again, so the session must
    // ask once per win.
    scene_.updateCurrentPlayerscoreOnserver(scene_.session_.ownPlayer().id,
                                            CoinBalance::credit(scene_.storage, chips));
}

void gamePlayScene::View::renderQuitLayout() {
    scene_.renderQuitLayout(scene_.visibleSize_, scene_.visibleOrigin_);
}

void gamePlayScene::View::waitForServer(float seconds) {
    std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

void gamePlayScene::View::disconnectOrLeave() {
    scene_.disconnectOrLeave();
}

void gamePlayScene::View::storeWinnerReason(const std::string& reason) {
    // Written to the store and not kept in the scene, so the reason can still be read after the
    // scene has gone.
    scene_.storage.setValueForKey(keys::PLAYER_WINNER_REASON, reason);
}

void gamePlayScene::View::storeDroppedMessage(const std::string& message) {
    scene_.storage.setValueForKey(keys::msg, message);
}

int gamePlayScene::View::draw(int lo, int hi) {
    return engine::Random::shared().between(lo, hi);
}

void gamePlayScene::View::moveToken(const ludo::rules::MoveResult& move) {
    scene_.setPlayerTokenPosition(move);
}

void gamePlayScene::View::stopAnimatingPlayer(int seat) {
    scene_.stopAnimatingPlayer(seat);
}

void gamePlayScene::View::offerToken(int seat, int token) {
    Button* button = scene_.tokenButton(seat, token);
    // A token without a button is not offered at all, and the player gets no sign of it.
    if (!button) return;
    scene_.animatePlayer(button);
    // Only tokens offered here are unlocked by the session. A tap on one comes back through
    // btnTokenClicked to session_.tokenTapped.
    button->setTouchEnabled(true);
}

void gamePlayScene::View::showDiceFace(int dice) {
    // Sets the face alone, without the sound and the animation of showRelayedRoll.
    scene_.loadDiceTexture(dice, scene_.diceButton_.get());
}
