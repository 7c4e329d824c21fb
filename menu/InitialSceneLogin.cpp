// The login page opens when no login has been made; its guest login is the page's own.

#include "engine/render/LayerColor.h"
#include "menu/InitialScene.h"
#include "menu/LoginPage.h"

void InitialScene::renderLoginView(engine::Size /*size*/, engine::Vec2 /*origin*/) {
    menu::LoginPage* page = menu::LoginPage::create(*this);
    dimLayer = page;
    loginPage_ = page;
    addChild(page);
}

void InitialScene::guestBtnClick(Sender sender, Phase phase) {
    if (menu::LoginPage* page = loginPage_.get()) page->guestBtnClick(sender, phase);
}

void InitialScene::removeLoginPage() {
    if (menu::LoginPage* page = loginPage_.get()) page->removeFromParent();
}

menu::LoginPage* InitialScene::loginPage() const {
    return loginPage_.get();
}
