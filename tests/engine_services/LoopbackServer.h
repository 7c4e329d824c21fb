/*
 * Gives the tests a real HTTP peer without leaving the machine. The constructor listens and starts
 * the acceptor thread, which hands every accepted connection to a thread running serve(). That
 * thread reads the request head, counts the path, copies the reply set with on(), waits out its
 * delay and sends it. Replies and counts are shared with the test's thread under one mutex, while
 * an atomic flag tells the threads to finish.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.0 server on 127.0.0.1 (a free port), one thread a connection. Each path answers
// with a fixed reply; a reply may wait before it is sent. Counts the requests it saw per path.
class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        // Pasted into the head as it stands, so each header given here must end with its own
        // "\r\n".
        std::string extraHeaders;
        std::chrono::milliseconds delay{0};
    };

    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        // Port 0 was bound, so the system picked a free port; getsockname tells which one.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, once the socket listens and the members the thread uses are set up.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() {
        // The acceptor is joined first because it is the one that appends to connections_; after
        // that the vector can be walked without a lock. The listener is closed last, as the
        // acceptor polls it until it ends.
        stop_ = true;
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        ::close(listener_);
    }

    void on(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    int requestsFor(const std::string& path) {
        std::lock_guard lock(mutex_);
        // A path nobody asked for reads as 0; the entry this adds does not change the total.
        return seen_[path];
    }

    int requestsInTotal() {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : seen_) total += count;
        return total;
    }

  private:
    void acceptLoop() {
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            // The 50 ms limit bounds how long a stop goes unnoticed when no client comes.
            if (::poll(&wait, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) connections_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string request;
        char buffer[4096];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // head.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /x HTTP/1.1" the first space is at 3, so start is 4, and the next space at 6
        // gives a length of 2: "/x". A query string would stay part of the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            ++seen_[path];
            auto found = replies_.find(path);
            // Copied under the lock, so the delay and the sending below hold up neither other
            // connections nor on().
            reply =
                found != replies_.end() ? found->second : Reply{404, "text/plain", "no such page", "", {}};
        }
        const auto until = std::chrono::steady_clock::now() + reply.delay;
        // Waits in short slices so that the destructor can cut a long delay short.
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string head = "HTTP/1.0 " + std::to_string(reply.status) +
                                 " Whatever\r\nContent-Type: " + reply.contentType +
                                 "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                                 reply.extraHeaders + "Connection: close\r\n\r\n";
        sendAll(client, head + reply.body);
        ::close(client);
    }

    static void sendAll(int socket, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a client
            // that hung up into an error here instead of a SIGPIPE that would end the test
            // program.
            const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> seen_;
};
