#include "net/Client.h"

#include "engine/core/Stage.h"
#include "net/ConnectAttempt.h"
#include "net/Globals.h"
#include "net/MessageDecoders.h"
#include "net/NetLog.h"
#include "net/Socket.h"
#include "net/wire/ResultCode.h"

namespace Pawnloom {

namespace {

Client* theInstance = nullptr;

// A function-local static is built on first use, so a configuration can be set even while other
// globals are still being initialised.
ClientConfig& pendingConfiguration() {
    static ClientConfig config;
    return config;
}

}  // namespace

Client::Client(ClientConfig config) {
    configure(config);
}

Client::~Client() {
    destroySocket();
}

void Client::initialize(const std::string& /*unused*/) {
    if (theInstance == nullptr) {
        theInstance = new Client(pendingConfiguration());
        // The client's own hold keeps it alive until the program ends, past the stage that runs it.
        theInstance->retain();
    }
    // A later stage (a test's fresh one) has to take the client in again; for the stage already running it
    // this changes nothing.
    engine::Stage* stage = engine::Stage::currentOrNull();
    // Without a stage the client exists but gets no updates until initialize is called again with
    // one running.
    if (stage == nullptr || theInstance->isRunning()) return;
    stage->keepDetached(theInstance);
    theInstance->scheduleUpdate();
}

// Null until initialize has been called.
Client* Client::getInstance() {
    return theInstance;
}

void Client::setConfiguration(const ClientConfig& config) {
    pendingConfiguration() = config;
    if (theInstance != nullptr) theInstance->configure(config);
}

void Client::configure(const ClientConfig& config) {
    host_ = config.host;
    port_ = config.port;
    secretKey_ = config.secretKey;
    packageId_ = config.packageId;
}

// Read when connect builds the login profile, so set it beforehand.
void Client::setRecoveryAllowance(int seconds) {
    RECOVERY_ALLOWANCE_TIME = seconds;
}

void Client::connect(const std::string& userName, const std::string& facebookId, const std::string& imageUrl,
                     int score, const std::string& accountId, bool registration, bool guest, int gamesPlayed,
                     int gamesWon, int token, int boxType, const std::string& deviceToken,
                     const std::string& gameVersion, const std::string& country) {
    // A refusal changes no stored profile or state. After a finished or failed session the socket
    // must be gone before a new connect is accepted.
    if (userName.empty() || socket_ != nullptr) {
        reportConnectDone(ResultBadRequest);
        return;
    }
    userName_ = userName;
    facebookId_ = facebookId;
    imageUrl_ = imageUrl;
    score_ = score;
    gamesPlayed_ = gamesPlayed;
    gamesWon_ = gamesWon;
    token_ = token;
    boxType_ = boxType;
    deviceToken_ = deviceToken;
    gameVersion_ = gameVersion;
    country_ = country;
    accountID = accountId;
    Pawnloom::isRegistration = registration;
    Pawnloom::isGuest = guest;

    connectionState = StateConnecting;
    socketState = SocketConnecting;
    // No socket exists here, but this also empties the assembler, so leftover bytes cannot run
    // into the new stream.
    destroySocket();
    socket_ = std::make_unique<Utility::Socket>(this);
    attempt_ = ConnectAttempt::start(host_, port_, loginProfile(), secretKey_);
}

void Client::disconnect() {
    connectionState = StateDisconnecting;
    destroySocket();
    connectionState = StateDisconnected;
    QuillnetSessionID = 0;
    // Called last, so a listener that connects again from here finds no socket in the way and its
    // new state is not overwritten.
    if (connectionListener_ != nullptr) connectionListener_->onDisconnectDone(ResultOk);
}

void Client::update(float /*dt*/) {
    pollConnectAttempt();
    if (socket_ != nullptr && (connectionState == StateConnected || socketState == SocketConnected)) {
        socket_->checkMessages();
    }
    // A listener may have closed or replaced the socket meanwhile: only the one still held counts.
    if (socket_ != nullptr && socket_->peerGone()) connectionLost();
}

void Client::connectionLost() {
    const bool loggedIn = connectionState == StateConnected || connectionState == StateDisconnecting;
    NetLog::write("the game server closed the connection");
    destroySocket();
    socketState = SocketFailed;
    connectionState = StateDisconnected;
    QuillnetSessionID = 0;
    if (!loggedIn) {
        reportConnectDone(ResultConnectionError);
    } else if (connectionListener_ != nullptr) {
        connectionListener_->onDisconnectDone(ResultConnectionError);
    }
}

void Client::pollConnectAttempt() {
    if (attempt_ == nullptr) return;
    switch (attempt_->outcome()) {
        case ConnectAttempt::Outcome::Pending:
            return;
        case ConnectAttempt::Outcome::Connected: {
            bool loginSent = false;
            const int descriptor = attempt_->takeDescriptor(loginSent);
            attempt_.reset();
            socket_->adoptDescriptor(descriptor, !loginSent);
            socketState = SocketConnected;
            return;
        }
        case ConnectAttempt::Outcome::Failed:
            // Told, not left to the caller's timer: the player learns at once that there is no server.
            // Without the socket object the next connect is accepted again.
            destroySocket();
            socketState = SocketFailed;
            connectionState = StateDisconnected;
            reportConnectDone(ResultConnectionError);
            return;
    }
}

void Client::destroySocket() {
    if (attempt_ != nullptr) {
        // The attempt is shared, so dropping this pointer alone need not end it.
        attempt_->cancel();
        attempt_.reset();
    }
    socket_.reset();
    assembler_.clear();
    hasPendingData = false;
    ++socketGeneration_;
}

LoginProfile Client::loginProfile() const {
    LoginProfile profile;
    profile.userName = userName_;
    profile.imageUrl = imageUrl_;
    profile.facebookId = facebookId_;
    profile.score = score_;
    profile.gamesPlayed = gamesPlayed_;
    profile.gamesWon = gamesWon_;
    profile.token = token_;
    profile.country = country_;
    profile.boxType = boxType_;
    profile.deviceToken = deviceToken_;
    profile.gameVersion = gameVersion_;
    profile.accountId = accountID;
    profile.isRegistration = isRegistration;
    profile.isGuest = isGuest;
    profile.recoveryTime = RECOVERY_ALLOWANCE_TIME;
    profile.packageId = packageId_;
    return profile;
}

void Client::reportConnectDone(int result) {
    if (connectionListener_ != nullptr) connectionListener_->onConnectDone(result);
}

void Client::receiveBytes(const char* bytes, std::size_t length) {
    assembler_.append(bytes, length);
    // Comparing numbers also catches a replaced socket, which a null test would miss: if a
    // listener disconnects, 3 becomes 4 and the loop ends.
    const unsigned generation = socketGeneration_;
    std::string message;
    // One call may carry several messages or part of one: with one and a half, the first is
    // dispatched and the half waits in the assembler for later bytes.
    while (assembler_.next(message)) {
        // Updated before dispatch, so a listener reading the flag sees what remains after its own
        // message.
        hasPendingData = assembler_.hasPending();
        if (isReplyMessage(message)) {
            handleResponse(message);
        } else {
            handleNotify(message);
        }
        // A listener closed or replaced the connection: the rest of the old stream is gone with it.
        if (generation != socketGeneration_) return;
    }
    hasPendingData = assembler_.hasPending();
}

}  // namespace Pawnloom
