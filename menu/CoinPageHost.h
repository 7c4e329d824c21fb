#pragma once

#include <string>

#include "engine/core/Geometry.h"

class Utilities;

namespace engine {
class Node;
}

// What the menu's coin pages (daily bonus, free coins, spin wheel) ask of the menu they open over. Every
// credit goes through creditCoins, which stores it before anything shows it, and through syncBalance, the
// menu's one balance sync.
class CoinPageHost {
  public:
    virtual Utilities& pageBuilder() = 0;
    virtual engine::Size pageVisibleSize() const = 0;
    virtual engine::Vec2 pageVisibleOrigin() const = 0;
    // The node that outlives every page: steps that must run even when a page has gone run on it.
    virtual engine::Node& menuNode() = 0;

    virtual void playPageSound(const std::string& file) = 0;
    virtual void pausePageMusic() = 0;
    virtual void resumePageMusic() = 0;

    // Adds AMOUNT to the stored balance and returns the new balance; nothing shows or sends it yet.
    virtual int creditCoins(int amount) = 0;
    // The top bar's coin counter shows TEXT, when it exists.
    virtual void showCoinCounter(const std::string& text) = 0;
    virtual void syncBalance() = 0;
    virtual void setMenuButtonsTouch(bool enabled) = 0;

  protected:
    ~CoinPageHost() = default;
};
