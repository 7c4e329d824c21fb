#pragma once

#include <vector>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class CoinPageHost;

// The daily bonus offer: a full-screen layer over the menu with the day's amount over a pulsing coin
// stack. "Get it!" flies the coins into the balance panel, credits the amount, syncs the balance and
// closes the offer; it is the only way out.
class DailyBonusPage : public engine::ui::Layout {
  public:
    static constexpr int kTag = 270;
    static constexpr int kZOrder = 25;
    static constexpr int kTagBoard = 101;
    static constexpr int kTagBalancePanel = 270;
    static constexpr int kTagCoinStack = 271;
    static constexpr float kCreditDelay = 1.0f;
    static constexpr float kCloseDelay = 0.1f;

    static DailyBonusPage* create(CoinPageHost& host, int bonus, int balance);
    // The day gate: when no offer has been made on today's calendar date, the date is stored and the offer
    // opens on the menu with the stored amount; otherwise nothing, and null. The menu's music pauses
    // either way (the frame built after it resumes it).
    static DailyBonusPage* openIfDue(CoinPageHost& host);
    const char* kind() const override { return "DailyBonusPage"; }

    void btnGetIt_Clicked(engine::Widget* sender, engine::TouchPhase phase);

    engine::ui::Button* getItButton() const { return getIt_.get(); }
    engine::Label* balanceLabel() const { return balanceLabel_.get(); }
    const std::vector<engine::WeakRef<engine::Sprite>>& flyingCoins() const { return coins_; }

  private:
    DailyBonusPage(CoinPageHost& host, int bonus);
    void build(int balance);
    void flyCoins();
    void credit();
    void syncAndClose();

    CoinPageHost& host_;
    int bonus_;
    bool claimed_ = false;
    engine::WeakRef<engine::ui::Button> getIt_;
    engine::WeakRef<engine::Label> balanceLabel_;
    engine::WeakRef<engine::Sprite> balancePanel_;
    engine::WeakRef<engine::Sprite> coinStack_;
    std::vector<engine::WeakRef<engine::Sprite>> coins_;
};
