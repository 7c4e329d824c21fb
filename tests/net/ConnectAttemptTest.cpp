/*
 * Runs one connection attempt against a plain listening socket and checks when and where the
 * login's timestamp is taken. The attempt connects on a worker thread, asks the supplied clock for
 * the time and sends the signed login, while the test polls its outcome. The listener accepts only
 * afterwards, so during the clock call the connection is still waiting in its queue, where it can
 * be observed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/ConnectAttempt.h"
#include "net/JsonPayload.h"
#include "net/LoginSignature.h"

namespace Pawnloom {
namespace {

using namespace std::chrono_literals;

// A listening socket that accepts only when told, so a test can see whether a connection stands.
class Listener {
  public:
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads it back.
    Listener() {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(descriptor_, 4);
        socklen_t length = sizeof address;
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(descriptor_); }

    int port() const { return port_; }
    // A listening socket polls readable while a finished connection waits for accept. The timeout
    // of 0 makes this a look without waiting.
    bool connectionWaiting() const {
        pollfd poller{descriptor_, POLLIN, 0};
        return ::poll(&poller, 1, 0) == 1;
    }
    // Call this only once a connection is known to be waiting, since accept blocks. Reading stops
    // at a closing brace, at end of stream or error, or after three seconds of silence, and
    // returns whatever came.
    std::string acceptAndRead() const {
        const int connection = ::accept(descriptor_, nullptr, nullptr);
        std::string bytes;
        char buffer[4096];
        while (bytes.empty() || bytes.back() != '}') {
            pollfd poller{connection, POLLIN, 0};
            if (::poll(&poller, 1, 3000) != 1) break;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(connection);
        return bytes;
    }

  private:
    int descriptor_ = -1;
    int port_ = 0;
};

TEST(ConnectAttempt, TheLoginTimestampIsTakenOnTheWorkerOnceTheConnectionStands) {
    Listener listener;
    // Written by the clock on the worker and read by the test thread, hence atomic.
    std::atomic<bool> connectedFirst{false};
    std::atomic<bool> onWorker{false};
    const auto testThread = std::this_thread::get_id();
    LoginProfile profile;
    profile.userName = "Ann";
    const auto attempt = ConnectAttempt::start("127.0.0.1", listener.port(), profile, "k3y", [&] {
        connectedFirst = listener.connectionWaiting();
        onWorker = std::this_thread::get_id() != testThread;
        // The fields without leading zeros make the text distinctive, so the checks below show
        // that it is passed on unchanged.
        return std::string("2031-02-03T4:5:6.000Z");
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (attempt->outcome() == ConnectAttempt::Outcome::Pending &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // Asserting here keeps the blocking accept below from waiting for a connection that never
    // came.
    ASSERT_EQ(attempt->outcome(), ConnectAttempt::Outcome::Connected);
    EXPECT_TRUE(connectedFirst);
    EXPECT_TRUE(onWorker);

    const std::string login = listener.acceptAndRead();
    ASSERT_EQ(login.substr(0, 4), "0000");
    const JsonPayload json(login.substr(4));
    EXPECT_EQ(json.string("playertimestamp"), "2031-02-03T4:5:6.000Z");
    // Rebuilding the signature from the same timestamp proves that the sent time and the signed
    // time are one value, not two readings of the clock.
    EXPECT_EQ(json.string("playersignature"), buildSignature("2031-02-03T4:5:6.000Z", "Ann", "k3y"));
}

}  // namespace
}  // namespace Pawnloom
