// The local players' pages: two or three seats choosing colours (no two seats alike) and names, or four
// seats with fixed colours and names only.

#include <optional>
#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "app/Utilities.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "menu/ColourPictures.h"
#include "menu/InitialScene.h"
#include "menu/NameField.h"
#include "menu/PageFrame.h"
#include "menu/SequenceText.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextField;
using menu::colourPicture;
using menu::markerPicture;

namespace {

constexpr int kPageZ = 7;
constexpr float kNameFontSize = 18;
// Where a seat's marker sits on colour button k, left of the button's own place in the row.
constexpr float kMarkerOffsets[4] = {0, 50, 98, 148};

// The player-count page's choice: its own flag true, the other counts and the computer and online modes
// false.
void storeLocalPlayerCount(StorageWrapper& storage, int count) {
    storage.setBoolForKey(keys::has2p, count == 2);
    storage.setBoolForKey(keys::has3P, count == 3);
    storage.setBoolForKey(keys::has4P, count == 4);
    storage.setBoolForKey(keys::hasVirtualPlayer, false);
    storage.setBoolForKey(keys::hasmultiplayer, false);
}

// Seat 2 starts on the second colour; its marker hangs off that colour's button.
void addSecondSeatFirstMarker(Button* second) {
    engine::Sprite* marker = engine::Sprite::create(markerPicture(2));
    marker->setPosition(second->position().x - 1.2f * second->contentSize().width,
                        second->position().y + 0.2f * second->contentSize().height);
    second->addChild(marker, 2, InitialScene::kTagSeat2Marker);
}

std::string placeholderOf(size_t seatIndex) {
    return "USER" + std::to_string(seatIndex + 1);
}

int markerTagOf(int seat) {
    switch (seat) {
        case 1:
            return InitialScene::kTagSeat1Marker;
        case 2:
            return InitialScene::kTagSeat2Marker;
        default:
            return InitialScene::kTagSeat3Marker;
    }
}

int firstColourTagOf(int seat) {
    switch (seat) {
        case 1:
            return InitialScene::kTagSeat1FirstColour;
        case 2:
            return InitialScene::kTagSeat2FirstColour;
        default:
            return InitialScene::kTagSeat3FirstColour;
    }
}

}  // namespace

Layout* InitialScene::buildLocalPlayersFrame(engine::Size size, engine::Vec2 origin, int tag) {
    const float W = size.width;
    const float H = size.height;
    const float ox = origin.x;
    const float oy = origin.y;
    // The page sits beside the mode's dimming layer, not on it: switching the count swaps the page only.
    Layout* page = PageFrame::makePage(
        {{ox + 0.9f * W, oy + 0.65f * H}, {ox + 0.03f * W, oy + 0.15f * H}, std::nullopt, tag});
    addChild(page, kPageZ);
    if (Layout* bar = bottomLayout.get()) bar->setVisible(false);

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    engine::Sprite* background =
        utilities->addSpriteInLayout("selectplayer3_bg.png", {ox + 0.525f * pw, oy + 0.5f * ph}, page, 2);
    engine::Sprite* header = utilities->addSpriteInLayout(
        "selectplayerlabel_bg.png",
        {background->position().x, background->position().y + background->contentSize().height / 2}, page, 2);
    addShadowedTitle("SELECT PLAYERS", 25, header->position(), page);
    addCloseButton(page, {ox + 0.99f * pw, oy + 1.01f * ph}, tag);
    addPageButton("Play_yellow.png", {ox + 0.54f * pw, oy + 0.15f * ph}, &InitialScene::playGameBtnClick,
                  page, kTagLocalPlay);
    return page;
}

void InitialScene::addCountButtons(Layout* page, int blackTag) {
    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    auto count = [&](const char* title, float fx, int tag) {
        Button* button = utilities->addButtonInLayout(
            "selectplayercount_bg.png", title, kFont, 22, {fx * pw, 0.3f * ph}, {255, 255, 255},
            {255, 255, 255}, [this](Sender sender, Phase phase) { selectPlayersBtnClick(sender, phase); },
            page, 2);
        button->setTag(tag);
        if (tag == blackTag) button->setTitleColor({0, 0, 0});
        return button;
    };
    countButton2P = count("2P", 0.36f, kTagCount2P);
    countButton3P = count("3P", 0.53f, kTagCount3P);
    countButton4P = count("4P", 0.7f, kTagCount4P);
}

Layout* InitialScene::buildSeatRow(engine::Size size, engine::Vec2 origin, Layout* page, float rowY,
                                   float buttonY, int firstTag,
                                   void (InitialScene::*handler)(Sender, Phase)) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Absolute);
    row->setContentSize({origin.x + 0.73f * size.width, origin.y + 0.1f * size.height});
    row->setPosition(origin.x + 0.12f * size.width, origin.y + rowY * size.height);
    row->setTag(kTagSeatRow);
    page->addChild(row, 2);
    const float rw = row->contentSize().width;
    const float rh = row->contentSize().height;
    for (int j = 1; j <= 4; ++j) {
        addPageButton(colourPicture(j), {0.06f * rw + static_cast<float>(j - 1) * 0.14f * rw, buttonY * rh},
                      handler, row, firstTag + j - 1);
    }
    return row;
}

TextField* InitialScene::addNameField(Layout* parent, const std::string& plate, engine::Vec2 at,
                                      const std::string& placeholder, size_t maxLength, engine::Vec2 origin) {
    engine::Sprite* plateSprite = utilities->addSpriteInLayout(plate, at, parent, 2);
    NameField* field = NameField::create(placeholder, kFont, Utilities::wholeFontSize(kNameFontSize));
    field->setTextColor({255, 255, 255, 255});
    field->setPlaceholderColor({255, 255, 255, 255});
    field->setTextAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(maxLength);
    field->setContentSize(plateSprite->contentSize());
    field->setEventCallback(
        [this](TextField* sender, engine::ui::TextFieldEvent event) { userNameEdit(sender, event); });
    field->setPosition(origin.x + plateSprite->position().x, origin.y + plateSprite->position().y);
    parent->addChild(field, 2);
    return field;
}

void InitialScene::renderSelectTwoPlayersLayout(engine::Size size, engine::Vec2 origin) {
    Layout* page = buildLocalPlayersFrame(size, origin, kTagTwoPlayers);
    twoPlayersLayout = page;

    Layout* row1 = buildSeatRow(size, origin, page, 0.42f, 0.6f, kTagSeat1FirstColour,
                                &InitialScene::select2PlayerBtnClick);
    Layout* row2 = buildSeatRow(size, origin, page, 0.30f, 0.4f, kTagSeat2FirstColour,
                                &InitialScene::selectPlayerBtnClick);
    seatRow1 = row1;
    seatRow2 = row2;
    seatRow3 = nullptr;
    seat1Color = 0;
    seat2Color = 1;
    placeSeatMarker(1, 1, 1, seatColourButton(1, 1), seatColourButton(1, 1));
    addSecondSeatFirstMarker(seatColourButton(2, 2));

    const float rw = row1->contentSize().width;
    const float rh = row1->contentSize().height;
    const char* plate = "change_username2p&3p.png";
    twoPlayerNameFields[0] = addNameField(row1, plate, {origin.x + 0.78f * rw, origin.y + 0.63f * rh},
                                          "USER1", kTwoPlayerNameLength, origin);
    twoPlayerNameFields[1] = addNameField(row2, plate, {origin.x + 0.78f * rw, origin.y + 0.45f * rh},
                                          "USER2", kTwoPlayerNameLength, origin);
    addCountButtons(page, kTagCount2P);
}

void InitialScene::renderSelectThreePlayersLayout(engine::Size size, engine::Vec2 origin) {
    Layout* page = buildLocalPlayersFrame(size, origin, kTagThreePlayers);
    threePlayersLayout = page;

    Layout* row1 = buildSeatRow(size, origin, page, 0.46f, 0.6f, kTagSeat1FirstColour,
                                &InitialScene::select2PlayerBtnClick);
    Layout* row2 = buildSeatRow(size, origin, page, 0.375f, 0.4f, kTagSeat2FirstColour,
                                &InitialScene::selectPlayerBtnClick);
    Layout* row3 = buildSeatRow(size, origin, page, 0.25f, 0.6f, kTagSeat3FirstColour,
                                &InitialScene::select3PlayerBtnClick);
    seatRow1 = row1;
    seatRow2 = row2;
    seatRow3 = row3;
    seat1Color = 0;
    seat2Color = 1;
    seat3Color = 2;
    placeSeatMarker(1, 1, 1, seatColourButton(1, 1), seatColourButton(1, 1));
    addSecondSeatFirstMarker(seatColourButton(2, 2));
    Button* third = seatColourButton(3, 3);
    engine::Sprite* marker3 = engine::Sprite::create(markerPicture(3));
    marker3->setPosition(third->position().x - kMarkerOffsets[2],
                         third->position().y - 0.03f * third->contentSize().height);
    third->addChild(marker3, 1, kTagSeat3Marker);

    const float rw = row1->contentSize().width;
    const float rh = row1->contentSize().height;
    const char* plate = "change_username2p&3p.png";
    threePlayerNameFields[0] = addNameField(row1, plate, {origin.x + 0.78f * rw, origin.y + 0.67f * rh},
                                            "USER1", kMorePlayersNameLength, origin);
    threePlayerNameFields[1] = addNameField(row2, plate, {origin.x + 0.78f * rw, origin.y + 0.46f * rh},
                                            "USER2", kMorePlayersNameLength, origin);
    threePlayerNameFields[2] = addNameField(row3, plate, {origin.x + 0.78f * rw, origin.y + 0.64f * rh},
                                            "USER3", kMorePlayersNameLength, origin);
    addCountButtons(page, kTagCount3P);
}

void InitialScene::renderSelectFourPlayersLayout(engine::Size size, engine::Vec2 origin) {
    Layout* page = buildLocalPlayersFrame(size, origin, kTagFourPlayers);
    fourPlayersLayout = page;
    seatRow1 = nullptr;
    seatRow2 = nullptr;
    seatRow3 = nullptr;

    const float pw = page->contentSize().width;
    const float ph = page->contentSize().height;
    constexpr float kSeatY[4] = {0.85f, 0.71f, 0.57f, 0.43f};
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* colour =
            utilities->addSpriteInLayout(colourPicture(i + 1), {0.29f * pw, kSeatY[i] * ph}, page, 2);
        utilities->addSpriteInLayout(markerPicture(i + 1), colour->position() + engine::Vec2{0, 12}, page, 2);
        fourPlayerNameFields[static_cast<size_t>(i)] =
            addNameField(page, "change_username.png", {origin.x + 0.63f * pw, origin.y + kSeatY[i] * ph},
                         placeholderOf(static_cast<size_t>(i)), kMorePlayersNameLength, origin);
    }
    addCountButtons(page, kTagCount4P);
}

void InitialScene::selectPlayersBtnClick(Sender sender, Phase phase) {
    if (phase != Phase::Ended) return;
    playSoundOnce(kClickSound);
    const int tag = sender->tag();
    Button* off = nullptr;
    switch (tag) {
        case kTagCount2P:
            renderSelectTwoPlayersLayout(visibleSize, visibleOrigin);
            removeChildByTag(kTagThreePlayers);
            removeChildByTag(kTagFourPlayers);
            off = countButton2P.get();
            storeLocalPlayerCount(storage, 2);
            break;
        case kTagCount3P:
            renderSelectThreePlayersLayout(visibleSize, visibleOrigin);
            removeChildByTag(kTagFourPlayers);
            removeChildByTag(kTagTwoPlayers);
            off = countButton3P.get();
            storeLocalPlayerCount(storage, 3);
            break;
        case kTagCount4P:
            renderSelectFourPlayersLayout(visibleSize, visibleOrigin);
            removeChildByTag(kTagTwoPlayers);
            removeChildByTag(kTagThreePlayers);
            off = countButton4P.get();
            storeLocalPlayerCount(storage, 4);
            break;
        default:
            return;
    }
    for (Button* button : {countButton2P.get(), countButton3P.get(), countButton4P.get()}) {
        if (button) button->setTouchEnabled(button != off);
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
    if (!pressed) return;
    const int k = pressed->tag() - firstColourTagOf(seat) + 1;
    if (k < 1 || k > 4) return;

    int old = seatMarkerNumber(seat);
    if (old == 0) old = k;
    if (Button* holder = seatColourButton(seat, old)) holder->removeChildByTag(markerTagOf(seat));

    // Only the seats of the page on screen are looked at, in the order the page gives.
    std::vector<int> others;
    if (!childByTag(kTagThreePlayers)) {
        others = {seat == 1 ? 2 : 1};
    } else if (seat == 1) {
        others = {3, 2};
    } else if (seat == 2) {
        others = {3, 1};
    } else {
        others = {2, 1};
    }
    for (int other : others) {
        if (other == seat || seatMarkerNumber(other) != k) continue;
        if (Button* taken = seatColourButton(other, k)) taken->removeChildByTag(markerTagOf(other));
        placeSeatMarker(seat, other, old, seatColourButton(other, old), pressed);
        seatColorRef(other) = old - 1;
        break;
    }
    placeSeatMarker(seat, seat, k, pressed, pressed);
    seatColorRef(seat) = k - 1;
}

void InitialScene::placeSeatMarker(int formulaSeat, int markerSeat, int colourNumber, Button* holder,
                                   Button* pressed) {
    if (!holder || !pressed) return;
    const int k = pressed->tag() - firstColourTagOf(formulaSeat) + 1;
    const float offset = kMarkerOffsets[k >= 1 && k <= 4 ? k - 1 : 0];
    engine::Sprite* marker = engine::Sprite::create(markerPicture(colourNumber));
    if (formulaSeat == 2) {
        marker->setPosition(pressed->position().x - offset,
                            pressed->position().y + 0.2f * pressed->contentSize().height);
    } else {
        setPositionOfSelectedButton(marker, pressed, static_cast<int>(offset));
    }
    holder->addChild(marker, 2, markerTagOf(markerSeat));
}

void InitialScene::setPositionOfSelectedButton(engine::Sprite* marker, Button* button, int offset) {
    marker->setPosition(button->position().x - static_cast<float>(offset),
                        button->position().y - 0.03f * button->contentSize().height);
}

Button* InitialScene::seatColourButton(int seat, int number) const {
    const engine::WeakRef<Layout>& row = seat == 1 ? seatRow1 : seat == 2 ? seatRow2 : seatRow3;
    if (!row) return nullptr;
    return row->childByTag<Button>(firstColourTagOf(seat) + number - 1);
}

int InitialScene::seatMarkerNumber(int seat) const {
    for (int j = 1; j <= 4; ++j) {
        Button* button = seatColourButton(seat, j);
        if (button && button->childByTag(markerTagOf(seat))) return j;
    }
    return 0;
}

int& InitialScene::seatColorRef(int seat) {
    return seat == 1 ? seat1Color : seat == 2 ? seat2Color : seat3Color;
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
        placeholders.push_back(field ? field->placeholder() : placeholderOf(i));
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
