// The computer seat of a public room: made up on this device, seated by the server, played here.

#include <vector>

#include "app/AvatarName.h"
#include "app/SettingsCatalogue.h"
#include "engine/core/Actions.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "net/Client.h"
#include "net/ClientConfig.h"
#include "online/ComputerSeatProfile.h"
#include "online/gamePlayScene.h"

namespace keys = app::keys;

// Does nothing unless the session still sits alone in its room. Otherwise it makes up a player
// record and asks the server to seat it. The seat counts as asked for once computerSeatAsked()
// runs, and the turns are played later by playVirtualPlayer.
void gamePlayScene::manuallyAddVirtualPlayer(float) {
    engine::logDebug("room player count : %lu", static_cast<unsigned long>(roomPlayers().size()));
    if (!session_.sitsAlone()) return;
    engine::Random& random = engine::Random::shared();
    std::vector<int> colours;
    // One own colour is left out of three candidates, so at least two remain and the draw below
    // has something to pick from.
    for (int colour = 0; colour < 3; ++colour)
        if (colour != session_.ownPlayer().colour) colours.push_back(colour);
    const int colour = colours[random.between(0, static_cast<int>(colours.size()) - 1)];
    const std::string name(
        ComputerSeatProfile::names()[random.between(1, ComputerSeatProfile::kNameCount - 1)]);
    // The draw starts at 0 and bundled pictures are counted from 1, so a draw of 4 asks for
    // picture 5.
    const std::string avatar =
        AvatarName::bundledPicture(1 + random.between(0, AvatarName::kBundledCount - 1));
    const std::string flag = std::to_string(random.between(1, ComputerSeatProfile::kFlagCount)) + ".png";
    engine::logDebug("virtual player country flag : %s", flag.c_str());

    Pawnloom::player_struct record;
    record.name = name;
    record.userName = name;
    record.score = 25000;
    record.isVirtual = 1;
    // The country travels as a picture name such as "12.png", the same form flagPictureOf builds
    // for the seat's flag.
    record.country = flag;
    record.imageUrl = avatar;
    record.boxType = colour;
    record.gameTitle = "ludo";
    record.gamePlatform = "ANDROID";
    record.gameVersion = storage.getValueForKey(keys::currentVersion);
    record.gamePackage = Pawnloom::ClientConfig{}.packageId;
    if (Pawnloom::Client* client = Pawnloom::Client::getInstance())
        client->createSystemPlayerInMyRoom(record, session_.currentRoom().roomId);
    session_.computerSeatAsked();
}

void gamePlayScene::startGameVirtualPlayer(float) {
    view_->startTimer(SessionView::Timer::StartCheck, kStartCheckSeconds);
    view_->stopTimer(SessionView::Timer::RoomFull);
}

void gamePlayScene::takeVirtualPlayerTurn() {
    playVirtualPlayer(0);
}

void gamePlayScene::playVirtualPlayer(float) {
    // The turn, the computer's presence, the match and its end are checked again at the moment of
    // play, since each may have changed after the call was scheduled.
    if (session_.localTurn() != session_.computerSeat() || !session_.computerSeatPresent() ||
        !session_.match() || session_.isOver())
        return;
    Button* dice = diceButton_.get();
    if (dice) dice->setTouchEnabled(false);
    // The value is settled before the animation, which merely ends by showing it. The move below
    // does not wait for the dice to stop.
    const int value = session_.rollFor(session_.computerSeat());
    session_.setDiceValue(value);
    playSoundOnce("diceSound.mp3");
    animateDice(dice, value);
    session_.playComputerTurn(value);
    // Read after the computer's turn, so the dice takes the colour of whichever seat the session
    // now has on turn.
    if (dice) dice->setColor(colourOf(session_.localTurn()));
}

void gamePlayScene::manuallySignOutVirtualPlayer() {
    session_.signOutComputer();
}
