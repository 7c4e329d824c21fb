// The scene's side of its chat: the chat button once the match has started, what the player chooses, and
// what the room says.

#include "engine/services/Log.h"
#include "net/Client.h"
#include "online/ChatBubbles.h"
#include "online/ChatPanel.h"
#include "online/gamePlayScene.h"

ChatSeats gamePlayScene::chatSeats() const {
    ChatSeats seats;
    seats.ownSeat = session_.ownSeat();
    seats.ownId = session_.ownPlayer().id;
    seats.ownUserName = session_.ownPlayer().userName;
    const int other = otherSeat(session_.ownSeat());
    if (other < static_cast<int>(session_.roomPlayers().size())) {
        seats.opponentId = session_.roomPlayers()[static_cast<std::size_t>(other)].id;
        seats.opponentName = session_.roomPlayers()[static_cast<std::size_t>(other)].name;
    }
    for (std::size_t seat = 0; seat < seats.panels.size() && seat < _playerLayouts.size(); ++seat)
        seats.panels[seat] = _playerLayouts[seat].get();
    return seats;
}

void gamePlayScene::addChatButton() {
    if (childByTag(kChatButtonTag) || session_.ownSeat() >= static_cast<int>(_playerLayouts.size())) return;
    Layout* ownPanel = _playerLayouts[static_cast<std::size_t>(session_.ownSeat())].get();
    Button* chat = ChatPanel::addChatButton(
        this, ownPanel, session_.ownSeat(), visibleSize_, visibleOrigin_,
        [this](const std::string& text, bool emoji) { chatTemplateChosen(text, emoji); });
    if (!chatBubbles_) {
        ChatBubbles* bubbles = ChatBubbles::create(chatSeats());
        addChild(bubbles);
        chatBubbles_ = bubbles;
    }
    chatBubbles_->setChatButton(chat);
}

void gamePlayScene::chatTemplateChosen(const std::string& text, bool emoji) {
    Pawnloom::Client* client = Pawnloom::Client::getInstance();
    if (!client || !chatBubbles_) return;
    client->sendChat(text);
    chatBubbles_->setSeats(chatSeats());
    chatBubbles_->showOwnChoice(text, emoji);
}

void gamePlayScene::onChatReceived(Pawnloom::chat_struct chat) {
    if (!chatBubbles_) {
        engine::logDebug("online match: a chat line before the match started is not shown");
        return;
    }
    // The seats are read again: a computer seat or a rebuilt room may have changed who sits opposite.
    chatBubbles_->setSeats(chatSeats());
    chatBubbles_->onChatReceived(chat.chat, chat.sender);
}
