// The stake rooms and the private rooms on the virtual clock: what each page shows, what it stores, and
// the hand-over to the online match scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/services/Random.h"
#include "engine/ui/TextField.h"
#include "menu/ColourPage.h"
#include "menu/FreeCoinsPage.h"
#include "menu/PrivateRoomPage.h"
#include "menu/RoomCode.h"
#include "menu/RoomCodePage.h"
#include "menu/StakeRoomsPage.h"
#include "online/gamePlayScene.h"
#include "tests/menu/support/EconomyFixture.h"

namespace {

namespace keys = app::keys;

// Walks from the main menu through the stake rooms and the private rooms up to the running online
// match, tapping real buttons and checking the store, the journal and the pages on the way. The
// helpers build on each other: a private room test opens the private page, then chooses create or
// join, and only then is there a code page to type on. Pages change over a frame, so a frame is
// advanced before the next page is looked at. The stored private mode and code carry a choice from
// one scene to the next.
class RoomPages : public EconomyFixture {
  protected:
    bool onlineMatchRuns() const { return onlineMatch() != nullptr; }

    static engine::ui::Button* titled(engine::Node* root, const std::string& title) {
        if (!root) return nullptr;
        for (engine::Node* child : root->children()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child);
                button && button->titleText() == title)
                return button;
            if (engine::ui::Button* found = titled(child, title)) return found;
        }
        return nullptr;
    }

    // Online PLAY → colour page → its PLAY: the room page.
    void openRooms(int balance) {
        openMenu(balance);
        ASSERT_TRUE(tap(menu()->onlineButton.get()));
        ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
        driver.advanceFrames(1);
        ASSERT_NE(menu()->stakeRoomsPage.get(), nullptr);
    }

    void openPrivatePage() {
        openMenu(25000);
        ASSERT_TRUE(tap(menu()->friendButton.get()));
        ASSERT_NE(menu()->privateRoomPage.get(), nullptr);
        ASSERT_TRUE(menu()->privateRoomPage->page()->isVisibleInTree());
    }

    // Takes the tag of the create or the join button and needs the private page to be open. Both
    // choices lead to the same code page, which stands one frame later.
    void choosePrivate(int tag) {
        ASSERT_TRUE(tap(findTagged(menu()->privateRoomPage->page(), tag)));
        driver.advanceFrames(1);
        ASSERT_NE(menu()->roomCodePage.get(), nullptr);
    }

    // The tap gives the field the keyboard, without which the typed text would have nowhere to go.
    // Typing does not clear the field first.
    void typeJoinCode(const std::string& code) {
        engine::ui::TextField* field = menu()->roomCodePage->joinCodeField();
        ASSERT_TRUE(tap(field));
        driver.type(code);
    }
};

TEST_F(RoomPages, TheSixRoomsShowTheirPrizesAndFeesAndAClosedPageGivesTheMenuBack) {
    openRooms(25000);
    EXPECT_EQ(menu()->childByTag(menu::ColourPage::kTagDim), nullptr);
    StakeRoomsPage* page = menu()->stakeRoomsPage.get();
    EXPECT_TRUE(driver.findByText("SELECT ROOM"));
    for (int room = 0; room < StakeRoomsPage::kRooms; ++room) {
        // The fee grows by 1000 a room and the prize is twice the fee: room 0 costs 1000 for 2000,
        // room 5 costs 6000 for 12000.
        const int fee = 1000 * (room + 1);
        EXPECT_TRUE(driver.findByText(std::to_string(2 * fee) + " COINS")) << room;
        EXPECT_TRUE(driver.findByText("ENTRY : " + std::to_string(fee))) << room;
        EXPECT_EQ(page->roomButton(room)->tag(), StakeRoomsPage::kRoomTags[static_cast<size_t>(room)]);
    }
    // The menu lies under the page, so its buttons are switched off while the page is open and
    // must all work again once it closes.
    EXPECT_FALSE(menu()->helpButton->isTouchEnabled());
    ASSERT_TRUE(tap(page->closeButton()));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->stakeRoomsPage.get(), nullptr);
    for (engine::ui::Button* button : menu()->menuButtons()) EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(RoomPages, EachRoomChecksItsOwnFeeStoresItsKeyAndStartsTheOnlineMatchOrOffersCoins) {
    // The event names are spelled out because they do not follow the fee: room 5 costs 6000 yet
    // logs PLAY_IN_ROOM_7000.
    const char* events[] = {"PLAY_IN_ROOM_1000", "PLAY_IN_ROOM_2000", "PLAY_IN_ROOM_3000",
                            "PLAY_IN_ROOM_4000", "PLAY_IN_ROOM_5000", "PLAY_IN_ROOM_7000"};
    for (int room = 0; room < StakeRoomsPage::kRooms; ++room) {
        SCOPED_TRACE(room);
        // 9 is no room, so it stays in the store only if a refused tap leaves the key alone.
        store->setInt(keys::goldenRoomKey.name, 9);
        // A balance of 2500 covers the fees of rooms 0 and 1, 1000 and 2000, and falls short from
        // room 2 on, which costs 3000.
        openRooms(2500);
        ASSERT_TRUE(tap(menu()->stakeRoomsPage->roomButton(room)));
        driver.advanceFrames(1);
        EXPECT_EQ(number(keys::goldenRoomKey), room <= 1 ? room : 9);
        // The event is logged for every tapped room, also when the player cannot pay for it.
        EXPECT_EQ(journal.entriesFor("analytics.logEvent").back().args[0],
                  engine::Journal::Arg(std::string(events[room])));
        if (room <= 1) {
            ASSERT_TRUE(onlineMatchRuns());
            EXPECT_EQ(onlineMatch()->stakeRoom(), room);
            EXPECT_EQ(onlineMatch()->entryFee(), 1000 * (room + 1));
            // Entering the match takes no coins yet; the balance is still whole at this point.
            EXPECT_EQ(number(keys::availablechips), 2500);
        } else {
            // On a refusal the menu scene stays, and the coins page takes the place of the room
            // page.
            ASSERT_NE(menu(), nullptr);
            EXPECT_EQ(menu()->stakeRoomsPage.get(), nullptr);
            ASSERT_NE(menu()->freeCoinsPage.get(), nullptr);
            EXPECT_TRUE(driver.findByText("Not enough coins to play!"));
        }
    }
}

TEST_F(RoomPages, ExactlySixThousandPlaysTheLastRoom) {
    // The balance equals the fee exactly, so this fails if the check ever asks for more than the
    // fee.
    openRooms(6000);
    ASSERT_TRUE(tap(menu()->stakeRoomsPage->roomButton(5)));
    driver.advanceFrames(1);
    EXPECT_EQ(number(keys::goldenRoomKey), 5);
    ASSERT_TRUE(onlineMatchRuns());
    EXPECT_EQ(onlineMatch()->entryFee(), 6000);
}

// The tip stands 100 right of its strip's own x, and halfway up the strip, wholly on it: 10 below its top,
// its first line would hang over the strip's edge.
TEST_F(RoomPages, ThePrivatePagesTipStandsOnItsStrip) {
    openPrivatePage();
    engine::Label* tip = nullptr;
    // A std::function, because the lambda has to call itself to walk the whole tree below the
    // page.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->string().starts_with("Tips:"))
            tip = label;
        for (engine::Node* child : node->children()) look(child);
    };
    look(menu()->privateRoomPage.get());
    ASSERT_NE(tip, nullptr);
    engine::Node* strip = tip->parent();
    const engine::Size size = strip->contentSize();
    EXPECT_EQ(tip->position(), engine::Vec2(strip->position().x + 100, size.height / 2));
    // The tip is a child of the strip and its box is in the strip's own space, so the strip's
    // edges are 0 and its size.
    const engine::Rect box = tip->boundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), size.width);
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), size.height);
}

TEST_F(RoomPages, CreateRoomShowsOneCodeUntilAnotherModeAndLeadsThroughTheColoursToTheMatch) {
    // A fixed seed makes the drawn codes the same on every run, so the later check that a new code
    // differs cannot fail by chance.
    engine::Random::shared().seed(3);
    openPrivatePage();
    choosePrivate(PrivateRoomPage::kTagCreate);
    // Mode 0 stands for a created room, mode 1 for a joined one.
    EXPECT_EQ(number(keys::room_private_mode), 0);
    const int code = number(keys::room_private_code);
    EXPECT_GT(code, 0);
    EXPECT_EQ(menu()->roomCodePage->codeLabel()->string(), "Room Code: " + std::to_string(code));

    ASSERT_TRUE(tap(menu()->roomCodePage->shareButton()));
    driver.advanceFrames(1);
    const auto shares = journal.entriesFor("share.share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args[0], engine::Journal::Arg("Let's Play Pawnloom! Join private room using code : " +
                                                      std::to_string(code)));

    // A second visit shows the same code; after another mode a new one is drawn.
    runMenu();
    ASSERT_TRUE(tap(menu()->friendButton.get()));
    choosePrivate(PrivateRoomPage::kTagCreate);
    EXPECT_EQ(number(keys::room_private_code), code);
    runMenu();
    // Choosing a game against the computer is enough to end the old private room: the next visit
    // to the create page draws a fresh code.
    ASSERT_TRUE(tap(menu()->computerButton.get()));
    runMenu();
    ASSERT_TRUE(tap(menu()->friendButton.get()));
    choosePrivate(PrivateRoomPage::kTagCreate);
    EXPECT_NE(number(keys::room_private_code), code);
    EXPECT_NE(number(keys::room_private_code), 0);

    const int shown = number(keys::room_private_code);
    ASSERT_TRUE(tap(menu()->roomCodePage->proceedButton()));
    driver.advanceFrames(1);
    ASSERT_NE(colourLayout(), nullptr);
    // Going on to the colours must keep the code the player has just seen and perhaps shared.
    EXPECT_EQ(number(keys::room_private_code), shown);
    // Colour buttons are tagged in a row from kTagFirstColour, so the offset 2 is also the colour
    // number stored.
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagFirstColour + 2)));
    EXPECT_EQ(number(keys::PRIVATE_MULTIPLAYER_COLOR), 2);
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
    driver.advanceFrames(1);
    EXPECT_TRUE(onlineMatchRuns());
    EXPECT_EQ(number(keys::goldenRoomKey), 0);
    EXPECT_EQ(number(keys::room_private_mode), 0);
    EXPECT_TRUE(flag(keys::hasprivatemultiplayer));
}

// One attempt at the join field: the text typed, whether it is taken, and the code in the store
// afterwards, which is 0 after a refusal because the test resets it first.
struct JoinCase {
    const char* typed;
    bool accepted;
    int stored;
    const char* message;  // what the page says after a refusal
};

TEST_F(RoomPages, JoinRoomTakesOneToNineDigitsThatAreNotZeroAndRefusesTheRest) {
    constexpr const char* kDigitsOnly = "*Please enter digits only!";
    constexpr const char* kEnterCode = "*Please enter room code";
    // Leading zeros drop out, so 00042 is stored as 42. A sign, a space or a point is no digit and
    // gets the digits message, while 0 and 000 are all digits but name no room and get the other
    // one.
    const JoinCase cases[] = {
        {"00042", true, 42, ""},       {"123456789", true, 123456789, ""}, {"12a", false, 0, kDigitsOnly},
        {"0", false, 0, kEnterCode},   {"000", false, 0, kEnterCode},      {"-5", false, 0, kDigitsOnly},
        {" 7", false, 0, kDigitsOnly}, {"4.2", false, 0, kDigitsOnly},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.typed);
        store->setInt(keys::room_private_code.name, 0);
        openPrivatePage();
        choosePrivate(PrivateRoomPage::kTagJoin);
        EXPECT_EQ(number(keys::room_private_mode), 1);
        EXPECT_EQ(menu()->roomCodePage->joinMessageLabel()->string(), kEnterCode);
        // The page opens with the kEnterCode text already showing. Unless a first refusal changes
        // it, the cases 0 and 000 would pass even if the button did nothing.
        if (!c.accepted) {
            // Refused once already: the message then follows what is wrong with the new attempt.
            typeJoinCode("x");
            ASSERT_TRUE(tap(menu()->roomCodePage->proceedButton()));
            EXPECT_EQ(menu()->roomCodePage->joinMessageLabel()->string(), kDigitsOnly);
            // Emptied by hand, or the case's text would be added after the x.
            menu()->roomCodePage->joinCodeField()->setString("");
        }
        typeJoinCode(c.typed);
        ASSERT_TRUE(tap(menu()->roomCodePage->proceedButton()));
        driver.advanceFrames(1);
        EXPECT_EQ(number(keys::room_private_code), c.stored);
        if (c.accepted) {
            EXPECT_EQ(menu()->roomCodePage.get(), nullptr);
            EXPECT_NE(colourLayout(), nullptr);
        } else {
            EXPECT_EQ(menu()->roomCodePage->joinMessageLabel()->string(), c.message);
            EXPECT_EQ(colourLayout(), nullptr);
        }
    }
}

TEST_F(RoomPages, AJoinedCodeLeadsToTheMatchAndAnEmptyFieldDoesNothing) {
    openPrivatePage();
    choosePrivate(PrivateRoomPage::kTagJoin);
    // Nothing has been typed: the opening hint stays and so does the page, and the same page then
    // accepts 9876.
    ASSERT_TRUE(tap(menu()->roomCodePage->proceedButton()));
    driver.advanceFrames(1);
    EXPECT_EQ(menu()->roomCodePage->joinMessageLabel()->string(), "*Please enter room code");
    EXPECT_NE(menu()->roomCodePage.get(), nullptr);
    typeJoinCode("9876");
    ASSERT_TRUE(tap(menu()->roomCodePage->proceedButton()));
    driver.advanceFrames(1);
    ASSERT_TRUE(tap(findTagged(colourLayout(), menu::ColourPage::kTagPlay)));
    driver.advanceFrames(1);
    EXPECT_TRUE(onlineMatchRuns());
    EXPECT_EQ(number(keys::room_private_code), 9876);
    EXPECT_EQ(number(keys::room_private_mode), 1);
}

TEST_F(RoomPages, BackOnACodePageReplacesTheMenuOnceOnTheFirstTouch) {
    openPrivatePage();
    choosePrivate(PrivateRoomPage::kTagJoin);
    InitialScene* before = menu();
    engine::ui::Button* back = before->roomCodePage->backButton();
    // The first touch phase already replaces the scene. No frame runs between the three calls, so
    // the later phases reach the same old scene and must not replace it a second time.
    before->backButtonClicked(back, engine::TouchPhase::Began);
    before->backButtonClicked(back, engine::TouchPhase::Moved);
    before->backButtonClicked(back, engine::TouchPhase::Ended);
    driver.advanceFrames(2);
    ASSERT_NE(menu(), nullptr);
    EXPECT_NE(menu(), before);
    EXPECT_EQ(menu()->roomCodePage.get(), nullptr);
    EXPECT_TRUE(menu()->mainViewLayout.get() != nullptr);
}

TEST(RoomCodes, DrawnCodesAreNeverZeroAndFitNineDigits) {
    // Each seed starts its own sequence, so 200 first draws are checked, and a failure can be
    // repeated from its seed.
    for (unsigned seed = 0; seed < 200; ++seed) {
        engine::Random::shared().seed(seed);
        const int code = RoomCode::generate();
        EXPECT_GT(code, 0);
        EXPECT_LE(code, 999999999);
    }
    // 1234567890 would fit a 32-bit integer; it is refused for having ten digits. The largest code
    // taken is 999999999, and empty text gives no code rather than 0.
    EXPECT_EQ(RoomCode::parse("1234567890"), std::nullopt);
    EXPECT_EQ(RoomCode::parse(""), std::nullopt);
    EXPECT_EQ(RoomCode::parse("999999999"), 999999999);
}

}  // namespace
