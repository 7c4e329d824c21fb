// The scene's side of its screen pieces: the alert, the toast, the waiting indicator, the connectivity
// watch, the top bar and the quit dialog are nodes of their own; the winner panel is built here.

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "net/Client.h"
#include "online/ConnectivityWatch.h"
#include "online/MatchSound.h"
#include "online/MatchToast.h"
#include "online/MatchTopBar.h"
#include "online/OnlineAlert.h"
#include "online/QuitDialog.h"
#include "online/WaitingIndicator.h"
#include "online/gamePlayScene.h"

namespace actions = engine::actions;
namespace keys = app::keys;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr int kWinnerTag = 3016;

Layout* dialogPanel(Size size, int tag) {
    Layout* panel = Layout::create();
    panel->setBackgroundType(engine::ui::BackgroundType::Solid);
    panel->setBackgroundColor({7, 20, 36});
    panel->setContentSize({size.width * 0.8f, 220});
    panel->setPosition(size.width * 0.1f, size.height * 0.4f);
    panel->setTag(tag);
    return panel;
}

}  // namespace

void gamePlayScene::renderAlertLayout(const std::string& text) {
    // Over the winner panel an alert would hide the result the player has just earned.
    if (matchOver_ && winnerPanel_) {
        engine::log("online match: alert kept off the winner panel: %s", text.c_str());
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
    toastBar_ = MatchToast::renderToastLayout(this, visibleSize_, text, clockPause_ != 0);
}

void gamePlayScene::LoadActivityIndicator() {
    WaitingIndicator::LoadActivityIndicator(this, visibleSize_);
}

void gamePlayScene::removeActivityIndicator() {
    WaitingIndicator::removeFrom(this);
}

void gamePlayScene::checkInternetConnection() {
    clockPause_ = 2;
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
        this, size, origin,
        [this] {
            if (leaving_ || goingHome_) return;
            clockPause_ = 2;
            if (computerSeatPresent_) manuallySignOutVirtualPlayer();
            if (clientConnected())
                signOutCurrentPlayer();
            else
                goToHome();
        },
        [this] {
            if (backButton_) backButton_->setTouchEnabled(true);
        });
}

// The winner panel lists the seats in finishing order; the pot was credited when the match ended.
void gamePlayScene::renderWinnerLayout(Size size, Vec2) {
    if (winnerPanel_) return;
    removeActivityIndicator();
    stayOnResult_ = true;
    Layout* panel = dialogPanel(size, kWinnerTag);
    panel->setPosition(size.width * 0.05f, -size.height);
    addChild(panel, 10);
    winnerPanel_ = panel;
    float y = 190;
    for (std::size_t i = 0; i < ranking_.size(); ++i) {
        const int seat = ranking_[i];
        if (seat < 0 || seat >= static_cast<int>(_roomPlayerArr.size())) continue;
        const std::string row = _roomPlayerArr[seat].name + "  " + (i == 0 ? "WINNER" : "LOOSER");
        builder_->addtitleLabelInLayout(row, kFont, 22, {20, y}, kWhiteText, panel, 1);
        y -= 40;
    }
    const std::string reason = storage.getValueForKey(keys::PLAYER_WINNER_REASON);
    if (!reason.empty()) builder_->addtitleLabelInLayout(reason, kFont, 18, {20, y}, kWhiteText, panel, 1);
    if (!ranking_.empty() && ranking_[0] == ownSeat_) creditPot();
    builder_->addButtonInLayout(
        "yes.png", "Back", kFont, 22, {panel->contentSize().width / 2, 30}, kWhite, kWhite,
        [this](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            stayOnResult_ = false;
            disconnectOrLeave();
        },
        panel, 2);
}

void gamePlayScene::onShareState(const kits::ShareResponse&) {}

void gamePlayScene::onScoreSubmitted(const std::string& leaderboard, long score, bool ok) {
    engine::log("online match: score %ld on %s %s", score, leaderboard.c_str(), ok ? "submitted" : "refused");
}

void gamePlayScene::onChatReceived(Pawnloom::chat_struct) {}
