// The colour page: the player's colour for a match against the computer, an online or a private match.

#include <string>

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/ColourPictures.h"
#include "menu/InitialScene.h"
#include "menu/PageFrame.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;
using menu::colourPicture;
using menu::markerPicture;

namespace {

constexpr int kColourDimZ = 10;
constexpr float kMarkerRise = 13;

}  // namespace

void InitialScene::renderSelectColorLayout(engine::Size size, engine::Vec2 origin) {
    const float W = size.width;
    const float H = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    const PageFrame frame = PageFrame::open(*this, visibleSize, visibleOrigin,
                                            {{ox + 0.9f * W, oy + 0.43f * H},
                                             {ox + W / 2, oy + 0.48f * H},
                                             engine::Vec2{0.5f, 0.5f},
                                             kTagColourPage},
                                            kColourDimZ, kTagColourDim);
    Layout* page = frame.page;
    colorLayout = page;
    keepPageDim(colourDim_, frame.dim);

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        utilities->addSpriteInLayout("selectcolor_bg.png", {ox + 0.5f * pw, oy + 0.5f * ph}, page, 2);
    engine::Sprite* header = utilities->addSpriteInLayout(
        "selectcolor_board.png", {board->position().x, board->position().y + board->contentSize().height / 2},
        page, 2);
    addShadowedTitle("SELECT COLOR", 30, {ox + header->position().x, oy + header->position().y}, page);
    pageCloseButton = addCloseButton(page, {ox + 0.983f * pw, oy + 0.98f * ph}, kTagColourClose);
    addPageButton("Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, &InitialScene::playGameBtnClick, page,
                  kTagColourPlay);

    for (int i = 1; i <= 4; ++i) {
        Button* colour =
            addPageButton(colourPicture(i), {0.25f * pw + static_cast<float>(i - 1) * 0.17f * pw, 0.63f * ph},
                          &InitialScene::selectColorBtnClick, page, kTagFirstColour + i - 1);
        if (i == 1) {
            engine::Sprite* marker = utilities->addSpriteInLayout(
                markerPicture(1), {colour->position().x, colour->position().y + kMarkerRise}, page, 2);
            marker->setTag(kTagColourMarker);
            storeColourChoice(0);
        }
    }
}

void InitialScene::selectColorBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    Layout* page = colorLayout.get();
    if (!page) return;
    const int colour = sender->tag() - kTagFirstColour;
    if (colour < 0 || colour > 3) return;
    page->removeChildByTag(kTagColourMarker);
    engine::Sprite* marker = utilities->addSpriteInLayout(
        markerPicture(colour + 1), {sender->position().x, sender->position().y + kMarkerRise}, page, 2);
    marker->setTag(kTagColourMarker);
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
