// The scene's side of its screen pieces: the alert, the toast, the waiting indicator, the connectivity
// watch, the top bar and the quit dialog are nodes of their own.

#include "engine/render/Label.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "net/Client.h"
#include "online/MatchToast.h"
#include "online/MatchTopBar.h"
#include "online/OnlineAlert.h"
#include "online/QuitDialog.h"
#include "online/WaitingIndicator.h"
#include "online/gamePlayScene.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;

void gamePlayScene::renderAlertLayout(const std::string& text) {
    // Over the winner panel an alert would hide the result the player has just earned.
    if (session_.isOver() && winnerPanel_) {
        engine::logDebug("online match: alert kept off the winner panel: %s", text.c_str());
        return;
    }
    alertPanel_ =
        OnlineAlert::goToHome(this, visibleSize_, visibleOrigin_, text, [this] { disconnectOrLeave(); });
}

// OK and the other ways out hand the leaving to the disconnection's report; with no socket there is no
// report, so the scene goes itself.
void gamePlayScene::disconnectOrLeave() {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (client && client->hasSocket())
        client->disconnect();
    else
        goToHome();
}

void gamePlayScene::renderToastLayout(const std::string& text) {
    toastBar_ = MatchToast::renderToastLayout(this, visibleSize_, text, session_.clockPaused());
}

void gamePlayScene::LoadActivityIndicator() {
    WaitingIndicator::LoadActivityIndicator(this, visibleSize_);
}

void gamePlayScene::removeActivityIndicator() {
    WaitingIndicator::removeFrom(this);
}

void gamePlayScene::checkInternetConnection() {
    session_.pauseClock();
    // The alert takes no touches of its own, so what would go on playing below it is stopped here.
    if (diceButton_) diceButton_->setTouchEnabled(false);
    if (backButton_) backButton_->setTouchEnabled(false);
    alertPanel_ = OnlineAlert::raiseNoConnection(
        this, visibleSize_, visibleOrigin_, [this] { disconnectOrLeave(); }, [this] { disconnectOrLeave(); });
}

void gamePlayScene::renderTopLayout(Size size, Vec2 origin) {
    if (topBar_) return;
    MatchTopBar* bar = MatchTopBar::renderTopLayout(
        this, size, origin, [this] { renderQuitLayout(visibleSize_, visibleOrigin_); });
    topBar_ = bar;
    backButton_ = bar->backButton();
    potLabel_ = bar->potLabel();
}

void gamePlayScene::renderQuitLayout(Size size, Vec2 origin) {
    quitDialog_ = QuitDialog::renderQuitLayout(
        this, size, origin, [this] { session_.quitConfirmed(); },
        [this] {
            if (backButton_) backButton_->setTouchEnabled(true);
        });
}

void gamePlayScene::onShareState(const kits::ShareResponse&) {}

void gamePlayScene::onScoreSubmitted(const std::string& leaderboard, long score, bool ok) {
    engine::logDebug("online match: score %ld on %s %s", score, leaderboard.c_str(),
                     ok ? "submitted" : "refused");
}
