#pragma once

#include <string>

#include "menu/PageHost.h"

// What the menu's coin pages (daily bonus, free coins, spin wheel) also ask of the menu. Every credit goes
// through creditCoins, which stores it before anything shows it, and through syncBalance, the menu's one
// balance sync.
class CoinPageHost : public virtual PageHost {
  public:
    // Adds AMOUNT to the stored balance and returns the new balance; nothing shows or sends it yet.
    virtual int creditCoins(int amount) = 0;
    // The top bar's coin counter shows TEXT, when it exists.
    virtual void showCoinCounter(const std::string& text) = 0;
    virtual void syncBalance() = 0;
    // The menu takes the reports of the rewarded video, and of the social post, that a page started: the
    // rewards come to the menu, whether the page is still open or not.
    virtual void listenToAds() = 0;
    virtual void listenToSocial() = 0;

  protected:
    ~CoinPageHost() = default;
};
