/*
 * A background thread runs one poll loop that accepts loopback clients and appends the bytes they
 * send to a record per connection, while the test's thread waits for, reads and answers those
 * records by index. The mutex guards the list of records, and the loop signals the condition
 * variable after changing it, so a waiting test checks its predicate again. Records are added but
 * not removed, so an index keeps naming the same connection until destruction. The destructor
 * wakes the loop through a pipe and joins it before closing descriptors.
 */
#include "ScriptServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Pawnloom::Testing {

ScriptServer::ScriptServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it took.
    address.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::pipe(wakePipe_) != 0) {
        throw std::runtime_error("script server could not listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last because serve() uses the listener and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

ScriptServer::~ScriptServer() {
    stopping_ = true;
    const char wake = 1;
    // The byte makes the pipe readable, so poll returns now instead of sitting out its 50 ms
    // timeout.
    [[maybe_unused]] const ssize_t written = ::write(wakePipe_[1], &wake, 1);
    // After the join no other thread uses the connections, so the loop below can close them
    // without the lock.
    thread_.join();
    for (Connection& connection : connections_) {
        if (connection.descriptor >= 0) ::close(connection.descriptor);
    }
    ::close(listener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void ScriptServer::serve() {
    while (!stopping_) {
        // Slots 0 and 1 are fixed, so connection owners[i] is found at watched[i + 2].
        std::vector<pollfd> watched{{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        std::vector<std::size_t> owners;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < connections_.size(); ++i) {
                // A connection at its end stays readable, so watching it further would make poll
                // return at once on each pass.
                if (connections_[i].descriptor < 0 || connections_[i].closedByClient) continue;
                watched.push_back({connections_[i].descriptor, POLLIN, 0});
                owners.push_back(i);
            }
        }
        if (::poll(watched.data(), watched.size(), 50) <= 0) continue;
        if (watched[0].revents & POLLIN) {
            const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor >= 0) {
                std::lock_guard lock(mutex_);
                connections_.push_back({descriptor, {}, false});
                changed_.notify_all();
            }
        }
        for (std::size_t i = 0; i < owners.size(); ++i) {
            // Hang-ups and errors go through recv as well: its result of 0 or less marks the
            // connection closed.
            if (!(watched[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char bytes[4096];
            const ssize_t count = ::recv(watched[i + 2].fd, bytes, sizeof bytes, 0);
            std::lock_guard lock(mutex_);
            Connection& connection = connections_[owners[i]];
            if (count > 0) {
                connection.received.append(bytes, static_cast<std::size_t>(count));
            } else {
                connection.closedByClient = true;
            }
            changed_.notify_all();
        }
    }
}

template <class Predicate>
bool ScriptServer::waitFor(Predicate predicate, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate runs with the mutex held, so it must not lock it again. It is tested before
    // waiting too, and a timeout returns its last value.
    return changed_.wait_for(lock, timeout, predicate);
}

bool ScriptServer::waitForConnection(std::size_t index, std::chrono::milliseconds timeout) {
    return waitFor([&] { return connections_.size() > index; }, timeout);
}

bool ScriptServer::waitForBytes(std::size_t count, std::size_t index, std::chrono::milliseconds timeout) {
    return waitFor(
        [&] { return connections_.size() > index && connections_[index].received.size() >= count; }, timeout);
}

bool ScriptServer::waitForClose(std::size_t index, std::chrono::milliseconds timeout) {
    return waitFor([&] { return connections_.size() > index && connections_[index].closedByClient; },
                   timeout);
}

std::string ScriptServer::received(std::size_t index) {
    std::lock_guard lock(mutex_);
    return index < connections_.size() ? connections_[index].received : std::string();
}

std::size_t ScriptServer::connections() {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void ScriptServer::send(const std::string& bytes, std::size_t index) {
    // The client may see its connect finish before this side has accepted it.
    waitForConnection(index);
    int descriptor = -1;
    {
        std::lock_guard lock(mutex_);
        // The descriptor is copied under the lock, and the sending below runs without it, so the
        // loop can go on recording meanwhile.
        if (index < connections_.size()) descriptor = connections_[index].descriptor;
    }
    if (descriptor < 0) throw std::runtime_error("no such connection");
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that would
        // end the test process. A short write moves the offset on.
        const ssize_t count = ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) throw std::runtime_error("script server send failed");
        sent += static_cast<std::size_t>(count);
    }
}

void ScriptServer::drop(std::size_t index) {
    std::lock_guard lock(mutex_);
    if (index >= connections_.size() || connections_[index].descriptor < 0) return;
    // The descriptor stays open until the server ends, so the poll loop never sees it reused.
    ::shutdown(connections_[index].descriptor, SHUT_RDWR);
}

}  // namespace Pawnloom::Testing
