/*
 * Shows the page where a player picks one of four colours, and stores the pick for the kind of
 * match the settings flags name. A touch on a colour button moves the marker and stores the choice
 * at once, so the play button has nothing left to save here. The colour travels as the button's
 * tag, counted from kTagFirstColour, and the page's own handlers cover only the colours; closing
 * and playing come from the caller.
 */
#include "menu/ColourPage.h"

#include <string>

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/ColourPictures.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"
#include "menu/SequenceText.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;

namespace {

// Added to the button's y both when the page is built and when the marker moves, so the marker
// sits alike on each button.
constexpr float kMarkerRise = 13;

}  // namespace

namespace menu {

ColourPage* ColourPage::create(PageHost& host, Handlers handlers) {
    auto* page = track(new ColourPage(host));
    page->build(handlers);
    // Matches the marker that build() puts on the first button: a player who touches no colour
    // still has colour 0 stored.
    storeChoice(page->storage_, 0);
    return page;
}

ColourPage::ColourPage(PageHost& host) : host_(host) {
    storage_.setshareInstance();
}

void ColourPage::selectColorBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    // Tags run from kTagFirstColour in colour order, so the difference is the colour, 0 to 3.
    const int colour = sender->tag() - kTagFirstColour;
    if (colour < 0 || colour > 3) return;
    markColour(colour);
    storeChoice(storage_, colour);
}

void ColourPage::close() {
    PageFrame::hideAndRemove(page_.get());
    PageFrame::hideAndRemove(this);
    host_.showBottomBar();
    host_.setMenuButtonsTouch(true);
}

// Unlike close(), this leaves the bottom bar and the menu buttons as they are.
void ColourPage::leaveForFreeCoins() {
    if (engine::ui::Layout* page = page_.get()) page->removeFromParent();
    removeFromParent();
}

// The flags are tried in order and the first match that applies wins, so a set computer flag with
// a count of 2 or 4 hides both multiplayer flags. With any other count the multiplayer flags are
// still tried; if none is set, nothing is stored.
void ColourPage::storeChoice(StorageWrapper& storage, int colour) {
    if (storage.getBoolForKey(keys::hasVirtualPlayer)) {
        const int count = storage.getIntegerForKey(keys::selected_player_count_vs_computer);
        // The single computer gets the colour two steps on: 3 for the human gives (3 + 2) % 4 = 1.
        if (count == 2) {
            setVirtualPlayerSequence(storage, colour, (colour + 2) % 4);
            return;
        }
        if (count == 4) {
            // The human comes first and the others follow in cyclic order: colour 2 stores 2, 3,
            // 0, 1.
            setSequencewithThreeVirtualPlayer(storage, colour, (colour + 1) % 4, (colour + 2) % 4,
                                              (colour + 3) % 4);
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

void ColourPage::setVirtualPlayerSequence(StorageWrapper& storage, int human, int computer) {
    storage.setValueForKey(keys::VIRTUAL_PLAYER_SEQUENCE, SequenceText::ofColours({human, computer}));
}

void ColourPage::setSequencewithThreeVirtualPlayer(StorageWrapper& storage, int a, int b, int c, int d) {
    storage.setValueForKey(keys::VIRTUAL_PLAYER_SEQUENCE, SequenceText::ofColours({a, b, c, d}));
}

void ColourPage::markColour(int colour) {
    Layout* page = page_.get();
    if (!page || colour < 0 || colour > 3) return;
    engine::Node* button = page->childByTag(kTagFirstColour + colour);
    if (!button) return;
    // The old marker goes before the new one is added under the same tag, so one marker remains.
    // The checks above come first, so a refused colour leaves the old one standing.
    page->removeChildByTag(kTagMarker);
    // Marker pictures are numbered from 1, colours from 0.
    engine::Sprite* marker = host_.pageBuilder().addSpriteInLayout(
        markerPicture(colour + 1), {button->position().x, button->position().y + kMarkerRise}, page, 2);
    marker->setTag(kTagMarker);
}

void ColourPage::build(const Handlers& handlers) {
    Utilities& builder = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 origin = host_.pageVisibleOrigin();
    const float ox = origin.x;
    const float oy = origin.y;
    setTag(kTagDim);
    Layout* page =
        PageFrame::dressWithPage(*this, size, origin, PageFrame::centredPage(size, origin, kTagPage));
    page_ = page;

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    PageFrame::addBoard(builder, page, origin, "selectcolor_bg.png", "selectcolor_board.png", "SELECT COLOR",
                        30);
    close_ = PageFrame::addButton(builder, page, "Cancel_Icon.png", {ox + 0.983f * pw, oy + 0.98f * ph},
                                  handlers.close, kTagClose);
    PageFrame::addButton(builder, page, "Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, handlers.play,
                         kTagPlay);

    // The buttons stand at 0.25, 0.42, 0.59 and 0.76 of the page width. Here i is the picture
    // number, so the tag takes i - 1 to give the colour.
    for (int i = 1; i <= 4; ++i) {
        Button* colour = PageFrame::addButton(
            builder, page, colourPicture(i),
            {0.25f * pw + static_cast<float>(i - 1) * 0.17f * pw, 0.63f * ph},
            [this](engine::Widget* sender, engine::TouchPhase phase) { selectColorBtnClick(sender, phase); },
            kTagFirstColour + i - 1);
        if (i == 1) {
            engine::Sprite* marker = builder.addSpriteInLayout(
                markerPicture(1), {colour->position().x, colour->position().y + kMarkerRise}, page, 2);
            marker->setTag(kTagMarker);
        }
    }
}

}  // namespace menu
