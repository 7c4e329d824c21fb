#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <string>

namespace Pawnloom {

class Client;

namespace Utility {

// The client's TCP socket. The connect worker uses one of its own for the blocking connect and hands the
// descriptor over; the client's socket lives on the main thread only.
class Socket {
  public:
    static constexpr std::size_t ReceiveSize = 4096;

    explicit Socket(Client* client);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Opens a blocking IPv4 connection and then switches the descriptor to non-blocking; 1 on success.
    int sockConnect(const std::string& host, int port, int resolveByName);
    // Writes the first IPv4 address of the name in dotted form; 0 on success, 1 on failure.
    static int hostname_to_ip(const std::string& name, std::string& ip);
    // One send; true only when every byte was accepted. Once a send fell short, later sends are dropped so
    // that no frame follows half a frame.
    bool sockSend(const char* bytes, std::size_t length);
    // One non-blocking receive, handed to the client's receive step. An end of stream or an error other than
    // "no data yet" marks the peer gone.
    void checkMessages();

    bool isOpen() const { return descriptor_ >= 0; }
    bool sendBroken() const { return sendBroken_; }
    // The server closed or reset the connection, as the last receive or send found.
    bool peerGone() const { return peerGone_; }
    int releaseDescriptor();
    void adoptDescriptor(int descriptor, bool sendBroken);

  private:
    void close();

    int descriptor_ = -1;
    sockaddr_in serverAddress_{};
    Client* client_;
    bool sendBroken_ = false;
    bool peerGone_ = false;
};

}  // namespace Utility
}  // namespace Pawnloom
