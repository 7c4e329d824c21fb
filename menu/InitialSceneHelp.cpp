// The help page's opening and the menu buttons it takes away; the page itself is a node of its own.

#include "app/Utilities.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/InitialScene.h"
#include "menu/RulesPage.h"

using engine::ui::Button;
using engine::ui::Layout;

void InitialScene::helpBtnClicked(Sender sender, Phase phase) {
    if (phase != Phase::Ended || sender->tag() != kTagHelp) return;
    playSoundOnce(kClickSound);
    // The help button keeps its touch while the page is open; pressing it again clicks and leaves that page
    // alone.
    if (childByTag(RulesPage::kTag)) return;
    renderHelpLayout(visibleSize, visibleOrigin);
    if (Layout* page = helpLayout.get()) page->setVisible(true);
    for (const engine::WeakRef<Button>* button :
         {&rateButton, &freeCoinButton, &closeButton, &computerButton, &localButton, &onlineButton,
          &friendButton, &settingButton, &spinButton, &promoButton}) {
        if (Button* existing = button->get()) existing->setTouchEnabled(false);
    }
}

void InitialScene::renderHelpLayout(engine::Size size, engine::Vec2 origin) {
    // One help page at a time: the members keep pointing at the page on screen.
    if (childByTag(RulesPage::kTag)) return;
    RulesPage* page = RulesPage::create(
        *utilities, size, origin, [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); });
    keepPageDim(helpDim_, page);
    helpLayout = page->page();
    engine::logDebug("help layout");
    addChild(page, RulesPage::kZOrder);
}
