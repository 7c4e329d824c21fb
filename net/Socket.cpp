#include "net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/Client.h"
#include "net/NetLog.h"

namespace Pawnloom::Utility {

// The client pointer is not owned and is followed only in checkMessages.
Socket::Socket(Client* client) : client_(client) {}

Socket::~Socket() {
    close();
}

// Does nothing on -1, so it can run repeatedly, and the destructor leaves a released descriptor
// open.
void Socket::close() {
    if (descriptor_ < 0) return;
    ::shutdown(descriptor_, SHUT_RDWR);
    ::close(descriptor_);
    descriptor_ = -1;
}

// The output is written only on success. The address is copied out before the result list is
// freed.
int Socket::hostname_to_ip(const std::string& name, std::string& ip) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (status != 0 || found == nullptr) {
        NetLog::write(std::string("gethostbyname: ") + ::gai_strerror(status));
        return 1;
    }
    char text[INET_ADDRSTRLEN] = {};
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    if (::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) == nullptr) return 1;
    ip = text;
    return 0;
}

int Socket::sockConnect(const std::string& host, int port, int /*resolveByName*/) {
    close();
    sendBroken_ = false;
    peerGone_ = false;
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) return 0;
    std::string ip;
    if (hostname_to_ip(host, ip) != 0 || port <= 0 || port > 65535) {
        close();
        return 0;
    }
    serverAddress_ = {};
    serverAddress_.sin_family = AF_INET;
    serverAddress_.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, ip.c_str(), &serverAddress_.sin_addr);
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&serverAddress_), sizeof serverAddress_) !=
        0) {
        NetLog::write(std::string("connect to the game server failed: ") + std::strerror(errno));
        close();
        return 0;
    }
    const int flags = ::fcntl(descriptor_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK) != 0) {
        close();
        return 0;
    }
    // Every request is one whole write: held back for the server's delayed acknowledgement of a request
    // that has no answer (a balance push), the next one (a move) would wait up to 40 ms for nothing.
    const int yes = 1;
    ::setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return 1;
}

bool Socket::sockSend(const char* bytes, std::size_t length) {
    if (descriptor_ < 0 || sendBroken_) return false;
    const ssize_t sent = ::send(descriptor_, bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0 && static_cast<std::size_t>(sent) == length) return true;
    // A send that wrote nothing because the buffer was full leaves the stream whole; anything else does not.
    const bool nothingWritten = sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    if (!nothingWritten) sendBroken_ = true;
    // A refused write (reset, broken pipe) means the server is gone; a short one only spoils the stream.
    if (sent < 0 && !nothingWritten) peerGone_ = true;
    return false;
}

void Socket::checkMessages() {
    if (descriptor_ < 0) return;
    char received[ReceiveSize];
    const ssize_t count = ::recv(descriptor_, received, sizeof received, MSG_DONTWAIT);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        peerGone_ = true;
        return;
    }
    if (count < 0) return;
    // The client's listeners may destroy this socket while the bytes are handed on: nothing of it is touched
    // after this call.
    client_->receiveBytes(received, static_cast<std::size_t>(count));
}

// The caller now has to close the descriptor. The broken flag is not returned, so it must be read
// separately.
int Socket::releaseDescriptor() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

void Socket::adoptDescriptor(int descriptor, bool sendBroken) {
    close();
    descriptor_ = descriptor;
    sendBroken_ = sendBroken;
    peerGone_ = false;
}

}  // namespace Pawnloom::Utility
