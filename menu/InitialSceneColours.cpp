// The colour page opens over the menu; its choices are stored by the page itself.

#include <utility>

#include "menu/ColourPage.h"
#include "menu/InitialScene.h"

void InitialScene::renderSelectColorLayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    menu::ColourPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.play = [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); };
    menu::ColourPage* page = menu::ColourPage::create(*this, std::move(handlers));
    addChild(page, menu::ColourPage::kZOrder);
    dimLayer = page;
    colourPage_ = page;
}

void InitialScene::selectColorBtnClick(Sender sender, Phase phase) {
    if (menu::ColourPage* page = colourPage_.get()) page->selectColorBtnClick(sender, phase);
}

menu::ColourPage* InitialScene::colourPage() const {
    return colourPage_.get();
}
