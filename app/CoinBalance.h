#pragma once

class StorageWrapper;

// The coin balance "availablechips" as every credit, debit and login changes it. A change is stored (and
// durable) before anything shows or sends it, and stays marked as not yet on the server until a balance
// sync or an online login has carried it there.
class CoinBalance {
  public:
    CoinBalance() = delete;

    // Adds AMOUNT to the stored balance (held at the int range's ends), marks it as not on the server and
    // returns the new balance.
    static int credit(StorageWrapper& storage, int amount);
    // Takes AMOUNT off the stored balance, never below 0, the same way: marked first, then stored. Returns
    // the new balance.
    static int debit(StorageWrapper& storage, int amount);
    static int balance(const StorageWrapper& storage);
    // Whether a credit has not reached the server yet.
    static bool isUnsynced(const StorageWrapper& storage);
    // The balance was handed to the server (or a request carrying it failed: unsent).
    static void markSent(StorageWrapper& storage);
    static void markUnsent(StorageWrapper& storage);
    // What a login that reports SERVER_BALANCE leaves stored: the server's balance, unless a credit it has
    // not seen is waiting, in which case the local one stays (and the caller sends it). Returns the
    // balance now stored.
    static int afterLogin(StorageWrapper& storage, int serverBalance);
};
