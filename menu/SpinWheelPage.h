#pragma once

#include <string>
#include <vector>

#include "app/StorageWrapper.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class CoinPageHost;

// The daily prize wheel: a full-screen page over the menu. Once a calendar day a press on its spin
// button turns the wheel by a random angle for 2 s; the prize under the pointer is stored the moment the
// wheel stops and a "Congratulation" alert shows it, whose button flies the coins, refreshes the counters,
// syncs the balance and closes the page. The page's alert is its own: nothing else shares it.
class SpinWheelPage : public engine::ui::Layout {
  public:
    static constexpr int kTag = 101;
    static constexpr int kZOrder = 4;
    static constexpr int kTagBalancePanel = 269;
    static constexpr int kTagAlertDim = 268;
    static constexpr int kTagAlertDialog = 202;
    static constexpr int kTagAlertBoard = 101;
    static constexpr int kTagAlertButton = 1;
    static constexpr int kSectors = 18;
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr int kLeastTurn = 400;
    static constexpr int kMostTurn = 2000;
    static constexpr float kCounterDelay = 1.7f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr const char* kSpinSound = "spin-wheel.mp3";

    static SpinWheelPage* create(CoinPageHost& host);
    ~SpinWheelPage() override;
    const char* kind() const override { return "SpinWheelPage"; }

    // The prize of the sector that holds ANGLE (0 to below 360): sector k holds 20k < a <= 20(k + 1), and
    // sector 0 also holds 0.
    static int prizeForAngle(int angle);
    static std::string prizeMessage(int prize);
    static std::string refusalMessage(int lastPrize);

    void spinWheelButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void closeSpinWheelButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void renderAlertView(const std::string& message, bool unusedA, bool unusedB);
    void alertLayer_okClicked(engine::Widget* sender, engine::TouchPhase phase);
    void animateGoldCoin();

    bool isSpinning() const { return !spinIdle_; }
    int accumulatedAngle() const { return angle_; }
    int prize() const { return prize_; }
    engine::Sprite* wheel() const { return wheel_.get(); }
    engine::ui::Button* spinButton() const { return spinButton_.get(); }
    engine::ui::Button* closeButton() const { return closeButton_.get(); }
    engine::ui::Button* alertButton() const { return alertButton_.get(); }
    engine::Label* alertMessage() const { return alertMessage_.get(); }
    engine::Label* balanceLabel() const { return balanceLabel_.get(); }
    const std::vector<engine::WeakRef<engine::Sprite>>& flyingCoins() const { return coins_; }

  private:
    explicit SpinWheelPage(CoinPageHost& host);
    void build();
    void startSpin();
    void wheelStopped();
    void refuse();
    void closeAlert();
    void runCreditSequence();
    void flyCoins();
    void refreshCounters();
    void storePrize();

    CoinPageHost& host_;
    // The page's own handle: a prize still owed when the page goes is stored from its destructor.
    StorageWrapper storage_;
    int angle_ = 0;
    int prize_ = 0;
    bool spinReady_ = true;
    bool spinIdle_ = true;
    // The prize of the turn under way, until the wheel stops and stores it.
    bool prizeOwed_ = false;
    bool refusalOpen_ = false;
    unsigned spinSoundId_ = 0;
    engine::WeakRef<engine::Sprite> wheel_;
    engine::WeakRef<engine::ui::Button> spinButton_;
    engine::WeakRef<engine::ui::Button> closeButton_;
    engine::WeakRef<engine::Sprite> balancePanel_;
    engine::WeakRef<engine::Label> balanceLabel_;
    engine::WeakRef<engine::LayerColor> alertDim_;
    engine::WeakRef<engine::ui::Layout> alertDialog_;
    engine::WeakRef<engine::ui::Button> alertButton_;
    engine::WeakRef<engine::Label> alertMessage_;
    std::vector<engine::WeakRef<engine::Sprite>> coins_;
};
