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
#include "menu/SequenceText.h"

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
    int removed[2];
};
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

// The player-count page's choice: its own flag true, the other counts and the computer and online modes
// false.
void storeLocalPlayerCount(StorageWrapper& storage, int count) {
    storage.setBoolForKey(keys::has2p, count == 2);
    storage.setBoolForKey(keys::has3P, count == 3);
    storage.setBoolForKey(keys::has4P, count == 4);
    storage.setBoolForKey(keys::hasVirtualPlayer, false);
    storage.setBoolForKey(keys::hasmultiplayer, false);
}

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

LocalPlayersPage* InitialScene::openLocalPlayersPage(int seats, engine::Size size, engine::Vec2 origin) {
    LocalPlayersPage::Handlers handlers;
    handlers.close = [this](Sender sender, Phase phase) { cancelBtnClick(sender, phase); };
    handlers.count = [this](Sender sender, Phase phase) { selectPlayersBtnClick(sender, phase); };
    handlers.play = [this](Sender sender, Phase phase) { playGameBtnClick(sender, phase); };
    handlers.seatColour = {
        [this](Sender sender, Phase phase) { select2PlayerBtnClick(sender, phase); },
        [this](Sender sender, Phase phase) { selectPlayerBtnClick(sender, phase); },
        [this](Sender sender, Phase phase) { select3PlayerBtnClick(sender, phase); },
    };
    handlers.nameEdited = [this](TextField* sender, engine::ui::TextFieldEvent event) {
        userNameEdit(sender, event);
    };
    LocalPlayersPage* page = LocalPlayersPage::create(*utilities, size, origin, seats, std::move(handlers));
    addChild(page, LocalPlayersPage::kZOrder);
    if (Layout* bar = bottomLayout.get()) bar->setVisible(false);
    localPage_ = page;

    (seats == 2 ? twoPlayersLayout : seats == 3 ? threePlayersLayout : fourPlayersLayout) = page;
    seatRow1 = page->seatRow(1);
    seatRow2 = page->seatRow(2);
    seatRow3 = page->seatRow(3);
    countButton2P = page->countButton(2);
    countButton3P = page->countButton(3);
    countButton4P = page->countButton(4);
    auto keepFields = [page](auto& fields) {
        for (size_t i = 0; i < fields.size(); ++i) fields[i] = page->nameField(i);
    };
    if (seats == 2) keepFields(twoPlayerNameFields);
    if (seats == 3) keepFields(threePlayerNameFields);
    if (seats == 4) keepFields(fourPlayerNameFields);
    takeSeatColours(*page);
    return page;
}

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
        LocalPlayersPage* page = openLocalPlayersPage(choice.seats, visibleSize, visibleOrigin);
        for (int tag : choice.removed) removeChildByTag(tag);
        storeLocalPlayerCount(storage, choice.seats);
        page->lockOwnCountButton();
        return;
    }
}

void InitialScene::select2PlayerBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    chooseSeatColour(1, dynamic_cast<Button*>(sender));
}

void InitialScene::selectPlayerBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    chooseSeatColour(2, dynamic_cast<Button*>(sender));
}

void InitialScene::select3PlayerBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    chooseSeatColour(3, dynamic_cast<Button*>(sender));
}

void InitialScene::chooseSeatColour(int seat, Button* pressed) {
    playSoundOnce(kClickSound);
    LocalPlayersPage* page = localPage_.get();
    if (!page) return;
    page->chooseColour(seat, pressed);
    takeSeatColours(*page);
}

void InitialScene::setPositionOfSelectedButton(engine::Sprite* marker, Button* button, int offset) {
    LocalPlayersPage::setPositionOfSelectedButton(marker, button, offset);
}

int InitialScene::seatColor(int seat) const {
    return seat == 1 ? seat1Color : seat == 2 ? seat2Color : seat3Color;
}

void InitialScene::set2PlayerSequence(int seat1, int seat2) {
    storage.setValueForKey(keys::TWO_PLAYER_SEQUENCE, SequenceText::ofColours({seat1, seat2}));
}

void InitialScene::set3PlayerSequence(int seat1, int seat2, int seat3) {
    storage.setValueForKey(keys::THREE_PLAYER_SEQUENCE, SequenceText::ofColours({seat1, seat2, seat3}));
}

std::string InitialScene::nameSequence(const engine::WeakRef<TextField>* fields, size_t count) const {
    std::vector<std::string> names;
    std::vector<std::string> placeholders;
    for (size_t i = 0; i < count; ++i) {
        TextField* field = fields[i].get();
        names.push_back(field ? field->text() : std::string());
        placeholders.push_back(field ? field->placeholder() : LocalPlayersPage::placeholderOf(i));
    }
    return SequenceText::ofNames(names, placeholders);
}

void InitialScene::setTxtUsername() {
    if (storage.getBoolForKey(keys::has2p)) {
        set2PlayerSequence(seat1Color, seat2Color);
        storage.setValueForKey(keys::TWOP_USERNAMESEQUENCE,
                               nameSequence(twoPlayerNameFields.data(), twoPlayerNameFields.size()));
    } else if (storage.getBoolForKey(keys::has3P)) {
        set3PlayerSequence(seat1Color, seat2Color, seat3Color);
        storage.setValueForKey(keys::THRREP_USERNAMESEQUENCE,
                               nameSequence(threePlayerNameFields.data(), threePlayerNameFields.size()));
    } else if (storage.getBoolForKey(keys::has4P)) {
        storage.setValueForKey(keys::FOURP_USERNAMESEQUENCE,
                               nameSequence(fourPlayerNameFields.data(), fourPlayerNameFields.size()));
    }
}
