/*
 * Builds the free coins panel and starts its two offers, a rewarded video and a social post.
 * create routes the two offer buttons to the page's own methods and the close button to the
 * handler it was given. Each offer method opens its kit's view and then asks the host to listen to
 * that kit; no coins are credited here. The panel is built hidden, show reveals it, and setMessage
 * can change the line above the coins while the page exists.
 */
#include "menu/FreeCoinsPage.h"

#include <optional>

#include "app/KitCalls.h"
#include "app/KitNames.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "kits/SocialKit.h"
#include "kits/SocialShare.h"
#include "menu/CoinPageHost.h"
#include "menu/MenuConfiguration.h"
#include "menu/PageFrame.h"

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kWhiteText{255, 255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
// Opaque: faded to a third, the red words and their yellow rim melt into the panel's cream and cannot be
// read.
constexpr int kOfferOpacity = 255;

// Shared by the message and the offer text. The centred anchor matters beyond looks: setMessage
// adds half the message's height to find its new place, which is right only for a label positioned
// by its middle.
void styleOffer(engine::Label* label) {
    label->setAnchorPoint({0.5f, 0.5f});
    label->enableBold();
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    label->enableOutline(kYellow, 2);
    label->setOpacity(kOfferOpacity);
}

}  // namespace

FreeCoinsPage* FreeCoinsPage::create(CoinPageHost& host, Handler close) {
    auto* page = track(new FreeCoinsPage(host));
    Handlers handlers;
    handlers.close = std::move(close);
    // These two handlers hold the bare page pointer. They end up on buttons inside the panel,
    // which is a child of the page.
    handlers.viewAd = [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->viewAdsBtnClick(sender, phase);
    };
    handlers.post = [page](engine::Widget* sender, engine::TouchPhase phase) {
        page->fbShareBtnClicked(sender, phase);
    };
    page->build(std::move(handlers));
    return page;
}

void FreeCoinsPage::viewAdsBtnClick(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    // Other phases are ignored, so one press asks for one video.
    if (phase != engine::TouchPhase::Ended) return;
    // Nothing is returned to this method about how the video went; the outcome is left to the
    // host, which is told to listen next.
    kits::Kits::ads().show(app::kitnames::kRewardVideo);
    host_.listenToAds();
    host_.playPageSound(PageHost::kClickSound);
}

void FreeCoinsPage::fbShareBtnClicked(engine::Widget* /*sender*/, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    engine::logDebug("facebook share btn clicked");
    // The click is logged before the dialog opens, so it counts presses and not completed shares.
    KitCalls::logClick(app::kitnames::kShareForCoins);
    kits::SocialShare share;
    // The content of the post comes from menuconfig, so a change of link, title, text or picture
    // belongs there.
    share.kind = 1;
    share.link = menuconfig::kShortLink;
    share.title = menuconfig::kPostTitle;
    share.text = menuconfig::kPostText;
    share.image = menuconfig::kPostImage;
    kits::Kits::social().shareDialog(share);
    host_.listenToSocial();
}

void FreeCoinsPage::build(Handlers handlers) {
    Utilities& ui = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 o = host_.pageVisibleOrigin();
    PageFrame::dress(*this, size, o);

    // Hidden until the menu shows it.
    engine::ui::Layout* panel = PageFrame::makePage({{o.x + 0.9f * size.width, o.y + 0.5f * size.height},
                                                     {o.x + 0.05f * size.width, o.y + 0.2f * size.height},
                                                     std::nullopt,
                                                     kTagPanel,
                                                     false});
    // The node tree holds the panel; panel_ is a weak reference, which is why show checks it
    // before use.
    addChild(panel, 2);
    panel_ = panel;
    const engine::Size ps = panel->contentSize();

    engine::Sprite* background =
        ui.addSpriteInLayout("freecoin_bg.png", {o.x + ps.width / 2, o.y + ps.height / 2}, panel, 2);
    const engine::Size bg = background->contentSize();
    // Half the card's height above its centre puts the header's position on the card's top edge.
    engine::Sprite* header =
        ui.addSpriteInLayout("freecoinlabel_bg.png",
                             {background->position().x, background->position().y + bg.height / 2}, panel, 2);
    engine::ui::Button* close = ui.addButtonInLayout("Cancel_Icon.png", "", kFont, 28,
                                                     {header->position().x + 200, header->position().y},
                                                     kWhite, kWhite, handlers.close, panel, 2);
    close->setTag(kTagPanel);
    engine::Label* title =
        ui.addtitleLabelInLayout("FREE COINS", kFont, 35, header->position(), kWhiteText, panel, 2);
    title->setAnchorPoint({0.5f, 0.5f});
    title->enableOutline(kBlue, 2);

    // The card is narrower and lower than the panel and centred on it: its contents are placed from the
    // card's own lower-left corner, so that the offer stands on its middle line and the buttons on it,
    // clear of its lower edge.
    const engine::Vec2 card{background->position().x - bg.width / 2,
                            background->position().y - bg.height / 2};
    // Starts empty and is filled by setMessage. Its place at 0.8 of the card's height is a
    // starting point, which a tall text can push upwards.
    engine::Label* message = ui.addtitleLabelInLayout(
        "", kFont, 18, {card.x + bg.width / 2, card.y + 0.8f * bg.height}, kRed, panel, 2);
    styleOffer(message);
    message_ = message;
    // Kept in coins_ because setMessage measures the top of this picture to keep the text clear of
    // it.
    coins_ =
        ui.addSpriteInLayout("coin 2.png", {card.x + bg.width / 2, card.y + 0.65f * bg.height}, panel, 2);
    engine::Label* offer =
        ui.addtitleLabelInLayout("Get reward with \n  1000 coins", kFont, 25,
                                 {card.x + bg.width / 2, card.y + 0.43f * bg.height}, kRed, panel, 2);
    styleOffer(offer);

    // For a card 600 by 280 with its corner at (150, 10), the offer stands at y 130.4 and the
    // video button at (312, 35.4). The separator and the post button follow at x 412 and 512, on
    // the same height.
    const engine::Vec2 videoAt{card.x + 0.27f * bg.width, offer->position().y - 95};
    ui.addButtonInLayout("blue_round_btn.png", "VIEW AD!", kFont, 20, videoAt, kWhite, kWhite,
                         handlers.viewAd, panel, 2);
    engine::Label* videoLabel =
        ui.addtitleLabelInLayout("VIEW AD!", kFont, 20, videoAt, kWhiteText, panel, 2);
    videoLabel->setAnchorPoint({0.5f, 0.5f});
    // Halfway between the two buttons, white like the words on them, outlined in the title's blue: plain
    // white would vanish on the card's cream.
    const engine::Vec2 separatorAt{videoAt.x + 100, videoAt.y};
    engine::Label* separator = ui.addtitleLabelInLayout("OR", kFont, 20, separatorAt, kWhiteText, panel, 2);
    separator->setAnchorPoint({0.5f, 0.5f});
    separator->enableBold();
    separator->enableOutline(kBlue, 2);
    const engine::Vec2 postAt{separatorAt.x + 100, separatorAt.y};
    ui.addButtonInLayout("blue_round_btn.png", "", kFont, 20, postAt, kWhite, kWhite, handlers.post, panel,
                         2);
    // The post button has an empty caption, so this label, laid over it at the same point,
    // supplies its words in two lines.
    engine::Label* postLabel =
        ui.addtitleLabelInLayout("FB POST \n GET 2K", kFont, 18, postAt, kWhiteText, panel, 2);
    postLabel->setAnchorPoint({0.5f, 0.5f});
}

// Changes the panel alone; the visibility of the page node itself is not touched here.
void FreeCoinsPage::show() {
    if (engine::ui::Layout* panel = panel_.get()) panel->setVisible(true);
}

void FreeCoinsPage::setMessage(const std::string& text) {
    engine::Label* message = message_.get();
    if (!message) return;
    // The text is set before the measuring below, because the height of the label's box depends on
    // it.
    message->setString(text);
    // The coins stand taller than the message's place leaves them: a message that would touch their top
    // goes up above them, into the room under the header.
    constexpr float kGap = 4;
    if (engine::Node* coins = coins_.get()) {
        // The lowest centre at which the message clears the coins. With their top at 200, a
        // message 20 high needs 200 + 4 + 10 = 214, and one 80 high needs 244. Both nodes are
        // children of the panel, so their coordinates can be compared.
        const float clear = coins->boundingBox().maxY() + kGap + message->boundingBox().size.height / 2;
        // From a centre at 234, the first of those messages stays and the second moves up to 244.
        // The move goes upwards only: a shorter text set later keeps the raised place.
        if (message->position().y < clear) message->setPosition(message->position().x, clear);
    }
}

void FreeCoinsPage::close() {
    PageFrame::hideAndRemove(panel_.get());
    PageFrame::hideAndRemove(this);
    host_.setMenuButtonsTouch(true);
}
