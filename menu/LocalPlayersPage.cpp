/*
 * Builds and runs the local players' page for two, three or four seats and writes the resulting
 * choice to storage. create() fixes the seat count, then build() lays out the frame, the seats and
 * the count buttons. A touch on a colour button goes through seatColourClicked() to
 * chooseColour(), which swaps colours between seats when needed, and only then is the menu told. A
 * choice is kept twice, as a tagged marker hung on a colour button and as an index in colours_,
 * and the two must change together. storeSequences() reads colours_ and the name fields.
 */
#include "menu/LocalPlayersPage.h"

#include <optional>
#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "menu/ColourPictures.h"
#include "menu/NameField.h"
#include "menu/PageFrame.h"
#include "menu/PageHost.h"
#include "menu/SequenceText.h"

namespace keys = app::keys;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::TextField;

namespace {

constexpr const char* kFont = "fonts/Arial Bold.ttf";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kNameFontSize = 18;
constexpr const char* kRowPlate = "change_username2p&3p.png";
// Where a seat's marker sits on colour button k, left of the button's own place in the row.
constexpr float kMarkerOffsets[4] = {0, 50, 98, 148};

// Where a choosing seat's row goes on the page, its colour buttons in the row and its name plate, as
// fractions of the visible height and of the row.
struct SeatPlace {
    float rowY;
    float buttonY;
    float plateY;
};
constexpr SeatPlace kTwoSeats[2] = {{0.42f, 0.6f, 0.63f}, {0.30f, 0.4f, 0.45f}};
constexpr SeatPlace kThreeSeats[3] = {{0.46f, 0.6f, 0.67f}, {0.375f, 0.4f, 0.46f}, {0.25f, 0.6f, 0.64f}};
// The four-player page's seats, as fractions of the page's height.
constexpr float kFixedSeatY[4] = {0.85f, 0.71f, 0.57f, 0.43f};

using Page = menu::LocalPlayersPage;
// By seat, from seat 1: seat 3 stands for any other.
constexpr int kMarkerTags[3] = {Page::kTagSeat1Marker, Page::kTagSeat2Marker, Page::kTagSeat3Marker};
constexpr int kFirstColourTags[3] = {Page::kTagSeat1FirstColour, Page::kTagSeat2FirstColour,
                                     Page::kTagSeat3FirstColour};
// By player count, from two.
constexpr int kPageTags[3] = {Page::kTagTwoPlayers, Page::kTagThreePlayers, Page::kTagFourPlayers};
constexpr int kCountTags[3] = {Page::kTagCount2P, Page::kTagCount3P, Page::kTagCount4P};

// Maps a seat to its slot in the tag tables. Seats other than 1 and 2 land on slot 2, so a lookup
// cannot run past the three entries, even for seat 0 or 4.
size_t seatIndexOf(int seat) {
    return seat == 1 ? 0 : seat == 2 ? 1 : 2;
}

int markerTagOf(int seat) {
    return kMarkerTags[seatIndexOf(seat)];
}

// The four colour buttons of a seat have consecutive tags, so colour k is this value plus k - 1:
// seat 2's third colour is 5005 + 2 = 5007. The ranges of the three seats do not overlap, so a tag
// identifies both seat and colour.
int firstColourTagOf(int seat) {
    return kFirstColourTags[seatIndexOf(seat)];
}

// Seat 2 starts on the second colour; its marker hangs off that colour's button.
void addSecondSeatFirstMarker(Button* second) {
    engine::Sprite* marker = engine::Sprite::create(menu::markerPicture(2));
    marker->setPosition(second->position().x - 1.2f * second->contentSize().width,
                        second->position().y + 0.2f * second->contentSize().height);
    second->addChild(marker, 2, menu::LocalPlayersPage::kTagSeat2Marker);
}

// Seat 3 starts on the third colour, below its button like seat 1.
void addThirdSeatFirstMarker(Button* third) {
    engine::Sprite* marker = engine::Sprite::create(menu::markerPicture(3));
    menu::LocalPlayersPage::setPositionOfSelectedButton(marker, third, static_cast<int>(kMarkerOffsets[2]));
    third->addChild(marker, 1, menu::LocalPlayersPage::kTagSeat3Marker);
}

}  // namespace

namespace menu {

LocalPlayersPage* LocalPlayersPage::create(PageHost& host, int seats, engine::LayerColor* dim,
                                           Handlers handlers) {
    auto* page = track(new LocalPlayersPage(host));
    // Must come before build(), which takes the page tag, the rows and the name length from
    // seats_. Values other than 3 and 4 become 2.
    page->seats_ = seats == 3 || seats == 4 ? seats : 2;
    page->dim_ = dim;
    page->handlers_ = std::move(handlers);
    page->build(host.pageBuilder(), host.pageVisibleSize(), host.pageVisibleOrigin(), page->handlers_);
    return page;
}

void LocalPlayersPage::select2PlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    seatColourClicked(1, sender, phase);
}

void LocalPlayersPage::selectPlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    seatColourClicked(2, sender, phase);
}

void LocalPlayersPage::select3PlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase) {
    seatColourClicked(3, sender, phase);
}

void LocalPlayersPage::seatColourClicked(int seat, engine::Widget* sender, engine::TouchPhase phase) {
    if (phase != engine::TouchPhase::Ended) return;
    host_.playPageSound(PageHost::kClickSound);
    // A sender that is not a Button becomes null here and chooseColour() ignores it. The choice
    // comes before the notice, so that a listener reading seatColour() gets the new colours. The
    // notice goes out even when the press changed nothing.
    chooseColour(seat, dynamic_cast<Button*>(sender));
    if (handlers_.seatsChosen) handlers_.seatsChosen();
}

void LocalPlayersPage::close() {
    PageFrame::hideAndRemove(this);
    PageFrame::hideAndRemove(dim_.get());
    host_.showBottomBar();
    host_.setMenuButtonsTouch(true);
}

std::string LocalPlayersPage::nameSequence() const {
    std::vector<std::string> names;
    std::vector<std::string> placeholders;
    // Both lists keep one entry per seat, in seat order. A field that no longer exists adds an
    // empty name and its standard placeholder, so the later names stay at their seat's position.
    for (size_t i = 0; i < names_.size(); ++i) {
        TextField* field = names_[i].get();
        names.push_back(field ? field->text() : std::string());
        placeholders.push_back(field ? field->placeholder() : placeholderOf(i));
    }
    return SequenceText::ofNames(names, placeholders);
}

void LocalPlayersPage::storeSequences(StorageWrapper& storage) const {
    // The stored flags pick the keys, not seats_, so storeCount() has to have run with this page's
    // count first. The first true flag wins, and with none true nothing is written.
    if (storage.getBoolForKey(keys::has2p)) {
        set2PlayerSequence(storage, seatColour(1), seatColour(2));
        storage.setValueForKey(keys::TWOP_USERNAMESEQUENCE, nameSequence());
    } else if (storage.getBoolForKey(keys::has3P)) {
        set3PlayerSequence(storage, seatColour(1), seatColour(2), seatColour(3));
        storage.setValueForKey(keys::THRREP_USERNAMESEQUENCE, nameSequence());
    } else if (storage.getBoolForKey(keys::has4P)) {
        storage.setValueForKey(keys::FOURP_USERNAMESEQUENCE, nameSequence());
    }
}

void LocalPlayersPage::set2PlayerSequence(StorageWrapper& storage, int seat1, int seat2) {
    storage.setValueForKey(keys::TWO_PLAYER_SEQUENCE, SequenceText::ofColours({seat1, seat2}));
}

void LocalPlayersPage::set3PlayerSequence(StorageWrapper& storage, int seat1, int seat2, int seat3) {
    storage.setValueForKey(keys::THREE_PLAYER_SEQUENCE, SequenceText::ofColours({seat1, seat2, seat3}));
}

void LocalPlayersPage::storeCount(StorageWrapper& storage, int count) {
    // All three flags are written on every call, so an earlier choice cannot linger: a count of 3
    // stores false, true, false, and a count outside 2 to 4 clears them all.
    storage.setBoolForKey(keys::has2p, count == 2);
    storage.setBoolForKey(keys::has3P, count == 3);
    storage.setBoolForKey(keys::has4P, count == 4);
    storage.setBoolForKey(keys::hasVirtualPlayer, false);
    storage.setBoolForKey(keys::hasmultiplayer, false);
}

int LocalPlayersPage::tagOf(int seats) {
    return seats >= 2 && seats <= 4 ? kPageTags[seats - 2] : -1;
}

std::string LocalPlayersPage::placeholderOf(size_t seatIndex) {
    return "USER" + std::to_string(seatIndex + 1);
}

void LocalPlayersPage::setPositionOfSelectedButton(engine::Sprite* marker, Button* button, int offset) {
    marker->setPosition(button->position().x - static_cast<float>(offset),
                        button->position().y - 0.03f * button->contentSize().height);
}

void LocalPlayersPage::build(Utilities& builder, engine::Size size, engine::Vec2 origin,
                             const Handlers& handlers) {
    // The page sits beside the mode's dimming layer, not on it: switching the count swaps the page only.
    PageFrame::place(*this, {{origin.x + 0.9f * size.width, origin.y + 0.65f * size.height},
                             {origin.x + 0.03f * size.width, origin.y + 0.15f * size.height},
                             std::nullopt,
                             tagOf(seats_)});
    // The parts below are positioned by contentSize(), so the page must have been given its size
    // before they are added.
    buildFrame(builder, origin, handlers);
    // Only the choosing pages fill rows_. On the four-player page it stays empty, and
    // chooseColour() turns down every seat because choosingSeats() is 0.
    if (seats_ == 4)
        buildFixedSeats(builder, origin, handlers);
    else
        buildChoosingSeats(builder, size, origin, handlers);
    addCountButtons(builder, handlers);
}

void LocalPlayersPage::buildFrame(Utilities& builder, engine::Vec2 origin, const Handlers& handlers) {
    const float pw = contentSize().width;
    const float ph = contentSize().height;
    engine::Sprite* background = builder.addSpriteInLayout(
        "selectplayer3_bg.png", {origin.x + 0.525f * pw, origin.y + 0.5f * ph}, this, 2);
    engine::Sprite* header = builder.addSpriteInLayout(
        "selectplayerlabel_bg.png",
        {background->position().x, background->position().y + background->contentSize().height / 2}, this, 2);
    PageFrame::addTitle(builder, this, "SELECT PLAYERS", 25, header->position());
    PageFrame::addButton(builder, this, "Cancel_Icon.png", {origin.x + 0.99f * pw, origin.y + 1.01f * ph},
                         handlers.close, tag());
    PageFrame::addButton(builder, this, "Play_yellow.png", {origin.x + 0.54f * pw, origin.y + 0.15f * ph},
                         handlers.play, kTagPlay);
}

void LocalPlayersPage::buildChoosingSeats(Utilities& builder, engine::Size size, engine::Vec2 origin,
                                          const Handlers& handlers) {
    const SeatPlace* places = seats_ == 3 ? kThreeSeats : kTwoSeats;
    // The rows come first because the markers below are hung on their buttons. The callback copies
    // seat, so each row reports its own seat and the button's tag supplies the colour.
    for (int seat = 1; seat <= seats_; ++seat) {
        const SeatPlace& place = places[seat - 1];
        rows_[static_cast<size_t>(seat - 1)] =
            addSeatRow(builder, size, origin, place.rowY, place.buttonY, seat,
                       [this, seat](engine::Widget* sender, engine::TouchPhase phase) {
                           seatColourClicked(seat, sender, phase);
                       });
    }
    // These indexes count from 0 and have to match the markers placed next, which sit on buttons
    // numbered from 1: index 1 for seat 2 goes with its button 2.
    colours_ = {0, 1, 2};
    placeSeatMarker(1, 1, 1, seatColourButton(1, 1), seatColourButton(1, 1));
    addSecondSeatFirstMarker(seatColourButton(2, 2));
    if (seats_ == 3) addThirdSeatFirstMarker(seatColourButton(3, 3));

    // addSeatRow() gives every row the same size, so the first one serves for all name plates. The
    // fields are appended in seat order, which nameField() and nameSequence() rely on.
    const engine::Size row = rows_[0]->contentSize();
    for (int seat = 1; seat <= seats_; ++seat) {
        const auto index = static_cast<size_t>(seat - 1);
        names_.push_back(
            addNameField(builder, rows_[index].get(), kRowPlate,
                         {origin.x + 0.78f * row.width, origin.y + places[index].plateY * row.height}, index,
                         origin, handlers));
    }
}

void LocalPlayersPage::buildFixedSeats(Utilities& builder, engine::Vec2 origin, const Handlers& handlers) {
    const float pw = contentSize().width;
    const float ph = contentSize().height;
    // Seat and colour share one number here, so nothing has to be chosen, and the markers go on
    // the page itself rather than on buttons.
    for (size_t i = 0; i < 4; ++i) {
        const int number = static_cast<int>(i) + 1;
        engine::Sprite* colour =
            builder.addSpriteInLayout(colourPicture(number), {0.29f * pw, kFixedSeatY[i] * ph}, this, 2);
        builder.addSpriteInLayout(markerPicture(number), colour->position() + engine::Vec2{0, 12}, this, 2);
        names_.push_back(addNameField(builder, this, "change_username.png",
                                      {origin.x + 0.63f * pw, origin.y + kFixedSeatY[i] * ph}, i, origin,
                                      handlers));
    }
}

Layout* LocalPlayersPage::addSeatRow(Utilities& builder, engine::Size size, engine::Vec2 origin, float rowY,
                                     float buttonY, int seat, const Handler& handler) {
    Layout* row = Layout::create();
    row->setLayoutType(engine::ui::LayoutType::Absolute);
    row->setContentSize({origin.x + 0.73f * size.width, origin.y + 0.1f * size.height});
    row->setPosition(origin.x + 0.12f * size.width, origin.y + rowY * size.height);
    // All rows carry this tag, and it equals the two-player page's own tag, so it cannot tell one
    // seat's row from another. Code that needs a given row takes it from rows_.
    row->setTag(kTagSeatRow);
    addChild(row, 2);
    const float rw = row->contentSize().width;
    const float rh = row->contentSize().height;
    for (int j = 1; j <= 4; ++j) {
        PageFrame::addButton(builder, row, colourPicture(j),
                             {0.06f * rw + static_cast<float>(j - 1) * 0.14f * rw, buttonY * rh}, handler,
                             firstColourTagOf(seat) + j - 1);
    }
    return row;
}

TextField* LocalPlayersPage::addNameField(Utilities& builder, Layout* parent, const std::string& plate,
                                          engine::Vec2 at, size_t seatIndex, engine::Vec2 origin,
                                          const Handlers& handlers) {
    // The plate is added first because the field copies its size and takes its position from it.
    // Text and placeholder have the same white, so a seat left unnamed looks like one named USER1.
    engine::Sprite* plateSprite = builder.addSpriteInLayout(plate, at, parent, 2);
    NameField* field =
        NameField::create(placeholderOf(seatIndex), kFont, Utilities::wholeFontSize(kNameFontSize));
    field->setTextColor({255, 255, 255, 255});
    field->setPlaceholderColor({255, 255, 255, 255});
    field->setTextAlignment(engine::TextAlignment::Center, engine::VerticalAlignment::Center);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(seats_ == 2 ? kTwoPlayerNameLength : kMorePlayersNameLength);
    field->setContentSize(plateSprite->contentSize());
    field->setEventCallback(handlers.nameEdited);
    field->setPosition(origin.x + plateSprite->position().x, origin.y + plateSprite->position().y);
    parent->addChild(field, 2);
    return field;
}

void LocalPlayersPage::addCountButtons(Utilities& builder, const Handlers& handlers) {
    const float pw = contentSize().width;
    const float ph = contentSize().height;
    constexpr const char* kTitles[3] = {"2P", "3P", "4P"};
    constexpr float kX[3] = {0.36f, 0.53f, 0.7f};
    for (size_t i = 0; i < 3; ++i) {
        const int count = static_cast<int>(i) + 2;
        Button* button =
            builder.addButtonInLayout("selectplayercount_bg.png", kTitles[i], kFont, 22,
                                      {kX[i] * pw, 0.3f * ph}, kWhite, kWhite, handlers.count, this, 2);
        button->setTag(kCountTags[i]);
        if (count == seats_) button->setTitleColor({0, 0, 0});
        counts_[i] = button;
    }
}

void LocalPlayersPage::lockOwnCountButton() {
    // Building the page does not call this, so the page's own count button stays as created until
    // a caller does.
    for (int count = 2; count <= 4; ++count) {
        if (Button* button = countButton(count)) button->setTouchEnabled(count != seats_);
    }
}

void LocalPlayersPage::chooseColour(int seat, Button* pressed) {
    if (!pressed || seat < 1 || seat > choosingSeats()) return;
    // The tag must lie in this seat's own range, so another seat's button is refused: for seat 1,
    // tag 5003 gives 3, but seat 2's 5006 gives 6 and ends the call before anything changes.
    const int k = pressed->tag() - firstColourTagOf(seat) + 1;
    if (k < 1 || k > 4) return;

    // The old colour is read from the marker, not from colours_, so this has to happen before the
    // marker is removed. A press on the current colour takes the marker off and puts it back, so
    // it never doubles.
    int old = seatMarkerNumber(seat);
    if (old == 0) old = k;
    if (Button* holder = seatColourButton(seat, old)) holder->removeChildByTag(markerTagOf(seat));

    // The seats are looked at in the order the page gives; at most one holds the colour.
    std::vector<int> others;
    if (seats_ == 2) {
        others = {seat == 1 ? 2 : 1};
    } else if (seat == 1) {
        others = {3, 2};
    } else if (seat == 2) {
        others = {3, 1};
    } else {
        others = {2, 1};
    }
    // If another seat has the pressed colour, the two seats swap, which keeps the choosing seats
    // on different colours. On a fresh three-player page, seat 1 pressing its third button has k =
    // 3 and old = 1; seat 3 is found on colour 3 and moves to 1, and colours_ goes from 0, 1, 2 to
    // 2, 1, 0.
    for (int other : others) {
        if (seatMarkerNumber(other) != k) continue;
        if (Button* taken = seatColourButton(other, k)) taken->removeChildByTag(markerTagOf(other));
        placeSeatMarker(seat, other, old, seatColourButton(other, old), pressed);
        colours_[static_cast<size_t>(other - 1)] = old - 1;
        break;
    }
    placeSeatMarker(seat, seat, k, pressed, pressed);
    colours_[static_cast<size_t>(seat - 1)] = k - 1;
}

int LocalPlayersPage::seatColour(int seat) const {
    if (seat < 1 || seat > 3) return 0;
    return colours_[static_cast<size_t>(seat - 1)];
}

Layout* LocalPlayersPage::seatRow(int seat) const {
    if (seat < 1 || seat > 3) return nullptr;
    return rows_[static_cast<size_t>(seat - 1)].get();
}

Button* LocalPlayersPage::countButton(int seats) const {
    if (seats < 2 || seats > 4) return nullptr;
    return counts_[static_cast<size_t>(seats - 2)].get();
}

TextField* LocalPlayersPage::nameField(size_t seatIndex) const {
    return seatIndex < names_.size() ? names_[seatIndex].get() : nullptr;
}

void LocalPlayersPage::placeSeatMarker(int formulaSeat, int markerSeat, int colourNumber, Button* holder,
                                       Button* pressed) {
    if (!holder || !pressed) return;
    // The tag of pressed is measured from formulaSeat's first button, so those two must belong
    // together, while markerSeat only decides the marker's tag. In a swap they differ: the
    // chooser's seat gives the position and the other seat gets the marker. For seat 3 and tag
    // 5011, k is 3 and the offset 98; a tag outside the four colours falls back to offset 0.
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

Button* LocalPlayersPage::seatColourButton(int seat, int number) const {
    Layout* row = seatRow(seat);
    if (!row) return nullptr;
    return row->childByTag<Button>(firstColourTagOf(seat) + number - 1);
}

int LocalPlayersPage::seatMarkerNumber(int seat) const {
    // The button that holds the seat's marker tells the colour, from 1 to 4. A result of 0 means
    // no marker was found, which chooseColour() treats as being on the pressed colour already.
    for (int j = 1; j <= 4; ++j) {
        Button* button = seatColourButton(seat, j);
        if (button && button->childByTag(markerTagOf(seat))) return j;
    }
    return 0;
}

}  // namespace menu
