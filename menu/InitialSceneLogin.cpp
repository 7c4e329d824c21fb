// The login page: one way in, the guest login, which leads to the profile editor.

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/InitialScene.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
// The login page's layer only holds the page; unlike the other pages' layers it dims nothing.
constexpr engine::Color4B kClearDim{0, 29, 57, 0};

}  // namespace

void InitialScene::renderLoginView(engine::Size size, engine::Vec2 origin) {
    const float w = size.width;
    const float h = size.height;
    engine::LayerColor* layer = engine::LayerColor::create(kClearDim, w + origin.x, h + origin.y);
    layer->setOpacity(kClearDim.a);
    layer->setPosition(0, 0);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setVisible(true);
    dimLayer = layer;
    loginPage_ = layer;

    Layout* view = Layout::create();
    view->setLayoutType(engine::ui::LayoutType::Absolute);
    view->setContentSize({w, h});
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(origin.x + w / 2, origin.y + h / 2);
    layer->addChild(view);
    loginLayout = view;

    engine::Sprite* background =
        utilities->addSpriteInLayout("background.png", {origin.x + w / 2, origin.y + h / 2}, view, 1);
    const engine::Size picture = background->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(w / picture.width);
        background->setScaleY(h / picture.height);
    }
    addChild(layer);

    const engine::Vec2 centre{view->contentSize().width / 2, view->contentSize().height / 2};
    engine::Sprite* board = utilities->addSpriteInLayout("LoginBoard.png", centre, view, 1);
    const float boardHeight = board->contentSize().height;
    engine::Sprite* header =
        utilities->addSpriteInLayout("Login_bg.png", {centre.x, centre.y + boardHeight / 2}, view, 2);
    addShadowedTitle("Login", 40, header->position(), view);

    utilities->addButtonInLayout(
        "Guest_Bg.png", "Guest Login", kFont, 28, {centre.x, centre.y + 0.22f * boardHeight}, kWhite, kWhite,
        [this](Sender sender, Phase phase) { guestBtnClick(sender, phase); }, view, 2);
    engine::Label* caption = utilities->addtitleLabelInLayout(
        "* Earn 25k coins with Guest Login", kFont, 15, {centre.x, centre.y + 25}, {0, 0, 0, 255}, view, 2);
    caption->setAnchorPoint({0.5f, 0.5f});
}

void InitialScene::guestBtnClick(Sender /*sender*/, Phase phase) {
    if (phase != Phase::Ended) return;
    KitCalls::logClick(app::kitnames::kGuestLogin);
    renderUserProfileLayout(visibleSize, visibleOrigin);
    if (Layout* page = profileLayout.get()) page->setVisible(true);
}

void InitialScene::removeLoginPage() {
    if (engine::LayerColor* page = loginPage_.get()) page->removeFromParent();
}
