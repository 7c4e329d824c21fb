#pragma once

#include <functional>

#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

class CoinPageHost;

// The FREE COINS page: a dimming layer over the menu holding the panel with its two offers, a rewarded
// video (1000 coins a reward) and a post to the social network (2000 coins a share). The page only starts
// them: the rewards reach the menu through the kits, whether the page is still open or not.
class FreeCoinsPage : public engine::LayerColor {
  public:
    static constexpr int kTagPanel =
        3015;  // also the close button's tag, which the menu's close handler reads
    static constexpr int kZOrder = 10;
    static constexpr const char* kNotEnoughCoins = "Not enough coins to play!";

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;

    // Built with its panel hidden; show() opens it. The close button goes to CLOSE (the menu's shared
    // close handler, which asks the page to close).
    static FreeCoinsPage* create(CoinPageHost& host, Handler close);
    const char* kind() const override { return "FreeCoinsPage"; }

    void show();
    void setMessage(const std::string& text);
    // Hides and removes the panel and the page, and gives the menu its buttons back.
    void close();
    // "VIEW AD!": the rewarded video; its rewards reach the menu through the ads kit.
    void viewAdsBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // The post button: the social kit's share dialog; a share it reports reaches the menu.
    void fbShareBtnClicked(engine::Widget* sender, engine::TouchPhase phase);

    engine::ui::Layout* panel() const { return panel_.get(); }
    engine::Label* messageLabel() const { return message_.get(); }

  private:
    struct Handlers {
        Handler close;
        Handler viewAd;
        Handler post;
    };
    explicit FreeCoinsPage(CoinPageHost& host) : host_(host) {}
    void build(Handlers handlers);

    CoinPageHost& host_;
    engine::WeakRef<engine::ui::Layout> panel_;
    engine::WeakRef<engine::Label> message_;
    engine::WeakRef<engine::Sprite> coins_;
};
