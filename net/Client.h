#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Node.h"
#include "net/ChatRequestListener.h"
#include "net/ClientConfig.h"
#include "net/ConnectionRequestListener.h"
#include "net/ConnectionState.h"
#include "net/LoginProfile.h"
#include "net/MessageAssembler.h"
#include "net/NotificationListener.h"
#include "net/RoomRequestListener.h"
#include "net/TurnBasedRoomRequestListener.h"
#include "net/ZoneRequestListener.h"
#include "net/notify_struct.h"
#include "net/player_struct.h"
#include "net/response_struct.h"

namespace Pawnloom {

class ConnectAttempt;

namespace Utility {
class Socket;
}

// The one multiplayer client: it holds the TCP connection to the game server, the connection state the
// scenes read, the login profile and the six listener pointers. Everything but the connect worker runs on
// the main thread; every listener call is made from update() or from the operation the scene called. It is
// an engine node only to get the per-frame update: the stage keeps it running outside every scene.
class Client : public engine::Node {
  public:
    explicit Client(ClientConfig config = {});
    ~Client() override;

    const char* kind() const override { return "Client"; }

    // Creates the process's client on the first call, from the configuration given to setConfiguration, and
    // lets it run its per-frame update on the current stage, outside every scene. The argument is not used.
    static void initialize(const std::string& unused);
    static Client* getInstance();
    // The configuration the next initialize uses; also applied to the client when it exists.
    static void setConfiguration(const ClientConfig& config);
    void configure(const ClientConfig& config);

    void setConnectionRequestListener(ConnectionRequestListener* listener) { connectionListener_ = listener; }
    void setNotificationListener(NotificationListener* listener) { notificationListener_ = listener; }
    void setRoomRequestListener(RoomRequestListener* listener) { roomListener_ = listener; }
    void setChatRequestListener(ChatRequestListener* listener) { chatListener_ = listener; }
    void setZoneRequestListener(ZoneRequestListener* listener) { zoneListener_ = listener; }
    void setTurnBasedRoomRequestListener(TurnBasedRoomRequestListener* listener) { turnListener_ = listener; }

    // Clears every registration that still points at owner (a scene that derives from some of the
    // interfaces), and leaves registrations of other objects alone.
    template <class Owner>
    void removeListeners(const Owner* owner) {
        clearIfSame(connectionListener_, owner);
        clearIfSame(notificationListener_, owner);
        clearIfSame(roomListener_, owner);
        clearIfSame(chatListener_, owner);
        clearIfSame(zoneListener_, owner);
        clearIfSame(turnListener_, owner);
    }

    void setRecoveryAllowance(int seconds);

    // Starts a connection and the login; returns at once. Refused with ResultBadRequest when the user name is
    // empty or a socket already exists. A connect that fails (no server, refused, not resolvable) reports
    // onConnectDone(ResultConnectionError) from a later update, and the client is disconnected again.
    void connect(const std::string& userName, const std::string& facebookId, const std::string& imageUrl,
                 int score, const std::string& accountId, bool registration, bool guest, int gamesPlayed,
                 int gamesWon, int token, int boxType, const std::string& deviceToken,
                 const std::string& gameVersion, const std::string& country);
    void disconnect();

    // The per-frame step: takes over a finished connect and polls the socket once. A connection the server
    // closed or reset, found by that receive or by an earlier send, ends here: the socket goes, the client is
    // disconnected and reports it, with onConnectDone(ResultConnectionError) before the login reply and
    // onDisconnectDone(ResultConnectionError) after it.
    void update(float dt) override;

    void joinRoomInUserRange(int minUsers, int maxUsers, bool maxPreferred, int goldenroom, int privatecode);
    void joinRoom(const std::string& roomId, int goldenroom, int privatecode);
    void createTurnRoom(const std::string& roomName, const std::string& owner, int minUsers, int maxUsers,
                        int turnTime, int goldenroom, int privatecode);
    void subscribeRoom(const std::string& roomId, const std::string& playerId);
    void getLiveRoomInfo(const std::string& roomId);
    void createSystemPlayerInMyRoom(const player_struct& player, const std::string& roomId);
    void startGame(const std::string& roomId);
    void sendMove(const std::string& moveData, const std::string& roomId,
                  const std::string& currentTurnPlayerId, const std::string& playerName);
    void updateLastTimeInPlayer(const std::string& playerId, const std::string& currentTurnPlayerId,
                                const std::string& roomId);
    void updatescoreOnserver(const std::string& playerId, int score, const std::string& roomId);
    void signOut(const std::string& playerId, const std::string& roomId, const std::string& playerName);
    void sendChat(const std::string& message);

    // The receive step: bytes from the socket, split into messages and dispatched one by one.
    void receiveBytes(const char* bytes, std::size_t length);
    void handleResponse(std::string_view message);
    void handleNotify(std::string_view message);
    void handleRoomResponse(int type, const response_struct& response);
    void handleZoneResponse(int type, const response_struct& response);
    void handleAuthResponse(const response_struct& response);

    const std::string& getUserName() const { return userName_; }
    int getScore() const { return score_; }
    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }
    bool hasSocket() const { return socket_ != nullptr; }
    std::size_t pendingBytes() const { return assembler_.pendingSize(); }

    int connectionState = StateDisconnected;
    int socketState = SocketFailed;
    bool hasPendingData = false;

  private:
    template <class Interface, class Owner>
    static void clearIfSame(Interface*& slot, const Owner* owner) {
        if constexpr (std::is_base_of_v<Interface, Owner>) {
            if (slot == static_cast<const Interface*>(owner)) slot = nullptr;
        }
    }

    bool isConnected() const;
    bool sendRequest(int requestCode, const std::string& json);
    void pollConnectAttempt();
    void connectionLost();
    void destroySocket();
    LoginProfile loginProfile() const;
    void reportConnectDone(int result);
    void dispatchUpdate(const notify_struct& update);

    std::string secretKey_;
    std::string host_;
    int port_ = ClientConfig::DefaultPort;
    std::string packageId_;
    std::unique_ptr<Utility::Socket> socket_;
    std::shared_ptr<ConnectAttempt> attempt_;
    unsigned socketGeneration_ = 0;

    ConnectionRequestListener* connectionListener_ = nullptr;
    NotificationListener* notificationListener_ = nullptr;
    RoomRequestListener* roomListener_ = nullptr;
    ChatRequestListener* chatListener_ = nullptr;
    ZoneRequestListener* zoneListener_ = nullptr;
    TurnBasedRoomRequestListener* turnListener_ = nullptr;

    std::string userName_;
    std::string imageUrl_;
    std::string facebookId_;
    int score_ = 0;
    int gamesPlayed_ = 0;
    int gamesWon_ = 0;
    int token_ = 0;
    std::string country_;
    int boxType_ = 0;
    MessageAssembler assembler_;
    std::string deviceToken_;
    std::string gameVersion_;
};

}  // namespace Pawnloom
