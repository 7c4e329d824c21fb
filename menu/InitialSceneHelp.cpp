// The help page opens from the bottom bar; the page itself takes the menu's buttons away and gives them
// back.

#include <utility>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "menu/InitialScene.h"
#include "menu/RulesPage.h"

using engine::ui::Button;

void InitialScene::helpBtnClicked(Sender sender, Phase phase) {
    if (phase != Phase::Ended || sender->tag() != kTagHelp) return;
    playSoundOnce(kClickSound);
    // The help button keeps its touch while the page is open; pressing it again clicks and leaves that page
    // alone.
    if (childByTag(RulesPage::kTag)) return;
    renderHelpLayout(visibleSize, visibleOrigin);
    if (RulesPage* page = helpPage_.get()) page->show();
}

void InitialScene::renderHelpLayout(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    // One help page at a time: the members keep pointing at the page on screen.
    if (childByTag(RulesPage::kTag)) return;
    RulesPage* page =
        RulesPage::create(*this, [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); });
    dimLayer = page;
    helpPage_ = page;
    engine::logDebug("help layout");
    addChild(page, RulesPage::kZOrder);
}

void InitialScene::setButtonsUnderHelpTouch(bool enabled) {
    for (Button* button : menuButtons()) {
        if (button != leaderboardButton.get() && button != helpButton.get() && button != shareButton.get())
            button->setTouchEnabled(enabled);
    }
}

RulesPage* InitialScene::helpPage() const {
    return helpPage_.get();
}
