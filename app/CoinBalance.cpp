#include "app/CoinBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"

namespace keys = app::keys;

int CoinBalance::credit(StorageWrapper& storage, int amount) {
    const std::int64_t sum =
        static_cast<std::int64_t>(storage.getIntegerForKey(keys::availablechips)) + amount;
    const std::int64_t held = std::min<std::int64_t>(
        std::max<std::int64_t>(sum, std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
    const int balance = static_cast<int>(held);
    // The mark goes first: a process that dies between the two writes then only sends an unchanged balance.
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
