// The colour page's choice: the player's colour for a match against the computer, an online or a private
// match; the page itself is a node of its own.

#include <utility>

#include "app/SettingsCatalogue.h"
#include "menu/ColourPage.h"
#include "menu/InitialScene.h"

namespace keys = app::keys;

void InitialScene::renderSelectColorLayout(engine::Size size, engine::Vec2 origin) {
    menu::ColourPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.play = [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); };
    handlers.choose = [this](Sender sender, Phase phase) { selectColorBtnClick(sender, phase); };
    menu::ColourPage* page = menu::ColourPage::create(*utilities, size, origin, std::move(handlers));
    addChild(page, menu::ColourPage::kZOrder);
    keepPageDim(colourDim_, page);
    colourPage_ = page;
    colorLayout = page->page();
    pageCloseButton = page->closeButton();
    storeColourChoice(0);
}

void InitialScene::selectColorBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    menu::ColourPage* page = colourPage_.get();
    if (!page) return;
    const int colour = sender->tag() - menu::ColourPage::kTagFirstColour;
    if (colour < 0 || colour > 3) return;
    page->markColour(colour);
    storeColourChoice(colour);
}

void InitialScene::storeColourChoice(int colour) {
    if (storage.getBoolForKey(keys::hasVirtualPlayer)) {
        const int count = storage.getIntegerForKey(keys::selected_player_count_vs_computer);
        if (count == 2) {
            setVirtualPlayerSequence(colour, (colour + 2) % 4);
            return;
        }
        if (count == 4) {
            setSequencewithThreeVirtualPlayer(colour, (colour + 1) % 4, (colour + 2) % 4, (colour + 3) % 4);
            return;
        }
    }
    if (storage.getBoolForKey(keys::hasmultiplayer)) {
        storage.setIntegerForKey(keys::MULTIPLAYER_COLOR, colour);
        return;
    }
    if (storage.getBoolForKey(keys::hasprivatemultiplayer)) {
        storage.setIntegerForKey(keys::PRIVATE_MULTIPLAYER_COLOR, colour);
    }
}
