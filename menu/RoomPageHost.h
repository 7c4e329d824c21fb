#pragma once

#include "menu/PageHost.h"

// What the stake-room, private-room and room-code pages also ask of the menu: the pages that follow them,
// which are the menu's, and the ways out of the menu.
class RoomPageHost : public virtual PageHost {
  public:
    enum class CodePage { Create, Join };

    // The FREE COINS page with "Not enough coins to play!", the room page that asked closed first.
    virtual void openNotEnoughCoins() = 0;
    // Replaces the menu with the online match; the music stops for a private match only.
    virtual void handOverToOnlineMatch(bool stopMusic) = 0;
    virtual void openCodePage(CodePage page) = 0;
    virtual void openColourPage() = 0;
    // Replaces the menu with a new one, which starts over.
    virtual void leaveForNewMenu() = 0;
    // The menu takes the share kit's reports of a share a page started.
    virtual void listenToShare() = 0;

  protected:
    ~RoomPageHost() = default;
};
