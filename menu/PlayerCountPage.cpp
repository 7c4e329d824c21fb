/*
 * Lets the player pick two or four players and keeps the marker and the stored count in step with
 * the pick. The node dresses itself as the dimming layer, then build hangs the layout and its
 * buttons on it. Radios and captions share one handler, which turns the sender's tag into a count,
 * moves the marker and writes the setting. The page leaves in one of two ways: close hands the
 * menu back, while leaveForColours only clears the way for the next page. Child nodes are held by
 * weak references, so methods check them before use.
 */
#include "menu/PlayerCountPage.h"

#include <string>

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"

using engine::ui::Button;
using engine::ui::Layout;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";

// The board picture is shared with the alerts and the daily bonus, which want it at its own size; on this
// taller page it is stretched upwards only, until its top edge runs through the close button's middle, so
// the button sits on the board's corner instead of floating above it.
void reachCloseButton(engine::Sprite* board, float closeY) {
    const float height = board->contentSize().height;
    if (height <= 0) return;
    // Scaling works about the centre, so the height must be twice the distance from there to the
    // button. With the centre at 275, the button at 522.5 and a picture 400 high, 495 is wanted
    // and the scale is 1.2375. A board already tall enough is left alone.
    const float wanted = 2 * (closeY - board->position().y);
    if (wanted > height) board->setScaleY(wanted / height);
}

}  // namespace

namespace menu {

PlayerCountPage* PlayerCountPage::create(PageHost& host, Handlers handlers) {
    auto* page = track(new PlayerCountPage(host));
    page->build(handlers);
    return page;
}

PlayerCountPage::PlayerCountPage(PageHost& host) : host_(host) {
    storage_.setshareInstance();
}

void PlayerCountPage::btnPlayerSelectionClicked(engine::Widget* sender, engine::TouchPhase phase) {
    // Acting on the end of a touch alone makes one tap count once.
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    const int tag = sender->tag();
    const int count = tag == kTagTwoPlayerRadio ? 2 : tag == kTagFourPlayerRadio ? 4 : 0;
    // Zero stands for a tag that is neither choice: the click has sounded, but marker and setting
    // stay as they were.
    if (count == 0) return;
    markCount(count);
    storage_.setIntegerForKey(app::keys::selected_player_count_vs_computer, count);
}

void PlayerCountPage::close() {
    PageFrame::hideAndRemove(page_.get());
    PageFrame::hideAndRemove(this);
    host_.showBottomBar();
    host_.setMenuButtonsTouch(true);
}

void PlayerCountPage::leaveForColours() {
    // The layout reference doubles as a check that the page is still up; once it is empty, a
    // further call does nothing. The bottom bar and the menu's touch are not restored here, since
    // another page follows.
    if (Layout* page = page_.get()) {
        page->removeFromParent();
        removeFromParent();
    }
}

void PlayerCountPage::markCount(int count) {
    engine::Sprite* marker = marker_.get();
    Button* radio = count == 2 ? two_.get() : count == 4 ? four_.get() : nullptr;
    // Marker and radios are children of the same layout, so the position can be copied unchanged.
    // Nothing is stored here.
    if (marker && radio) marker->setPosition(radio->position());
}

void PlayerCountPage::build(const Handlers& handlers) {
    Utilities& builder = host_.pageBuilder();
    const engine::Size size = host_.pageVisibleSize();
    const engine::Vec2 origin = host_.pageVisibleOrigin();
    const float ox = origin.x;
    const float oy = origin.y;
    Layout* page =
        PageFrame::dressWithPage(*this, size, origin, PageFrame::centredPage(size, origin, kTagPage));
    page_ = page;

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* board =
        builder.addSpriteInLayout("exitgameboard.png", {ox + 0.5f * pw, oy + 0.5f * ph}, page, 2);
    // Worked out before the button exists, because the board is stretched to this height first.
    const engine::Vec2 closeAt{ox + 0.983f * pw, oy + 0.95f * ph};
    reachCloseButton(board, closeAt.y);
    // The content height ignores scaling, so the stretch is multiplied in; otherwise the header
    // would sit below the real top edge.
    const float boardTop = board->position().y + board->contentSize().height * board->scaleY() / 2;
    engine::Sprite* header =
        builder.addSpriteInLayout("Login_bg.png", {board->position().x, boardTop}, page, 2);
    PageFrame::addTitle(builder, page, "SELECT PLAYER", 28,
                        {ox + header->position().x, oy + header->position().y});
    close_ = PageFrame::addButton(builder, page, "Cancel_Icon.png", closeAt, handlers.close, kTagClose);

    // This handler is kept by the buttons and captures the page itself, so it may run only while
    // the page lives. The two helpers below capture locals by reference and must not outlast
    // build.
    const Handler choice = [this](engine::Widget* sender, engine::TouchPhase phase) {
        btnPlayerSelectionClicked(sender, phase);
    };
    auto radio = [&](engine::Vec2 at, int tag) {
        Button* button = builder.addButtonInLayout("blankRadio.png", "", kFont, 15, at, {255, 255, 255},
                                                   {255, 255, 255}, choice, page, 2);
        button->setTag(tag);
        return button;
    };
    auto label = [&](const char* title, Button* beside, int tag) {
        // The caption is a button without a picture, so tapping the words chooses too. Beside a
        // radio 40 wide at x 200 it goes to x 290.
        const engine::Vec2 at{beside->position().x + beside->contentSize().width + 50, beside->position().y};
        Button* button =
            builder.addButtonInLayout("", title, kFont, 28, at, {0, 0, 0}, {255, 255, 255}, choice, page, 2);
        button->setTag(tag);
    };
    Button* two = radio({0.33f * pw, 0.7f * ph}, kTagTwoPlayerRadio);
    two_ = two;
    label("2 Player", two, kTagTwoPlayerRadio);
    // One radio height plus 30 lower, which leaves a gap of 30: with the first at y 385 and 40
    // high, this one is at 315.
    Button* four =
        radio({0.33f * pw, two->position().y - 30 - two->contentSize().height}, kTagFourPlayerRadio);
    four_ = four;
    marker_ = builder.addSpriteInLayout("Game_User4_selected_single.png", two->position(), page, 2);
    label("4 Player", four, kTagFourPlayerRadio);
    PageFrame::addButton(builder, page, "Play_yellow.png", {ox + 0.5f * pw, oy + 0.3f * ph}, handlers.play,
                         kTagPlay);
}

}  // namespace menu
