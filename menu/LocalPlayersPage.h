#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

class PageHost;
class StorageWrapper;
class Utilities;

namespace menu {

// One of the local players' pages: two or three seats, each with a row of the four colours and a name
// field, no two seats on the same colour; or four seats on fixed colours with their names only. Each has
// the count buttons that switch between the three pages, PLAY and the close button. The page node is the
// page layout itself: it sits on the menu beside the local mode's dimming layer rather than on it, so that
// switching the count swaps the page alone. A colour choice is settled here and the menu is told, so that
// it reads the seats' colours back; PLAY stores the seats' colours and names from here. The count
// buttons, PLAY, the close button and the fields' events go to the handlers the menu gives.
class LocalPlayersPage : public engine::ui::Layout {
  public:
    static constexpr int kTagTwoPlayers = 3010;  // each page and its close button
    static constexpr int kTagThreePlayers = 3030;
    static constexpr int kTagFourPlayers = 3050;
    static constexpr int kTagSeatRow = 3010;
    static constexpr int kTagCount2P = 222;
    static constexpr int kTagCount3P = 233;
    static constexpr int kTagCount4P = 244;
    static constexpr int kTagPlay = 7001;
    static constexpr int kTagSeat1FirstColour = 5001;  // four colour buttons a seat, in colour order
    static constexpr int kTagSeat2FirstColour = 5005;
    static constexpr int kTagSeat3FirstColour = 5009;
    static constexpr int kTagSeat1Marker = 1000;
    static constexpr int kTagSeat2Marker = 5000;
    static constexpr int kTagSeat3Marker = 4000;
    static constexpr int kZOrder = 7;
    // The longest name a local player can type on the two-player page, and on the others.
    static constexpr size_t kTwoPlayerNameLength = 10;
    static constexpr size_t kMorePlayersNameLength = 15;

    using Handler = std::function<void(engine::Widget*, engine::TouchPhase)>;
    struct Handlers {
        Handler close;
        Handler count;  // any count button, told apart by the tag
        Handler play;
        engine::ui::TextField::EventCallback nameEdited;
        std::function<void()> seatsChosen;  // a seat's colour changed
    };

    // The page of SEATS players (2, 3 or 4); the seats that choose start on the first colours, in seat
    // order, and every name field starts empty. DIM is the local mode's dimming layer beside it, which
    // goes with it when it closes.
    static LocalPlayersPage* create(PageHost& host, int seats, engine::LayerColor* dim, Handlers handlers);
    // The page tag of SEATS players, or -1.
    static int tagOf(int seats);
    // What an empty name field of seat index I (from 0) stands for.
    static std::string placeholderOf(size_t seatIndex);
    // Places MARKER at BUTTON's position less OFFSET across and a little below: the marker form of seats
    // 1 and 3.
    static void setPositionOfSelectedButton(engine::Sprite* marker, engine::ui::Button* button, int offset);

    int seats() const { return seats_; }
    // The seats that choose a colour: none on the four-player page.
    int choosingSeats() const { return seats_ == 4 ? 0 : seats_; }
    // Seat SEAT (from 1) takes the colour of PRESSED, one of its own colour buttons; a seat that held that
    // colour takes the chooser's previous one.
    void chooseColour(int seat, engine::ui::Button* pressed);
    // The colour index seat SEAT holds.
    int seatColour(int seat) const;
    // The colour buttons of seats 1, 2 and 3.
    void select2PlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    void selectPlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    void select3PlayerBtnClick(engine::Widget* sender, engine::TouchPhase phase);
    // PLAY: the seats' colour sequence and the names' sequence of this page, as the count flags in
    // STORAGE say; the four-player page stores its names only.
    void storeSequences(StorageWrapper& storage) const;
    // Hides and removes the page and the mode's dimming layer and gives the menu its bottom bar and buttons
    // back.
    void close();

    static void set2PlayerSequence(StorageWrapper& storage, int seat1, int seat2);
    static void set3PlayerSequence(StorageWrapper& storage, int seat1, int seat2, int seat3);
    // What choosing COUNT players on a count button stores: its own flag true, the other counts and the
    // computer and online modes false.
    static void storeCount(StorageWrapper& storage, int count);
    // Off for this page's own count button, on for the other two.
    void lockOwnCountButton();

    engine::ui::Layout* seatRow(int seat) const;
    engine::ui::Button* countButton(int seats) const;
    engine::ui::TextField* nameField(size_t seatIndex) const;

  private:
    explicit LocalPlayersPage(PageHost& host) : host_(host) {}
    void seatColourClicked(int seat, engine::Widget* sender, engine::TouchPhase phase);
    std::string nameSequence() const;
    void build(Utilities& builder, engine::Size visibleSize, engine::Vec2 visibleOrigin,
               const Handlers& handlers);
    void buildFrame(Utilities& builder, engine::Vec2 origin, const Handlers& handlers);
    void buildChoosingSeats(Utilities& builder, engine::Size size, engine::Vec2 origin,
                            const Handlers& handlers);
    void buildFixedSeats(Utilities& builder, engine::Vec2 origin, const Handlers& handlers);
    engine::ui::Layout* addSeatRow(Utilities& builder, engine::Size size, engine::Vec2 origin, float rowY,
                                   float buttonY, int seat, const Handler& handler);
    engine::ui::TextField* addNameField(Utilities& builder, engine::ui::Layout* parent,
                                        const std::string& plate, engine::Vec2 at, size_t seatIndex,
                                        engine::Vec2 origin, const Handlers& handlers);
    void addCountButtons(Utilities& builder, const Handlers& handlers);
    engine::ui::Button* seatColourButton(int seat, int number) const;
    int seatMarkerNumber(int seat) const;
    void placeSeatMarker(int formulaSeat, int markerSeat, int colourNumber, engine::ui::Button* holder,
                         engine::ui::Button* pressed);

    PageHost& host_;
    Handlers handlers_;
    engine::WeakRef<engine::LayerColor> dim_;
    int seats_ = 2;
    std::array<int, 3> colours_{0, 1, 2};
    std::array<engine::WeakRef<engine::ui::Layout>, 3> rows_;
    std::array<engine::WeakRef<engine::ui::Button>, 3> counts_;
    std::vector<engine::WeakRef<engine::ui::TextField>> names_;
};

}  // namespace menu
