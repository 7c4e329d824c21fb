// The login page's guest login, which leads to the profile editor; the page itself is a node of its own.

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Layout.h"
#include "menu/InitialScene.h"
#include "menu/LoginPage.h"

using engine::ui::Layout;

void InitialScene::renderLoginView(engine::Size size, engine::Vec2 origin) {
    menu::LoginPage* page = menu::LoginPage::create(
        *utilities, size, origin, [this](Sender sender, Phase phase) { guestBtnClick(sender, phase); });
    dimLayer = page;
    loginPage_ = page;
    loginLayout = page->view();
    addChild(page);
}

void InitialScene::guestBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    KitCalls::logClick(app::kitnames::kGuestLogin);
    openProfileEditor();
}

void InitialScene::removeLoginPage() {
    if (engine::LayerColor* page = loginPage_.get()) page->removeFromParent();
}
