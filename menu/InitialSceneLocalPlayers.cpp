// What the local players' pages mean to the menu: the count buttons swap the page and store the count,
// the colour buttons ask the page to settle the seats' colours, and PLAY stores the seats' colours and
// names; the pages themselves are nodes of their own.

#include <string>
#include <utility>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "menu/InitialScene.h"
#include "menu/LocalPlayersPage.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextField;
using menu::LocalPlayersPage;

namespace {

// What a count button opens, and the other pages it takes off the scene once the new one is up.
struct CountChoice {
    int countTag;
    int seats;
    // Tags of the other two pages, so a row leaves out the tag of the page it opens itself.
    int removed[2];
};
// The 3P row, for instance, opens a page with 3 seats and then takes the four-seat and two-seat
// pages off the scene. Keep each row's own page out of its removed list, or the page just opened
// could be removed again.
constexpr CountChoice kCountChoices[3] = {
    {menu::LocalPlayersPage::kTagCount2P,
     2,
     {menu::LocalPlayersPage::kTagThreePlayers, menu::LocalPlayersPage::kTagFourPlayers}},
    {menu::LocalPlayersPage::kTagCount3P,
     3,
     {menu::LocalPlayersPage::kTagFourPlayers, menu::LocalPlayersPage::kTagTwoPlayers}},
    {menu::LocalPlayersPage::kTagCount4P,
     4,
     {menu::LocalPlayersPage::kTagTwoPlayers, menu::LocalPlayersPage::kTagThreePlayers}},
};

}  // namespace

void InitialScene::renderSelectTwoPlayersLayout(engine::Size size, engine::Vec2 origin) {
    openLocalPlayersPage(2, size, origin);
}

void InitialScene::renderSelectThreePlayersLayout(engine::Size size, engine::Vec2 origin) {
    openLocalPlayersPage(3, size, origin);
}

void InitialScene::renderSelectFourPlayersLayout(engine::Size size, engine::Vec2 origin) {
    openLocalPlayersPage(4, size, origin);
}

// Shared by the first opening from the local mode button and by each change of count. The size and
// origin are accepted but unused; the page gets the menu, the seat count, the dim and the handlers
// instead.
LocalPlayersPage* InitialScene::openLocalPlayersPage(int seats, engine::Size /*size*/,
                                                     engine::Vec2 /*origin*/) {
    LocalPlayersPage::Handlers handlers;
    // The handlers capture the menu itself, which becomes the parent of the page that calls them,
    // so they must not be kept and called after the menu has gone.
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.count = [this](Sender sender, Phase phase) { selectPlayersBtnClick(sender, phase); };
    handlers.play = [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); };
    handlers.nameEdited = [this](TextField* sender, engine::ui::TextFieldEvent event) {
        userNameEdit(sender, event);
    };
    // The page does not exist yet when this handler is built, so it looks the page up through
    // localPage_ at the time of the call. Once a newer page has been opened, the colours are read
    // from that one.
    handlers.seatsChosen = [this] {
        if (LocalPlayersPage* open = localPage_.get()) takeSeatColours(*open);
    };
    LocalPlayersPage* page = LocalPlayersPage::create(*this, seats, localDim_.get(), std::move(handlers));
    addChild(page, LocalPlayersPage::kZOrder);
    if (Layout* bar = bottomLayout.get()) bar->setVisible(false);
    // From here on the forwarded touches and the seat colours go to the new page, even while an
    // older one is still on the scene.
    localPage_ = page;
    // Read once explicitly, so the menu's colours match the new page before any seat has been
    // touched.
    takeSeatColours(*page);
    return page;
}

// Copies the page's colours into the menu for seats 1 to choosingSeats(). With 2 choosing seats,
// seat1Color and seat2Color are written and seat3Color keeps its earlier value; a seat above 3
// would overwrite seat3Color.
void InitialScene::takeSeatColours(const LocalPlayersPage& page) {
    for (int seat = 1; seat <= page.choosingSeats(); ++seat) {
        (seat == 1 ? seat1Color : seat == 2 ? seat2Color : seat3Color) = page.seatColour(seat);
    }
}

void InitialScene::selectPlayersBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    for (const CountChoice& choice : kCountChoices) {
        if (choice.countTag != sender->tag()) continue;
        // Opening comes before the removal, so localPage_ already points at the new page when the
        // old ones go.
        LocalPlayersPage* page = openLocalPlayersPage(choice.seats, visibleSize, visibleOrigin);
        for (int tag : choice.removed) removeChildByTag(tag);
        LocalPlayersPage::storeCount(storage, choice.seats);
        // No row removes a page of its own count, so a second press on the same count would stack
        // another copy over this one.
        page->lockOwnCountButton();
        return;
    }
}

void InitialScene::select2PlayerBtnClick(Sender sender, Phase phase) {
    if (LocalPlayersPage* page = localPage_.get()) page->select2PlayerBtnClick(sender, phase);
}

void InitialScene::selectPlayerBtnClick(Sender sender, Phase phase) {
    if (LocalPlayersPage* page = localPage_.get()) page->selectPlayerBtnClick(sender, phase);
}

void InitialScene::select3PlayerBtnClick(Sender sender, Phase phase) {
    if (LocalPlayersPage* page = localPage_.get()) page->select3PlayerBtnClick(sender, phase);
}

void InitialScene::setPositionOfSelectedButton(engine::Sprite* marker, Button* button, int offset) {
    LocalPlayersPage::setPositionOfSelectedButton(marker, button, offset);
}

// Seats other than 1 and 2 all read seat3Color, so seatColor(4) gives the same answer as
// seatColor(3).
int InitialScene::seatColor(int seat) const {
    return seat == 1 ? seat1Color : seat == 2 ? seat2Color : seat3Color;
}

void InitialScene::set2PlayerSequence(int seat1, int seat2) {
    LocalPlayersPage::set2PlayerSequence(storage, seat1, seat2);
}

void InitialScene::set3PlayerSequence(int seat1, int seat2, int seat3) {
    LocalPlayersPage::set3PlayerSequence(storage, seat1, seat2, seat3);
}

// Does nothing when no local players' page is open. startOfflineMatch calls it before the scene is
// replaced, while the page can still be read.
void InitialScene::setTxtUsername() {
    if (LocalPlayersPage* page = localPage_.get()) page->storeSequences(storage);
}

// Null while no page is open, so callers must test the result.
LocalPlayersPage* InitialScene::localPlayersPage() const {
    return localPage_.get();
}
