// The screen pieces the session calls: the alert, the toast, the waiting overlay, the top bar, the quit
// dialog and the winner panel.

#include "app/HostQueries.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "net/Client.h"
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
constexpr int kAlertTag = 303;
constexpr int kAlertOkTag = 269;
constexpr int kToastTag = 8001;
constexpr int kBackTag = 2007;
constexpr int kQuitTag = 7002;
constexpr int kYesTag = 1;
constexpr int kNoTag = 0;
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
    if (alertPanel_) return;
    Layout* panel = dialogPanel(visibleSize_, kAlertTag);
    addChild(panel, 10);
    alertPanel_ = panel;
    builder_->addtitleLabelInLayout("Oopss!!", kFont, 26, {20, 200}, kWhiteText, panel, 1);
    builder_->addtitleLabelInLayout(text, kFont, 20, {20, 150}, kWhiteText, panel, 1);
    Button* ok = builder_->addButtonInLayout(
        "btn.png", "OK", kFont, 22, {panel->contentSize().width / 2, 40}, kWhite, kWhite,
        [this](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            Pawnloom::Client* client = Pawnloom::Client::getInstance();
            if (client && client->hasSocket())
                client->disconnect();
            else
                goToHome();
        },
        panel, 2);
    ok->setTag(kAlertOkTag);
}

void gamePlayScene::renderToastLayout(const std::string& text) {
    if (Layout* old = toastBar_.get()) old->removeFromParent();
    removeActivityIndicator();
    Layout* bar = Layout::create();
    bar->setBackgroundType(engine::ui::BackgroundType::Solid);
    bar->setBackgroundColor({200, 30, 30});
    bar->setContentSize({visibleSize_.width, 32});
    bar->setPosition(0, visibleSize_.height * 0.5f);
    bar->setTag(kToastTag);
    addChild(bar, 10);
    toastBar_ = bar;
    engine::Label* label = builder_->addtitleLabelInLayout(text, kFont, 18, {10, 28}, kWhiteText, bar, 1);
    (void)label;
    bar->runAction(actions::sequence(actions::delay(clockPause_ != 0 ? 2.0f : 0.7f), actions::removeSelf()));
}

void gamePlayScene::LoadActivityIndicator() {
    if (childByTag(kWaitingOverlayTag)) return;
    engine::LayerColor* overlay =
        engine::LayerColor::create({0, 0, 0, 120}, visibleSize_.width, visibleSize_.height);
    overlay->setTag(kWaitingOverlayTag);
    addChild(overlay, 12);
}

void gamePlayScene::removeActivityIndicator() {
    if (engine::Node* overlay = childByTag(kWaitingOverlayTag)) overlay->removeFromParent();
}

void gamePlayScene::checkInternetConnection(float) {
    if (HostQueries::isConnectionFast()) return;
    if (alertPanel_) return;
    clockPause_ = 2;
    renderAlertLayout("No Internet Connection.");
}

void gamePlayScene::renderTopLayout(Size size, Vec2 origin) {
    if (topBar_) return;
    Layout* bar = Layout::create();
    bar->setContentSize({size.width, 60});
    bar->setPosition(origin.x, origin.y + size.height - 60);
    addChild(bar, 2);
    topBar_ = bar;
    Button* back = builder_->addButtonInLayout(
        "back.png", "", kFont, 20, {40, 30}, kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            static_cast<Button*>(sender)->setTouchEnabled(false);
            renderQuitLayout(visibleSize_, visibleOrigin_);
        },
        bar, 1);
    back->setTag(kBackTag);
    backButton_ = back;
    potLabel_ = builder_->addtitleLabelInLayout("0", kFont, 22, {size.width * 0.5f, 40}, kWhiteText, bar, 1);
}

void gamePlayScene::renderQuitLayout(Size size, Vec2) {
    if (quitDialog_) return;
    removeActivityIndicator();
    Layout* panel = dialogPanel(size, kQuitTag);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    addChild(panel, 10);
    quitDialog_ = panel;
    builder_->addtitleLabelInLayout("Quit Game?", kFont, 26, {20, 200}, kWhiteText, panel, 1);
    auto answer = [this](engine::Widget* sender, engine::TouchPhase phase) {
        if (phase != engine::TouchPhase::Ended) return;
        if (sender->tag() == kNoTag) {
            if (Layout* dialog = quitDialog_.get()) dialog->removeFromParent();
            if (backButton_) backButton_->setTouchEnabled(true);
            return;
        }
        if (leaving_ || goingHome_) return;
        clockPause_ = 2;
        if (computerSeatPresent_) manuallySignOutVirtualPlayer();
        if (clientConnected())
            signOutCurrentPlayer();
        else
            goToHome();
    };
    const float width = panel->contentSize().width;
    builder_
        ->addButtonInLayout("btn.png", "YES", kFont, 22, {width * 0.3f, 40}, kWhite, kWhite, answer, panel, 2)
        ->setTag(kYesTag);
    builder_
        ->addButtonInLayout("btn.png", "NO", kFont, 22, {width * 0.7f, 40}, kWhite, kWhite, answer, panel, 2)
        ->setTag(kNoTag);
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
        "btn.png", "Back", kFont, 22, {panel->contentSize().width / 2, 30}, kWhite, kWhite,
        [this](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            stayOnResult_ = false;
            Pawnloom::Client* client = Pawnloom::Client::getInstance();
            if (client && client->hasSocket())
                client->disconnect();
            else
                goToHome();
        },
        panel, 2);
}

void gamePlayScene::onShareState(const kits::ShareResponse&) {}

void gamePlayScene::onScoreSubmitted(const std::string& leaderboard, long score, bool ok) {
    engine::log("online match: score %ld on %s %s", score, leaderboard.c_str(), ok ? "submitted" : "refused");
}

void gamePlayScene::onChatReceived(Pawnloom::chat_struct) {}
