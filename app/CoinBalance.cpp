#include "app/CoinBalance.h"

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
