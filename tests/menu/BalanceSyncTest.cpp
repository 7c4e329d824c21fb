// The balance sync against a scripted server on loopback: what the login carries, what the reply leaves in
// the store, and how a sync that gets no answer gives way to the next one.

#include <gtest/gtest.h>

#include "app/CoinBalance.h"
#include "tests/menu/support/EconomyFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace keys = app::keys;

// Adds no members of its own; the name groups the cases. Most of them open the menu with a known
// balance, make a credit, answer the login and then pump frames until sentScore() stops being
// negative.
class BalanceSync : public EconomyFixture {};

TEST_F(BalanceSync, ACreditLogsInWithTheLocalBalanceKeepsItAndSendsItAsTheScore) {
    openMenu(25000);
    store->setInt(keys::MULTIPLAYER_COLOR.name, 3);
    store->setBool(keys::hasmultiplayer.name, true);
    menu()->reward("ludo-reward", "coins", 1000);
    // The credit is in the store, 25000 + 1000, and the unsynced flag is up before the server has
    // answered anything.
    EXPECT_EQ(number(keys::availablechips), 26000);
    EXPECT_TRUE(flag(keys::balanceunsynced));
    ASSERT_TRUE(answerLogin(kLoginReply));
    EXPECT_EQ(loggedInScore(), 26000);
    // A negative score means none has arrived yet, so this waits for the send. It is fatal because
    // the checks below depend on it.
    ASSERT_TRUE(frameUntil([&] { return sentScore() >= 0; }));

    EXPECT_EQ(sentScore(), 26000);
    // The server's score (9999) never replaces the local balance.
    EXPECT_EQ(number(keys::availablechips), 26000);
    // The flag drops once the balance has gone out; in the cases below that get no answer it stays
    // up.
    EXPECT_FALSE(flag(keys::balanceunsynced));
    EXPECT_EQ(text(keys::accountid), "server-acc");
    EXPECT_EQ(number(keys::playedgame), 12);
    EXPECT_EQ(number(keys::playergamewin), 5);
    EXPECT_EQ(text(keys::GET_USERNAME), "Ann S");
    EXPECT_EQ(text(keys::playercountry), "7.png");
    EXPECT_EQ(text(keys::ludolatestversion), "2.0");
    EXPECT_EQ(text(keys::ludoversionmessage), "update");
    EXPECT_EQ(number(keys::ludoversionmessagevisibility), 1);
    EXPECT_EQ(number(keys::bonusId), 2500);
    EXPECT_EQ(number(keys::playerboxtype), 3);
    // The sync ends by closing its connection, so the close is awaited before the menu is asked
    // whether a sync is still running.
    EXPECT_TRUE(server.waitForClose());
    EXPECT_FALSE(menu()->isBalanceSyncInFlight());
}

TEST_F(BalanceSync, AReplyWithoutMembersKeepsTheStoredAccountAndCountersAndABonusOfNoneIsAThousand) {
    openMenu(25000);
    store->setText(keys::accountid.name, "device-0001");
    store->setInt(keys::playedgame.name, 4);
    store->setInt(keys::playergamewin.name, 2);
    store->setText(keys::playercountry.name, "22.png");
    store->setInt(keys::bonusId.name, 1800);
    menu()->updateScoreWithFbShare();
    // Only a session id and a bonus come back. A member that is absent leaves its stored value
    // alone, but a bonus of 0 is present and turns the stored 1800 into 1000.
    ASSERT_TRUE(answerLogin(R"({"playersessionid":5,"daily_bonus":0})"));
    ASSERT_TRUE(frameUntil([&] { return sentScore() >= 0; }));

    // The share is worth 2000, so 25000 becomes 27000.
    EXPECT_EQ(sentScore(), 27000);
    EXPECT_EQ(text(keys::accountid), "device-0001");
    EXPECT_EQ(number(keys::playedgame), 4);
    EXPECT_EQ(number(keys::playergamewin), 2);
    EXPECT_EQ(text(keys::GET_USERNAME), "Ann");
    EXPECT_EQ(text(keys::playercountry), "22.png");
    EXPECT_EQ(number(keys::bonusId), 1000);
}

TEST_F(BalanceSync, TwoCreditsInQuickSuccessionReachTheServerAsTheFinalBalanceInOneSync) {
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    // The second credit lands before the first sync's login is answered. The score therefore has
    // to be the balance at sending time, 25000 + 1000 + 1000, not the one that started the sync.
    menu()->reward("ludo-reward", "coins", 1000);
    EXPECT_EQ(coinCounter(), "27000");
    ASSERT_TRUE(answerLogin(kLoginReply));
    ASSERT_TRUE(frameUntil([&] { return sentScore() >= 0; }));
    EXPECT_EQ(sentScore(), 27000);
    EXPECT_EQ(number(keys::availablechips), 27000);
    // One connection shows that the second credit joined the running sync and did not open its
    // own.
    EXPECT_EQ(server.connections(), 1u);
}

TEST_F(BalanceSync, ASyncWhoseLoginIsNeverAnsweredGivesUpAndTheNextCarriesTheStoredBalance) {
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    ASSERT_TRUE(server.waitForConnection(0));
    // Stops one second short of the limit to show that the sync is still waiting; the 1.1 seconds
    // further down carry it 0.1 past the limit.
    driver.advance(InitialScene::kSyncLoginTimeoutSeconds - 1);
    EXPECT_TRUE(menu()->isBalanceSyncInFlight());
    driver.advance(1.1);
    EXPECT_FALSE(menu()->isBalanceSyncInFlight());
    EXPECT_TRUE(server.waitForClose(0));
    EXPECT_EQ(number(keys::availablechips), 26000);
    // Nothing was delivered, so the flag must survive the timeout or the credit would look already
    // sent.
    EXPECT_TRUE(flag(keys::balanceunsynced));

    menu()->updateScoreWithFbShare();
    // The abandoned sync used connection 0, so the new one is answered and read at index 1. It
    // carries 26000 + 2000 = 28000, the unsent credit included.
    ASSERT_TRUE(answerLogin(kLoginReply, 1));
    ASSERT_TRUE(frameUntil([&] { return sentScore(1) >= 0; }));
    EXPECT_EQ(sentScore(1), 28000);
    EXPECT_FALSE(flag(keys::balanceunsynced));
}

TEST_F(BalanceSync, WithTheServerDownTheBalanceStaysAndGoesWithTheNextSync) {
    // A port nobody listens on: the connect fails and no login answer ever comes.
    int closedPort = 0;
    {
        // Lives only long enough to supply a port number. It is destroyed at the end of the block,
        // before the client tries that port.
        Pawnloom::Testing::ScriptServer gone;
        closedPort = gone.port();
    }
    Pawnloom::ClientConfig config;
    config.host = "127.0.0.1";
    config.port = closedPort;
    config.secretKey = "k3y";
    Pawnloom::Client::setConfiguration(config);
    openMenu(25000);
    menu()->reward("ludo-reward", "coins", 1000);
    // The condition is never true, so frames run for the full 200 ms and give the connect time to
    // fail; the result is ignored on purpose.
    frameUntil([] { return false; }, std::chrono::milliseconds(200));
    driver.advance(InitialScene::kSyncLoginTimeoutSeconds + 0.1f);
    EXPECT_FALSE(menu()->isBalanceSyncInFlight());
    EXPECT_EQ(number(keys::availablechips), 26000);
    EXPECT_TRUE(flag(keys::balanceunsynced));

    // Only the port changes; host and key stay as set above. The next credit then brings both:
    // 25000 + 1000 + 1000 = 27000.
    config.port = server.port();
    Pawnloom::Client::setConfiguration(config);
    menu()->reward("ludo-reward", "coins", 1000);
    ASSERT_TRUE(answerLogin(kLoginReply));
    ASSERT_TRUE(frameUntil([&] { return sentScore() >= 0; }));
    EXPECT_EQ(sentScore(), 27000);
}

TEST_F(BalanceSync, ACreditWithoutAConnectionChangesOnlyTheStoredBalance) {
    openMenu(25000);
    pagesHost.connectionFast = false;
    menu()->reward("ludo-reward", "coins", 1000);
    // Leaves 100 ms for a connection to show up, so that the count of zero below means something.
    frameUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(server.connections(), 0u);
    EXPECT_EQ(number(keys::availablechips), 26000);
    EXPECT_TRUE(flag(keys::balanceunsynced));
}

TEST(CoinBalanceLogin, AnOnlineLoginKeepsACreditTheServerHasNotSeen) {
    ScratchDir folder;
    engine::SettingsStore store(folder.path());
    // Wraps the store by reference, so the store is declared first and outlives it.
    StorageWrapper storage(store);
    storage.setIntegerForKey(app::keys::availablechips, 5000);
    CoinBalance::markSent(storage);
    // With 5000 marked as sent there is nothing local to protect, and the server's 7000 is taken.
    EXPECT_EQ(CoinBalance::afterLogin(storage, 7000), 7000);
    CoinBalance::credit(storage, 1000);
    // Now a credit of 1000 is waiting, so the same server answer of 7000 must not undo the 8000.
    EXPECT_EQ(CoinBalance::afterLogin(storage, 7000), 8000);
    EXPECT_EQ(storage.getIntegerForKey(app::keys::availablechips), 8000);
    // A balance at the top of the range stays there.
    storage.setIntegerForKey(app::keys::availablechips, 2147483000);
    // 2147483000 + 5000 would pass the largest 32-bit int, so the credit stops at 2147483647 and
    // does not wrap negative.
    EXPECT_EQ(CoinBalance::credit(storage, 5000), 2147483647);
}

}  // namespace
