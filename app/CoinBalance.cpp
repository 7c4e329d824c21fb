#include "app/CoinBalance.h"

#include <algorithm>

#include "app/SaturatingAdd.h"
#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"

namespace keys = app::keys;

int CoinBalance::credit(StorageWrapper& storage, int amount) {
    const int balance = app::saturatingAdd(storage.getIntegerForKey(keys::availablechips), amount);
    // Each write is durable on its own: the mark goes first, so a balance on disk is never left unmarked.
    storage.setBoolForKey(keys::balanceunsynced, true);
    storage.setIntegerForKey(keys::availablechips, balance);
    return balance;
}

int CoinBalance::debit(StorageWrapper& storage, int amount) {
    const int stored = storage.getIntegerForKey(keys::availablechips);
    // A stored balance below 0 (an old fault or a hand-edited file) comes back to 0 as well.
    const int balance = amount <= 0 ? std::max(stored, 0) : std::max(stored, amount) - amount;
    storage.setBoolForKey(keys::balanceunsynced, true);
    storage.setIntegerForKey(keys::availablechips, balance);
    return balance;
}

int CoinBalance::balance(const StorageWrapper& storage) {
    return storage.getIntegerForKey(keys::availablechips);
}

bool CoinBalance::isUnsynced(const StorageWrapper& storage) {
    return storage.getBoolForKey(keys::balanceunsynced);
}

void CoinBalance::markSent(StorageWrapper& storage) {
    storage.setBoolForKey(keys::balanceunsynced, false);
}

void CoinBalance::markUnsent(StorageWrapper& storage) {
    storage.setBoolForKey(keys::balanceunsynced, true);
}

int CoinBalance::afterLogin(StorageWrapper& storage, int serverBalance) {
    if (isUnsynced(storage) || serverBalance < 0) return balance(storage);
    storage.setIntegerForKey(keys::availablechips, serverBalance);
    return serverBalance;
}
