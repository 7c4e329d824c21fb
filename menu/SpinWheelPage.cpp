/*
 * Runs the daily prize wheel, from the tap on the button to the coins landing on the balance. A
 * tap that passes the day gate starts a spin whose prize is fixed at once; when the wheel stops,
 * the prize is stored and an alert announces it, and confirming the alert starts the coin flight,
 * the counter update and the balance sync. A tap that fails the gate opens the same alert with a
 * refusal, and confirming that one just closes the page. Two flags hold back a second spin and an
 * early close while the wheel turns, and a third marks a prize that is not yet stored.
 */
#include "menu/SpinWheelPage.h"

#include <array>

#include "app/CoinBalance.h"
#include "app/KitNames.h"
#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SoundEffects.h"
#include "engine/ui/Button.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "menu/CoinFlight.h"
#include "menu/CoinPageHost.h"
#include "menu/DayGate.h"
#include "menu/PageFrame.h"

namespace keys = app::keys;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color4B kBlackText{0, 0, 0, 255};
constexpr engine::Color4B kDim{0, 29, 57, 128};
constexpr int kBackdropOpacity = 180;
constexpr float kWheelScale = 1.7f;
constexpr float kAlertDelay = 0.01f;
constexpr int kAlertZ = 10;
constexpr float kLandingShift = 65;
constexpr int kSectorDegrees = 20;

// The prizes of the 18 sectors, the first from 0 to 20 degrees.
constexpr std::array<int, SpinWheelPage::kSectors> kPrizes = {5500, 3200, 5000, 2400, 4000, 4200,
                                                              2800, 2200, 4800, 1200, 4200, 1800,
                                                              2000, 1000, 5200, 1500, 3600, 3000};

}  // namespace

SpinWheelPage* SpinWheelPage::create(CoinPageHost& host) {
    auto* page = track(new SpinWheelPage(host));
    page->build();
    return page;
}

// The storage has to be ready before build(), which reads the balance for its label.
SpinWheelPage::SpinWheelPage(CoinPageHost& host) : host_(host) {
    storage_.setshareInstance();
}

// Works on storage_ and the balance alone and does not touch the host, so the prize can be stored
// while the page is being torn down.
SpinWheelPage::~SpinWheelPage() {
    // The day's spin was used when the wheel started: its prize is owed even when the page went first.
    if (prizeOwed_) storePrize();
}

// Rounds up to whole sectors, so a border angle belongs to the lower sector: 20 gives (20 + 19) /
// 20 - 1 = 0 and a prize of 5500, 21 gives sector 1 and 3200, 359 gives sector 17 and 3000. Zero
// and negative angles count as sector 0, and the clamp keeps any larger angle inside the table.
int SpinWheelPage::prizeForAngle(int angle) {
    const int sector = angle <= 0 ? 0 : (angle + kSectorDegrees - 1) / kSectorDegrees - 1;
    return kPrizes[static_cast<size_t>(std::min(std::max(sector, 0), kSectors - 1))];
}

std::string SpinWheelPage::prizeMessage(int prize) {
    return "you won $" + std::to_string(prize) +
           " chips today!! \n Please come tomorrow\n for win more chip.";
}

std::string SpinWheelPage::refusalMessage(int lastPrize) {
    return "you won $" + std::to_string(lastPrize) +
           " chips today!! \n Please come back tomorrow\n for win more chip.";
}

void SpinWheelPage::build() {
    Utilities& ui = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 o = host_.pageVisibleOrigin();
    const float cx = o.x + size.width / 2;
    const float cy = o.y + size.height / 2;
    setLayoutType(engine::ui::LayoutType::Absolute);
    setBackgroundType(engine::ui::BackgroundType::Solid);
    setBackgroundColor({0, 0, 0});
    setBackgroundOpacity(kBackdropOpacity);
    setContentSize(size);
    setPosition(o);
    setTouchEnabled(true);
    setTag(kTag);

    // The z orders stack the parts: stand 1, wheel 2, ring and arrow 3, close button 4, spin
    // button 5. The alert comes at 10, so a new part must stay below that to be covered by it.
    ui.addSpriteInLayout("wheel_ring.png", {cx, cy + 40}, this, 3)->setScale(kWheelScale);
    engine::Sprite* wheel = ui.addSpriteInLayout("wheel2.png", {cx, cy + 41}, this, 2);
    wheel->setScale(kWheelScale);
    wheel_ = wheel;
    // Measured after the wheel is scaled, so the stand and the arrow are placed by the enlarged
    // wheel. With a height of 500 the stand's centre lies 200 below that of the wheel.
    const float wheelHeight = wheel->boundingBox().size.height;
    ui.addSpriteInLayout("wheel_stand.png", {cx, wheel->position().y - 0.4f * wheelHeight}, this, 1)
        ->setScale(kWheelScale);
    ui.addSpriteInLayout("spinArrow.png", {cx, o.y + wheelHeight / 2 + wheel->position().y - 15}, this, 3)
        ->setScale(kWheelScale);
    engine::ui::Button* spin = ui.addButtonInLayout(
        "spin_btn.png", "", kFont, 12, {cx, cy + 40}, kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { spinWheelButtonClicked(sender, phase); },
        this, 5);
    spin->setScale(kWheelScale);
    spinButton_ = spin;

    engine::Sprite* panel = ui.addSpriteInLayout("player.png", {cx, o.y + size.height - 40}, this, 1);
    panel->setTag(kTagBalancePanel);
    balancePanel_ = panel;
    engine::Label* caption = ui.addtitleLabelInLayout(
        "CURRENT WIN", kFont, 20, {panel->position().x, panel->position().y - 45}, kWhiteText, this, 1);
    caption->setAnchorPoint({0.5f, 0.5f});
    ui.addSpriteInLayout("coin1.png", {panel->boundingBox().minX() + 25, panel->position().y}, this, 2);
    // Shows the balance as it was when the page opened. storePrize() changes the stored balance
    // earlier, but this label keeps the old figure until refreshCounters() runs after the coins
    // have set off.
    engine::Label* balance = ui.addtitleLabelInLayout(Utilities::suffixNumber(CoinBalance::balance(storage_)),
                                                      kFont, 25, panel->position(), kWhiteText, this, 2);
    balance->setAnchorPoint({0.5f, 0.5f});
    balanceLabel_ = balance;

    engine::ui::Button* close = ui.addButtonWithLabelInLayout(
        "btn_red_bg.png", "cancel.png", "", kFont, 12, {o.x + size.width - 30, o.y + size.height - 50},
        kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) {
            closeSpinWheelButtonClicked(sender, phase);
        },
        this, 4);
    close->setScale(0.75f);
    closeButton_ = close;
}

void SpinWheelPage::spinWheelButtonClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    if (!DayGate(keys::bonustime, keys::bonusyear)
             .passToday(storage_, engine::Clock::current().localTime())) {
        refuse();
        return;
    }
    startSpin();
}

// Does nothing while the wheel turns or while an alert is already up. A further tap during a spin
// would otherwise cover the wheel with a refusal, and repeated taps would stack one alert on
// another.
void SpinWheelPage::refuse() {
    if (!spinIdle_ || childByTag(kTagAlertDim)) return;
    // Tells the alert's button what to do, as both kinds of alert share one handler: with the flag
    // set the page closes, without it the credit sequence runs.
    refusalOpen_ = true;
    // The amount is the last prize, which storePrize() left under this key. The button text can be
    // changed only after this call, because the call creates the button.
    renderAlertView(refusalMessage(storage_.getIntegerForKey(keys::chipcount)), false, false);
    if (engine::ui::Button* button = alertButton_.get()) {
        button->setTitleText("Ok");
        button->setName("yes_button");
    }
}

void SpinWheelPage::startSpin() {
    if (!spinReady_) return;
    // Both flags fall here and rise again in wheelStopped(): spinReady_ holds back another spin,
    // spinIdle_ holds back closing and refusals.
    spinReady_ = false;
    spinIdle_ = false;
    if (storage_.getBoolForKey(keys::sound)) {
        spinSoundId_ = engine::Services::sound().play(kSpinSound, false, 1.0f, 0.0f, 1.0f);
    }
    const int delta = engine::Random::shared().between(kLeastTurn, kMostTurn);
    // The wheel keeps its place between spins, so the new turn is added to the old angle and full
    // circles drop out: a turn of 1000 from 350 gives 1350 % 360 = 270, which is sector 13 and a
    // prize of 1000.
    angle_ = (angle_ + delta) % 360;
    prize_ = prizeForAngle(angle_);
    // The prize is known and owed before the wheel moves. If the page goes during the turn, the
    // destructor still stores it.
    prizeOwed_ = true;
    if (engine::Sprite* wheel = wheel_.get()) {
        // The wheel must turn by the same delta that went into angle_, or the sector under the
        // arrow and the prize would drift apart.
        wheel->runAction(
            engine::actions::sequence(engine::actions::rotateBy(kSpinSeconds, static_cast<float>(delta)),
                                      engine::actions::call([this] { wheelStopped(); })));
    }
}

// Clears the debt first, so the destructor does not pay again after wheelStopped() has done so.
// Without the appInstalled setting nothing is stored and the debt lapses. The prize is written on
// its own under chipcount, for a later refusal message, and credited to the balance as a separate
// step.
void SpinWheelPage::storePrize() {
    prizeOwed_ = false;
    if (!storage_.getBoolForKey(keys::appInstalled)) return;
    storage_.setIntegerForKey(keys::chipcount, prize_);
    CoinBalance::credit(storage_, prize_);
}

// Stores the prize before the alert appears, so the player has it even if the alert is never
// confirmed. What follows the alert only shows the new balance and syncs it.
void SpinWheelPage::wheelStopped() {
    spinReady_ = true;
    spinIdle_ = true;
    storePrize();
    if (storage_.getBoolForKey(keys::sound)) {
        engine::Services::sound().stop(spinSoundId_);
    }
    animateGoldCoin();
}

// Opens the prize alert after a delay of 0.01 seconds; no coins move here, as they fly only once
// the alert is confirmed. The action runs on the page itself, so it goes with the page.
void SpinWheelPage::animateGoldCoin() {
    runAction(engine::actions::sequence(engine::actions::delay(kAlertDelay), engine::actions::call([this] {
                                            renderAlertView(prizeMessage(prize_), false, false);
                                            if (engine::ui::Button* button = alertButton_.get())
                                                button->setTitleText("Get It!");
                                        })));
}

void SpinWheelPage::closeSpinWheelButtonClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    // While the wheel turns the page stays: its prize is stored when it stops.
    if (!spinIdle_) return;
    host_.resumePageMusic();
    removeFromParent();
}

// Builds the alert as a dialog inside a dimming layer. The layer's tag is what refuse() looks for,
// and the weak members are what closeAlert() uses; they hold one alert, so a second call before
// closing would lose track of the first.
void SpinWheelPage::renderAlertView(const std::string& message, bool /*unusedA*/, bool /*unusedB*/) {
    Utilities& ui = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 o = host_.pageVisibleOrigin();
    engine::LayerColor* dim = engine::LayerColor::create(kDim, size.width + o.x, size.height + o.y);
    dim->setPosition(0, 0);
    dim->setTag(kTagAlertDim);
    addChild(dim, kAlertZ);
    alertDim_ = dim;

    engine::ui::Layout* dialog = engine::ui::Layout::create();
    dialog->setLayoutType(engine::ui::LayoutType::Absolute);
    dialog->setContentSize(size);
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(o.x + size.width / 2, o.y + 0.48f * size.height);
    dialog->setTouchEnabled(true);
    dialog->setTag(kTagAlertDialog);
    dim->addChild(dialog);
    alertDialog_ = dialog;

    // The message and the button are placed from the board's position, 20 above and 70 below its
    // centre, so they follow when the board moves.
    const engine::Vec2 at = PageFrame::addNoticeBoard(ui, dialog, {size.width / 2, size.height / 2},
                                                      kTagAlertBoard, 0.85f, "Congratulation")
                                ->position();
    engine::Label* text =
        ui.addtitleLabelInLayout(message, kFont, 20, {at.x, at.y + 20}, kBlackText, dialog, 2);
    text->setAnchorPoint({0.5f, 0.5f});
    text->enableBold();
    text->setAlignment(engine::TextAlignment::Center, text->style().verticalAlignment);
    alertMessage_ = text;
    // The text given here is a default: refuse() and animateGoldCoin() each replace it right after
    // this method returns.
    engine::ui::Button* button = ui.addButtonInLayout(
        "yes.png", "OK", kFont, 25, {at.x + 10, at.y - 70}, kWhite, kWhite,
        [this](engine::Widget* sender, engine::TouchPhase phase) { alertLayer_okClicked(sender, phase); },
        dialog, 2);
    button->setTag(kTagAlertButton);
    alertButton_ = button;
}

void SpinWheelPage::closeAlert() {
    // Both pointers are read before the loop starts, so the dialog has to go first: removing the
    // layer around it could free the dialog and leave its pointer dangling. An alert that has
    // already gone gives nulls, which are skipped.
    for (engine::Node* node :
         {static_cast<engine::Node*>(alertDialog_.get()), static_cast<engine::Node*>(alertDim_.get())}) {
        if (!node) continue;
        node->setVisible(false);
        node->removeFromParent();
    }
}

void SpinWheelPage::alertLayer_okClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    kits::Kits::ads().hide(app::kitnames::kRewardVideo);
    closeAlert();
    if (refusalOpen_) {
        refusalOpen_ = false;
        host_.resumePageMusic();
        removeFromParent();
        return;
    }
    runCreditSequence();
}

void SpinWheelPage::runCreditSequence() {
    // The steps run on the menu, so the sync is made even when the page has gone; each step finds the page
    // again and leaves alone what is no longer there.
    engine::WeakRef<SpinWheelPage> self(this);
    // The steps use this copy of the host pointer and not the page's member, so the last one can
    // still resume the music after it has removed the page.
    CoinPageHost* host = &host_;
    host->menuNode().runAction(engine::actions::sequence(
        engine::actions::call([self] {
            if (SpinWheelPage* page = self.get()) page->flyCoins();
        }),
        engine::actions::delay(kCounterDelay), engine::actions::call([self, host] {
            // Opens its own storage wrapper, because the page and its storage_ may be gone by now.
            host->showCoinCounter(
                Utilities::suffixNumber(CoinBalance::balance(StorageWrapper(engine::Services::settings()))));
            if (SpinWheelPage* page = self.get()) page->refreshCounters();
        }),
        engine::actions::delay(kCloseDelay), engine::actions::call([self, host] {
            host->syncBalance();
            if (SpinWheelPage* page = self.get()) page->removeFromParent();
            host->resumePageMusic();
        })));
}

// Sends the coins from 20 left of the spin button's centre to 65 left of the balance panel's
// centre. Both parts are needed to place the path, so without either no coins fly.
void SpinWheelPage::flyCoins() {
    engine::Sprite* panel = balancePanel_.get();
    engine::ui::Button* spin = spinButton_.get();
    if (!panel || !spin) return;
    const engine::Vec2 target{panel->position().x - kLandingShift, panel->position().y};
    const engine::Vec2 source{spin->position().x - 20, spin->position().y};
    // The figure for each coin grows by 0.09 up to number 10 and is worked out with 0.08 from
    // there, so it dips once at the change: 0.90 for 10, 0.88 for 11, 0.96 for 12.
    CoinFlight::fly(
        this, source, target, [](int i) { return static_cast<float>(i) * (i <= 10 ? 0.09f : 0.08f); },
        [this] { host_.playPageSound(CoinFlight::kLandingSound); }, coins_);
}

// Reads the stored balance afresh and adds nothing itself, since storePrize() has already credited
// the prize.
void SpinWheelPage::refreshCounters() {
    if (engine::Label* label = balanceLabel_.get())
        label->setString(Utilities::suffixNumber(CoinBalance::balance(storage_)));
}
