// Taking coins off the stored balance: held at 0, marked as not on the server before it is stored.

#include <gtest/gtest.h>

#include <climits>

#include "app/CoinBalance.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace keys = app::keys;

// Runs coin debits against a settings store in a scratch folder and checks the returned balance,
// the stored balance and the unsynced mark together. The store is installed as the settings
// service before the storage wrapper is set up, and the service set is emptied again when a test
// ends. The debit tests write a starting balance, take an amount off and read the result back
// through the same wrapper.
class CoinDebit : public ::testing::Test {
  protected:
    CoinDebit() {
        engine::Services::Set set;
        set.settings = &store;
        engine::Services::install(set);
        storage.setshareInstance();
    }
    ~CoinDebit() override { engine::Services::install({}); }

    // The folder must be declared before the store, which is built from its path.
    ScratchDir folder;
    engine::SettingsStore store{folder.path()};
    StorageWrapper storage;
};

TEST_F(CoinDebit, TakesTheAmountOffNeverBelowZeroAndMarksTheBalanceUnsynced) {
    struct Case {
        int stored;
        int amount;
        int left;
    };
    // A negative amount takes nothing: 5000 less -300 stays 5000, and INT_MIN leaves 100
    // untouched. A stored balance below zero is lifted to 0 even by a debit of 0.
    for (const Case& c : {Case{10000, 1000, 9000}, Case{1000, 1000, 0}, Case{999, 1000, 0}, Case{0, 1000, 0},
                          Case{-50, 1000, 0}, Case{-50, 0, 0}, Case{5000, 0, 5000}, Case{5000, -300, 5000},
                          Case{INT_MAX, INT_MAX, 0}, Case{100, INT_MIN, 100}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " - " + std::to_string(c.amount));
        storage.setIntegerForKey(keys::availablechips, c.stored);
        // Cleared for each case, so a mark found afterwards was set by this debit, including the
        // debits of zero.
        storage.setBoolForKey(keys::balanceunsynced, false);
        EXPECT_EQ(CoinBalance::debit(storage, c.amount), c.left);
        EXPECT_EQ(storage.getIntegerForKey(keys::availablechips), c.left);
        EXPECT_TRUE(CoinBalance::isUnsynced(storage));
    }
}

TEST_F(CoinDebit, ADebitNotYetOnTheServerOutlivesTheNextLogin) {
    storage.setIntegerForKey(keys::availablechips, 10000);
    CoinBalance::debit(storage, 1000);
    // The login reports 10000, the figure from before the debit. Because the balance is marked
    // unsynced, the local 9000 is kept and stays in storage.
    EXPECT_EQ(CoinBalance::afterLogin(storage, 10000), 9000);
    EXPECT_EQ(storage.getIntegerForKey(keys::availablechips), 9000);
}

}  // namespace
