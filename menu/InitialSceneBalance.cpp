// The balance sync: every credit the menu makes is stored first, then pushed to the server by a short
// session (connect with the stored profile, take the server's profile fields, send the stored balance,
// disconnect). Nobody waits for it; a sync that fails leaves the balance marked for the next one.

#include <string>

#include "app/CoinBalance.h"
#include "app/LocalPlayerRecord.h"
#include "app/SettingsCatalogue.h"
#include "engine/services/Log.h"
#include "menu/InitialScene.h"
#include "net/Client.h"
#include "net/ClientListeners.h"
#include "net/ConnectionState.h"
#include "net/Globals.h"
#include "net/wire/ResultCode.h"

namespace keys = app::keys;

namespace {

constexpr int kRecoveryAllowanceSeconds = 60;
constexpr const char* kLoginTimer = "balanceSyncLogin";
// Results of a login the client reports besides its own: a login after a recovery, and a lost connection
// that could be recovered.
constexpr int kResultRecoveredLogin = 9;
constexpr int kResultRecoverableLoss = 10;

}  // namespace

void InitialScene::UpdateScoreInServer() {
    checkInternetAvailable();
    if (!isOnline) return;
    // The sync under way reads the balance only when its login is answered, so it carries this credit too.
    if (syncInFlight_) {
        engine::logDebug("balance sync: one is under way and will carry the stored balance");
        return;
    }
    firstSync = true;
    populateCurrentPlayer();
    connectToLudoServerInUpdateScore(currentPlayer);
}

void InitialScene::populateCurrentPlayer() {
    currentPlayer = app::localPlayerRecord<Player_Class>(storage);
    engine::logDebug("populate current player....%s", engine::maskSecret(currentPlayer.deviceToken).c_str());
}

void InitialScene::connectToLudoServerInUpdateScore(Player_Class player) {
    if (firstSync) {
        firstSync = false;
        Pawnloom::Client::initialize("");
        Pawnloom::Client* client = Pawnloom::Client::getInstance();
        client->setRecoveryAllowance(kRecoveryAllowanceSeconds);
        Pawnloom::setAllListeners(*client, this);
    }
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    // Marked before the call: a refused connect reports at once, from inside it.
    syncInFlight_ = true;
    scheduleOnce(
        kLoginTimer, [this](float) { giveUpBalanceSync(); }, kSyncLoginTimeoutSeconds);
    client->connect(player.userName, player.socialId, player.picture, player.coins, player.id, true, false,
                    player.gamesPlayed, player.gamesWon, player.tokens, player.colour, player.deviceToken,
                    player.appVersion, player.country);
}

void InitialScene::giveUpBalanceSync() {
    if (!syncInFlight_) return;
    engine::log("balance sync: no login answer in %.0f s; the balance waits for the next sync",
                static_cast<double>(kSyncLoginTimeoutSeconds));
    endBalanceSync();
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->disconnect();
}

void InitialScene::endBalanceSync() {
    syncInFlight_ = false;
    unschedule(kLoginTimer);
}

void InitialScene::onConnectDone(int result) {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    endBalanceSync();
    if (!client) return;
    switch (result) {
        case Pawnloom::ResultOk: {
            const Pawnloom::player_struct& server = Pawnloom::playerref;
            savePlayerSettings(Pawnloom::accountID.c_str(), server.score, server.gamesPlayed, server.gamesWon,
                               server.name.c_str(), server.imageUrl.c_str(), server.boxType,
                               server.country.c_str(), server.versionUpdateMessage.c_str(),
                               server.latestVersion.c_str(), server.versionUpdateDisplay, server.dailyBonus);
            populateCurrentPlayer();
            engine::logDebug("%s", currentPlayer.id.c_str());
            updateCurrentPlayerscoreOnserver(currentPlayer.id,
                                             storage.getIntegerForKey(keys::availablechips));
            const int session = Pawnloom::QuillnetSessionID;
            client->disconnect();
            engine::logDebug("\n onConnectDone .. SUCCESS..session=%s\naccountid=%s",
                             engine::maskSecret(std::to_string(session)).c_str(),
                             Pawnloom::accountID.c_str());
            break;
        }
        case kResultRecoveredLogin:
        case Pawnloom::ResultBadRequest:
            client->disconnect();
            break;
        case kResultRecoverableLoss: {
            const int session = Pawnloom::QuillnetSessionID;
            client->disconnect();
            engine::log("\nonConnectDone .. FAILED..connection_error_recoverable..session=%s\n",
                        engine::maskSecret(std::to_string(session)).c_str());
            break;
        }
        default:
            break;
    }
}

void InitialScene::onDisconnectDone(int /*result*/) {
    engine::logDebug("onDisconnectDone");
}

void InitialScene::savePlayerSettings(const char* accountId, int /*score*/, int gamesPlayed, int gamesWon,
                                      const char* userName, const char* /*pictureUrl*/, int /*boxType*/,
                                      const char* country, const char* versionMessage,
                                      const char* latestVersion, int versionMessageVisibility,
                                      int dailyBonus) {
    // The server's score, picture and box type are never taken, so the local balance stays as it is.
    app::storeLoginProfile(storage, accountId, gamesPlayed, gamesWon, userName, country, versionMessage,
                           latestVersion, versionMessageVisibility, dailyBonus);
}

void InitialScene::updateCurrentPlayerscoreOnserver(std::string accountId, int score) {
    storage.setIntegerForKey(keys::availablechips, score);
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client) return;
    // Only a request that goes out takes the mark away; a refused one leaves it for the next sync.
    if (client->connectionState == Pawnloom::StateConnected) CoinBalance::markSent(storage);
    client->updatescoreOnserver(accountId, score, "");
}

void InitialScene::abandonBalanceSync() {
    if (!syncInFlight_) return;
    engine::logDebug("balance sync: left unfinished for the match; the balance waits for its login");
    endBalanceSync();
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance()) client->disconnect();
}
