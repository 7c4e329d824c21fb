/*
 * Runs a single-threaded epoll loop that accepts clients, cuts their bytes into frames for the
 * game and sends out what the game queues. Within a turn, socket events come first, then the
 * game's timers, the due output, the pending closes and a store commit. The game calls back
 * through send, closeAfterSending and closeNow, which only queue or mark; sockets are written in
 * flush and closed in closeConnection. That delay keeps ServerConnection references valid while a
 * frame is being handled. Only stop is meant to be called from other threads.
 */
#include "server/ServerLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/ServerLog.h"

namespace standin {
namespace {

// Connection ids count up from 1, so neither this tag nor the all-ones wake tag collides with one.
constexpr std::uint64_t kListenerTag = 0;
constexpr std::uint64_t kWakeTag = ~std::uint64_t{0};
constexpr int kMaxEvents = 256;
constexpr std::size_t kReadSize = 16 * 1024;
// Reads per connection and wake-up, so one busy client cannot starve the others.
constexpr int kReadsPerTurn = 4;

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

void addToEpoll(int epoll, int descriptor, std::uint64_t tag, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = tag;
    if (epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event) != 0) throw systemError("epoll_ctl");
}

}  // namespace

// The store and the log come first because the game is given references to both. The port file
// comes last, once the socket is listening and port_ is known.
ServerLoop::ServerLoop(ServerOptions options) : options_(std::move(options)) {
    store_ = std::make_unique<PlayerStore>(options_.dbPath);
    log_ = std::make_unique<ServerLog>(options_.logPath, !options_.quiet);
    if (log_->failed()) throw std::runtime_error("cannot write the log file " + options_.logPath);
    game_ = std::make_unique<GameServer>(options_, *store_, *log_, *this);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw systemError("epoll");
    addToEpoll(epoll_, wake_, kWakeTag, EPOLLIN);
    openListener();
    writePortFile();
}

// Closes the descriptors directly: the game is not told of these closes, and messages still queued
// are dropped.
ServerLoop::~ServerLoop() {
    for (auto& [id, connection] : connections_) ::close(connection.descriptor);
    if (listener_ >= 0) ::close(listener_);
    if (wake_ >= 0) ::close(wake_);
    if (epoll_ >= 0) ::close(epoll_);
}

void ServerLoop::openListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw systemError("socket");
    const int yes = 1;
    // Lets a restarted server bind its port while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(options_.port));
    if (inet_pton(AF_INET, options_.bind.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error("not an IPv4 address: " + options_.bind);
    }
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw systemError("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    }
    if (::listen(listener_, SOMAXCONN) != 0) throw systemError("listen");
    // With port 0 the system picks the port, so the real number is read back from the socket.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    addToEpoll(epoll_, listener_, kListenerTag, EPOLLIN);
}

void ServerLoop::writePortFile() const {
    if (options_.portFile.empty()) return;
    // Written whole under another name first, so a reader never sees half a number.
    const std::string partial = options_.portFile + ".partial";
    {
        // The enclosing block closes the stream before the rename puts the file in place.
        std::ofstream out(partial, std::ios::trunc);
        out << port_ << "\n";
        if (!out) throw std::runtime_error("cannot write the port file " + options_.portFile);
    }
    if (std::rename(partial.c_str(), options_.portFile.c_str()) != 0) throw systemError("rename");
}

// The flag is set before the write, so when the eventfd wakes epoll_wait the loop condition
// already sees it. Without the write, a loop with no deadline could sleep on.
void ServerLoop::stop() {
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void ServerLoop::run() {
    const auto exitAt = startedAt_ + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(options_.exitAfterSeconds));
    epoll_event events[kMaxEvents];
    while (!stopping_) {
        Clock::time_point now = Clock::now();
        if (options_.exitAfterSeconds > 0 && now >= exitAt) break;
        int timeout = pollTimeoutMs(now);
        // The exit time caps the wait. With 1500 ms left, a timeout of -1 (no deadline) becomes
        // 1500, while a timer due in 40 ms keeps its 40.
        if (options_.exitAfterSeconds > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(exitAt - now).count();
            timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
        }
        const int count = epoll_wait(epoll_, events, kMaxEvents, timeout);
        // An interrupted wait leaves count at -1: the event loop below is skipped, but timers,
        // output and closes still get their turn.
        if (count < 0 && errno != EINTR) throw systemError("epoll_wait");
        now = Clock::now();
        for (int i = 0; i < count; ++i) {
            const std::uint64_t tag = events[i].data.u64;
            if (tag == kListenerTag) {
                acceptAll(now);
                continue;
            }
            if (tag == kWakeTag) {
                // Reading resets the eventfd counter; otherwise the level-triggered epoll would
                // report it again at once.
                std::uint64_t drained = 0;
                [[maybe_unused]] const ssize_t got = ::read(wake_, &drained, sizeof drained);
                continue;
            }
            // An earlier event of the same batch may have marked this connection for closing. Ids,
            // unlike descriptors, are not reused, so a tag cannot reach a newer client.
            const auto found = connections_.find(static_cast<long long>(tag));
            if (found == connections_.end() || found->second.closing) continue;
            // Hang-ups and errors also go through recv, which delivers any bytes still waiting and
            // then reports the end.
            if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(found->second, now);
            // The read just above may have marked the connection for closing, so the flag is
            // checked again.
            if ((events[i].events & EPOLLOUT) && !found->second.closing) flush(found->second, now);
        }
        // Timers run before flushDue so that messages they queue can leave in this turn, and
        // closes come last so that a connection whose final message has just gone out is closed in
        // the same turn.
        game_->tick(now);
        flushDue(now);
        closeDue(now);
        // What the closes changed, and the saves nothing answers (a balance push), are stored before the
        // loop waits again.
        store_->commit();
    }
}

// Finds the earliest of the game's next deadline and the send times of connections with output, as
// an epoll_wait timeout: -1 waits without limit, 0 not at all.
int ServerLoop::pollTimeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next = game_->nextDeadline();
    for (const long long id : withOutput_) {
        const auto found = connections_.find(id);
        // Bytes already in writing wait for EPOLLOUT, not for the clock; counting their past
        // nextSend would give a timeout of 0 and spin the loop.
        if (found == connections_.end() || !found->second.writing.empty()) continue;
        if (!next || found->second.nextSend < *next) next = found->second.nextSend;
    }
    if (!next) return -1;
    if (*next <= now) return 0;
    // Rounded up: 0.3 ms left becomes 1, where rounding down would give 0 and make the loop spin
    // until the deadline.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*next - now).count());
}

// Accepts until the queue is empty. Clients left waiting after an early return are reported again,
// because the listener is level-triggered.
void ServerLoop::acceptAll(Clock::time_point now) {
    while (true) {
        const int descriptor = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                log_->event(0, std::string("accept failed: ") + std::strerror(errno));
            }
            return;
        }
        const int yes = 1;
        // Small messages go out at once instead of being held back by Nagle's algorithm.
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const long long id = nextConnection_++;
        ServerConnection& connection = connections_[id];
        connection.id = id;
        connection.descriptor = descriptor;
        // The first message need not wait for the pace.
        connection.nextSend = now;
        addToEpoll(epoll_, descriptor, static_cast<std::uint64_t>(id), EPOLLIN | EPOLLRDHUP);
    }
}

void ServerLoop::readFrom(ServerConnection& connection, Clock::time_point now) {
    // One buffer serves all connections, since the reader is given the bytes before the next recv.
    readBuffer_.resize(kReadSize);
    for (int turn = 0; turn < kReadsPerTurn; ++turn) {
        const ssize_t got = ::recv(connection.descriptor, readBuffer_.data(), readBuffer_.size(), 0);
        if (got > 0) {
            connection.reader.append(readBuffer_.data(), static_cast<std::size_t>(got));
            handleFrames(connection, now);
            if (connection.closing) return;
            // After four reads, at most 64 KiB, the rest stays in the socket and epoll reports it
            // on the next turn.
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // The end of the stream: the frames read before it were handled above; a partial one is lost.
        if (connection.reader.buffered() > 0) log_->event(connection.id, "closed in the middle of a frame");
        closeNow(connection.id);
        return;
    }
}

// One read may complete several frames or none. The flag is tested before each frame because the
// game may call closeNow while handling the previous one, and later frames must then be left
// alone.
void ServerLoop::handleFrames(ServerConnection& connection, Clock::time_point now) {
    InboundFrame frame;
    while (!connection.closing) {
        const FrameReader::Status status = connection.reader.next(frame);
        if (status == FrameReader::Status::NeedMore) return;
        if (status == FrameReader::Status::Broken) {
            log_->event(connection.id, "closed: " + connection.reader.error());
            closeNow(connection.id);
            return;
        }
        game_->frameReceived(connection.id, frame, now);
    }
}

// Only queues the bytes; flushDue writes them later, under the pace. A message for an unknown or
// closing connection is dropped silently, so the game need not check first.
void ServerLoop::send(long long id, const ServerMessage& message) {
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) return;
    found->second.queue.push_back(message.bytes());
    withOutput_.insert(id);
}

void ServerLoop::closeAfterSending(long long id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    found->second.closeWhenSent = true;
    // Inserted even when nothing is queued, so that flush visits the connection and finds it ready
    // to close.
    withOutput_.insert(id);
}

// Marks the connection and leaves the real close to closeDue, since callers may still hold a
// reference to it. The closing flag also keeps an id from being listed twice.
void ServerLoop::closeNow(long long id) {
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.closing) return;
    found->second.closing = true;
    toClose_.push_back(id);
}

void ServerLoop::flushDue(Clock::time_point now) {
    if (withOutput_.empty()) return;
    // Works on a copy because flush erases ids from withOutput_ as it goes.
    const std::vector<long long> ids(withOutput_.begin(), withOutput_.end());
    for (const long long id : ids) {
        const auto found = connections_.find(id);
        if (found == connections_.end() || found->second.closing) {
            withOutput_.erase(id);
            continue;
        }
        flush(found->second, now);
    }
}

// Moves messages from queue to writing and from there to the socket until the pace, a full socket
// or an empty queue stops it. With a pace of 50 ms, three messages queued at once leave at about
// 0, 50 and 100 ms.
void ServerLoop::flush(ServerConnection& connection, Clock::time_point now) {
    // An answer may tell of a coin or a counter that changed this turn: on file before it leaves.
    store_->commit();
    const auto pace = std::chrono::milliseconds(options_.paceMs);
    while (true) {
        // Leftover bytes go first: a new message must not start before the previous one is wholly
        // written.
        if (!connection.writing.empty() && !writeSome(connection)) return;
        if (connection.queueHead >= connection.queue.size()) break;
        if (now < connection.nextSend) return;
        // Without a pace everything queued goes out together (our own client splits it); with one, one
        // message per write, or two for the coalescing fault.
        const std::size_t available = connection.queue.size() - connection.queueHead;
        const std::size_t take =
            options_.paceMs == 0 ? available
                                 : std::min<std::size_t>(available, options_.faults.coalescePairs ? 2 : 1);
        for (std::size_t i = 0; i < take; ++i) connection.writing += connection.queue[connection.queueHead++];
        if (connection.queueHead == connection.queue.size()) {
            // An idle connection holds no buffer: thousands of them wait between moves.
            std::vector<std::string>().swap(connection.queue);
            connection.queueHead = 0;
        }
        // With a pace of 0 this equals now, so the time check above holds nothing back.
        connection.nextSend = now + pace;
    }
    // The id stays in withOutput_ until everything is written; only then may a requested close go
    // ahead.
    if (connection.writing.empty()) {
        withOutput_.erase(connection.id);
        if (connection.closeWhenSent) closeNow(connection.id);
    }
}

// Returns true only when writing has been emptied. After a partial write the unsent tail stays at
// the front and EPOLLOUT brings the loop back to it. MSG_NOSIGNAL makes a vanished peer an error
// code instead of a SIGPIPE.
bool ServerLoop::writeSome(ServerConnection& connection) {
    const ssize_t sent =
        ::send(connection.descriptor, connection.writing.data(), connection.writing.size(), MSG_NOSIGNAL);
    if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            watchWritable(connection, true);
            return false;
        }
        closeNow(connection.id);
        return false;
    }
    connection.writing.erase(0, static_cast<std::size_t>(sent));
    // The swap gives the buffer's memory back, which erase alone would not do.
    if (connection.writing.empty()) std::string().swap(connection.writing);
    if (!connection.writing.empty()) {
        watchWritable(connection, true);
        return false;
    }
    watchWritable(connection, false);
    return true;
}

// EPOLLOUT is watched only while bytes are stuck, since an idle socket is nearly always writable
// and would wake the loop constantly. The remembered state saves a system call when nothing
// changes.
void ServerLoop::watchWritable(ServerConnection& connection, bool writable) {
    if (connection.watchingWritable == writable) return;
    connection.watchingWritable = writable;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | (writable ? EPOLLOUT : 0u);
    event.data.u64 = static_cast<std::uint64_t>(connection.id);
    epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.descriptor, &event);
}

void ServerLoop::closeDue(Clock::time_point now) {
    // Telling the game of one close may make it ask for others, which land in the emptied toClose_
    // and are taken in the next round.
    while (!toClose_.empty()) {
        const std::vector<long long> ids = std::move(toClose_);
        toClose_.clear();
        for (const long long id : ids) closeConnection(id, now);
    }
}

void ServerLoop::closeConnection(long long id, Clock::time_point now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, found->second.descriptor, nullptr);
    ::close(found->second.descriptor);
    // Erased before the game hears of it, so anything the game still sends to this id is ignored.
    connections_.erase(found);
    withOutput_.erase(id);
    // Other players' seats may change, and their messages queue: flushed on the next turn of the loop.
    game_->connectionClosed(id, now);
}

}  // namespace standin
