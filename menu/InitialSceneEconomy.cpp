// The coin economy of the menu: the daily bonus offer, the FREE COINS page with its rewarded video and
// social post, and the spin wheel. Each page is its own node; the menu forwards to it, lends it what it
// needs through CoinPageHost, and takes the kits' rewards, which may come after a page has closed.

#include "app/CoinBalance.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/services/Log.h"
#include "engine/ui/Layout.h"
#include "kits/Kits.h"
#include "kits/SocialKit.h"
#include "menu/ColourPage.h"
#include "menu/DailyBonusPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/InitialScene.h"
#include "menu/SpinWheelPage.h"
#include "menu/StakeRoomsPage.h"

namespace keys = app::keys;

namespace {

// Connects the coin pages to the menu and pays out the rewards of the video and the social post.
// The pages receive the scene as their host and use it for measurements, sounds, credits, the coin
// counter and the balance sync. Both rewards follow one path: credit the stored balance, show the
// result, then start the sync. The menu reaches its pages through references that may be empty, so
// forwarded clicks do nothing once a page is gone, while a reward still counts.
constexpr int kVideoReward = 1000;
constexpr int kPostReward = 2000;
constexpr float kPostCreditDelay = 1.0f;

}  // namespace

// --- what the coin pages ask of the menu

int InitialScene::creditCoins(int amount) {
    return CoinBalance::credit(storage, amount);
}

void InitialScene::showCoinCounter(const std::string& text) {
    // The label may already be gone when a late reward arrives; the credit stands and only the
    // display is skipped.
    if (engine::Label* label = coinLabel.get()) label->setString(text);
}

void InitialScene::syncBalance() {
    UpdateScoreInServer();
}

// --- daily bonus

void InitialScene::renderDailyBonusView() {
    if (DailyBonusPage* page = DailyBonusPage::openIfDue(*this)) dailyBonusPage = page;
}

void InitialScene::btnGetIt_Clicked(Sender sender, Phase phase) {
    if (DailyBonusPage* page = dailyBonusPage.get()) page->btnGetIt_Clicked(sender, phase);
}

// --- free coins

void InitialScene::freeCoinBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    // Rendering sets freeCoinsPage, so it has to come before the lookup that shows the page.
    renderCollectFreeCoinView(visibleSize, visibleOrigin);
    if (FreeCoinsPage* page = freeCoinsPage.get()) page->show();
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::OpenNotEnoughCoinView() {
    playSoundOnce(kClickSound);
    // The stake rooms or the colour page that asked for the coins closes, each with its own layer.
    if (StakeRoomsPage* rooms = stakeRoomsPage.get()) {
        rooms->leaveForFreeCoins();
    } else if (menu::ColourPage* colours = colourPage_.get()) {
        colours->leaveForFreeCoins();
    }
    renderCollectFreeCoinView(visibleSize, visibleOrigin);
    if (FreeCoinsPage* page = freeCoinsPage.get()) {
        page->setMessage(FreeCoinsPage::kNotEnoughCoins);
        page->show();
    }
    setMenuButtonsTouchEnabled(false);
}

void InitialScene::renderCollectFreeCoinView(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    FreeCoinsPage* page =
        FreeCoinsPage::create(*this, [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); });
    addChild(page, FreeCoinsPage::kZOrder);
    dimLayer = page;
    freeCoinsPage = page;
    if (engine::ui::Layout* bar = bottomLayout.get()) bar->setVisible(true);
}

void InitialScene::viewAdsBtnClick(Sender sender, Phase phase) {
    if (FreeCoinsPage* page = freeCoinsPage.get()) page->viewAdsBtnClick(sender, phase);
}

void InitialScene::listenToAds() {
    registerAsAdsListener();
}

void InitialScene::reward(const std::string& /*name*/, const std::string& currency, double amount) {
    engine::logDebug("Currency %s", currency.c_str());
    engine::logDebug("amount %f", amount);
    // Every reward is worth the same, whatever the kit says it is worth.
    const int balance = creditCoins(kVideoReward);
    showCoinCounter(std::to_string(balance));
    UpdateScoreInServer();
}

void InitialScene::fbShareBtnClicked(Sender sender, Phase phase) {
    if (FreeCoinsPage* page = freeCoinsPage.get()) page->fbShareBtnClicked(sender, phase);
}

void InitialScene::listenToSocial() {
    kits::Kits::social().setListener(this);
}

void InitialScene::onSharedSuccess(const std::string& message) {
    engine::logDebug("onSharedSuccess message : %s", message.c_str());
    // Owed from now: a menu that goes within the second stores it on its way out.
    ++postCreditsOwed_;
    runAction(engine::actions::sequence(engine::actions::delay(kPostCreditDelay),
                                        engine::actions::call([this] { payOwedPostCredit(); })));
    resumeBackgroundMusic();
}

void InitialScene::payOwedPostCredit() {
    if (postCreditsOwed_ == 0) return;
    --postCreditsOwed_;
    updateScoreWithFbShare();
}

void InitialScene::storeOwedPostCredits() {
    for (; postCreditsOwed_ > 0; --postCreditsOwed_) {
        const int balance = creditCoins(kPostReward);
        engine::logDebug("updateScoreWithFbShare score : %d (stored as the menu leaves)", balance);
    }
}

void InitialScene::updateScoreWithFbShare() {
    const int balance = creditCoins(kPostReward);
    engine::logDebug("updateScoreWithFbShare score : %d", balance);
    showCoinCounter(Utilities::suffixNumber(balance));
    UpdateScoreInServer();
}

// --- spin wheel

void InitialScene::dailySpinBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    // A tap while a wheel is already a child of the scene is ignored, so there is one wheel at a
    // time and spinWheelPage keeps pointing at it.
    if (childByTag(SpinWheelPage::kTag)) return;
    loadSpinWheelLayer();
}

void InitialScene::loadSpinWheelLayer() {
    // The music stops before the wheel is built; the page can start it again through
    // resumePageMusic.
    pauseBackgroundMusic();
    SpinWheelPage* page = SpinWheelPage::create(*this);
    addChild(page, SpinWheelPage::kZOrder);
    spinWheelPage = page;
}

// This and the wheel calls below pass their arguments on unchanged; the page holds the wheel's
// state and the menu keeps none of it.
void InitialScene::spinWheelButtonClicked(Sender sender, Phase phase) {
    if (SpinWheelPage* page = spinWheelPage.get()) page->spinWheelButtonClicked(sender, phase);
}

void InitialScene::closeSpinWheelButtonClicked(Sender sender, Phase phase) {
    if (SpinWheelPage* page = spinWheelPage.get()) page->closeSpinWheelButtonClicked(sender, phase);
}

void InitialScene::alertLayer_okClicked(Sender sender, Phase phase) {
    if (SpinWheelPage* page = spinWheelPage.get()) page->alertLayer_okClicked(sender, phase);
}

void InitialScene::animateGoldCoin() {
    if (SpinWheelPage* page = spinWheelPage.get()) page->animateGoldCoin();
}

// An alert lives on the wheel page, so without an open wheel the message is dropped.
void InitialScene::renderAlertView(const std::string& message, bool unusedA, bool unusedB) {
    if (SpinWheelPage* page = spinWheelPage.get()) page->renderAlertView(message, unusedA, unusedB);
}
