/*
 * Offers the daily bonus once per calendar day and pays it out in a timed sequence. openIfDue asks
 * the day gate, reads the amount and the balance from storage and puts the page on the menu. A
 * press on the button then starts one chain of actions: the coins fly, the host credits the
 * amount, the host syncs the balance and the page removes itself. The page keeps weak references
 * to the nodes it needs again, and the claimed_ flag lets the chain start once.
 */
#include "menu/DailyBonusPage.h"

#include <string>

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "menu/CoinFlight.h"
#include "menu/CoinPageHost.h"
#include "menu/DayGate.h"
#include "menu/PageFrame.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kBackdrop{6, 18, 36};
constexpr int kBackdropOpacity = 180;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kAmountColour{128, 22, 43, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr float kPulseSeconds = 0.8f;
constexpr float kCoinPace = 0.05f;
constexpr float kLandingShift = 65;

}  // namespace

DailyBonusPage* DailyBonusPage::openIfDue(CoinPageHost& host) {
    host.pausePageMusic();
    StorageWrapper storage;
    storage.setshareInstance();
    // A successful passToday also stores today's date, so the day is used up when the offer opens,
    // not when the button is pressed. A second call on the same date returns null.
    if (!DayGate(app::keys::dailyBonustime, app::keys::dailyBonusyear)
             .passToday(storage, engine::Clock::current().localTime()))
        return nullptr;
    // The amount is read once here and kept in bonus_, so the figure on the board and the sum
    // credited later are the same.
    DailyBonusPage* page = create(host, storage.getIntegerForKey(app::keys::bonusId),
                                  storage.getIntegerForKey(app::keys::availablechips));
    host.menuNode().addChild(page, kZOrder);
    return page;
}

DailyBonusPage* DailyBonusPage::create(CoinPageHost& host, int bonus, int balance) {
    auto* page = track(new DailyBonusPage(host, bonus));
    page->build(balance);
    return page;
}

DailyBonusPage::DailyBonusPage(CoinPageHost& host, int bonus) : host_(host), bonus_(bonus) {}

void DailyBonusPage::build(int balance) {
    Utilities& ui = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 origin = host_.pageVisibleOrigin();
    setLayoutType(engine::ui::LayoutType::Absolute);
    setBackgroundType(engine::ui::BackgroundType::Solid);
    setBackgroundColor(kBackdrop);
    setBackgroundOpacity(kBackdropOpacity);
    setContentSize(size);
    setTouchEnabled(true);
    setTag(kTag);

    engine::Sprite* board = PageFrame::addNoticeBoard(
        ui, this, {origin.x + size.width / 2, origin.y + size.height / 2}, kTagBoard, 0.95f, "Daily Bonus");
    // The stack, the amount and the button are placed from the board's actual position, so they
    // follow it if the board is moved.
    const engine::Vec2 boardAt = board->position();

    engine::Sprite* panel =
        ui.addSpriteInLayout("player.png", {origin.x + size.width / 2, origin.y + size.height - 40}, this, 1);
    panel->setTag(kTagBalancePanel);
    balancePanel_ = panel;
    ui.addSpriteInLayout("coin1.png", {panel->boundingBox().minX() + 25, panel->position().y}, this, 2);
    engine::Label* coins = ui.addtitleLabelInLayout(Utilities::suffixNumber(balance), kFont, 25,
                                                    panel->position(), kWhite, this, 2);
    coins->setAnchorPoint({0.5f, 0.5f});
    balanceLabel_ = coins;

    // A board 500 wide puts the stack 100 to the left of the board's position.
    engine::Sprite* stack = ui.addSpriteInLayout(
        "CoinStack.png", {boardAt.x - 0.2f * board->contentSize().width, boardAt.y + 20}, this, 2);
    stack->setTag(kTagCoinStack);
    // One pulse takes 1.6 seconds: 0.8 up to 1.2 times the size and 0.8 back to normal.
    stack->runAction(engine::actions::repeatForever(engine::actions::sequence(
        engine::actions::scaleTo(kPulseSeconds, 1.2f), engine::actions::scaleTo(kPulseSeconds, 1.0f))));
    coinStack_ = stack;

    engine::Label* amount = ui.addtitleLabelInLayout(
        std::to_string(bonus_), kFont, 60, {boardAt.x + 50, boardAt.y + 20}, kAmountColour, this, 2);
    amount->setAnchorPoint({0.5f, 0.5f});
    amount->enableBold();
    amount->enableShadow({0, 0, 0, 255}, {2, -2});
    amount->enableOutline(kYellow, 2);

    getIt_ = ui.addButtonInLayout(
        "yes.png", "Get it!", kFont, 25, {boardAt.x + 10, boardAt.y - 85}, {255, 255, 255}, {255, 255, 255},
        [this](engine::Widget* sender, engine::TouchPhase phase) { btnGetIt_Clicked(sender, phase); }, this,
        2);
}

void DailyBonusPage::btnGetIt_Clicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    // The flag is set before the sequence starts, so a second Ended cannot queue another credit,
    // whatever the state of the button.
    if (phase != engine::TouchPhase::Ended || claimed_) return;
    claimed_ = true;
    // Counted from the press, the coins start at once, the credit follows after 1.0 second and the
    // sync and removal after 1.1.
    runAction(engine::actions::sequence(
        engine::actions::call([this] { flyCoins(); }), engine::actions::delay(kCreditDelay),
        engine::actions::call([this] { credit(); }), engine::actions::delay(kCloseDelay),
        engine::actions::call([this] { syncAndClose(); })));
}

void DailyBonusPage::flyCoins() {
    // A second press does nothing: the credit is already on its way.
    if (engine::ui::Button* button = getIt_.get()) button->setTouchEnabled(false);
    engine::Sprite* panel = balancePanel_.get();
    engine::Sprite* stack = coinStack_.get();
    // Leaving here skips the flight alone; the sequence goes on, and the bonus is still credited.
    if (!panel || !stack) return;
    const engine::Vec2 target{panel->position().x - kLandingShift, panel->position().y};
    const engine::Vec2 source{stack->position().x - 20, stack->position().y};
    // The pace function gives coin i its time as i times 0.05 seconds: 0 for the first coin, 0.5
    // for the one with index 10.
    CoinFlight::fly(
        this, source, target, [](int i) { return static_cast<float>(i) * kCoinPace; },
        [this] { host_.playPageSound(CoinFlight::kLandingSound); }, coins_);
}

void DailyBonusPage::credit() {
    engine::logDebug("Daily bonus %d", bonus_);
    // The counter shows the balance that creditCoins returns, not a sum worked out on this page.
    const int balance = host_.creditCoins(bonus_);
    host_.showCoinCounter(Utilities::suffixNumber(balance));
}

void DailyBonusPage::syncAndClose() {
    // The sync goes first because host_ is a member of the page, and nothing here should rely on
    // the page once it has left its parent.
    host_.syncBalance();
    removeFromParent();
}
