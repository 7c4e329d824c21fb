/*
 * Serves TCP clients from one thread around an epoll set: each turn waits for a socket, a wake-up
 * or the nearest deadline, then reads, lets the game tick, writes and closes. Bytes become frames
 * for the game, whose answers come back through send() into a queue per connection that flush()
 * empties at the pace. A client whose waiting answers pass the cap is not read until less than
 * half the cap is left, or until a time limit closes it. closeNow() only marks a connection and
 * lists its id; closeDue() destroys it at the end of the turn, so references held by callers stay
 * valid until then.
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

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/ServerLog.h"

namespace standin {
namespace {

// The tag epoll returns with an event is either one of these two values or a connection's id, so
// no id may equal them.
constexpr std::uint64_t kListenerTag = 0;
constexpr std::uint64_t kWakeTag = ~std::uint64_t{0};
// Descriptors beyond this many stay ready and are reported by the next wait.
constexpr int kMaxEvents = 256;
constexpr std::size_t kReadSize = 16 * 1024;
// Reads per connection and wake-up, so one busy client cannot starve the others.
constexpr int kReadsPerTurn = 4;
// Failed accepts of connections that went wrong on their own, taken in one turn before the others' turn.
constexpr int kFailedAcceptsPerTurn = 64;
// Out of descriptors, the listener is tried again at the latest after this, should none of ours close.
constexpr auto kAcceptRetry = std::chrono::seconds(1);
// The time a connection's answers may stay over the cap when the logins' own allowances count.
constexpr auto kDefaultFullTime = std::chrono::seconds(30);
constexpr std::uint32_t kReadEvents = EPOLLIN | EPOLLRDHUP;

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

bool addToEpoll(int epoll, int descriptor, std::uint64_t tag, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = tag;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event) == 0;
}

// Fractions count: 0.5 becomes 500 ms in the clock's own ticks.
ServerLoop::Clock::duration seconds(double value) {
    return std::chrono::duration_cast<ServerLoop::Clock::duration>(std::chrono::duration<double>(value));
}

std::string secondsText(double value) {
    std::string text = std::to_string(value);
    // to_string gives six decimals. 2.500000 becomes "2.5"; 30.000000 becomes "30." and then "30",
    // because the point stops the trimming before the zero of 30.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

// Out of descriptors or kernel memory: only a close (ours or the system's) makes room for the next accept.
bool isResourceLimit(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

ServerLoop::ServerLoop(ServerOptions options) : options_(std::move(options)) {
    store_ = std::make_unique<PlayerStore>(options_.dbPath);
    log_ = std::make_unique<ServerLog>(options_.logPath, !options_.quiet);
    if (log_->failed()) throw std::runtime_error("cannot write the log file " + options_.logPath);
    // The game keeps working with the store, the log and this loop as its outbox, so the first two
    // have to exist before it.
    game_ = std::make_unique<GameServer>(options_, *store_, *log_, *this);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw systemError("epoll");
    if (!addToEpoll(epoll_, wake_, kWakeTag, EPOLLIN)) throw systemError("epoll_ctl");
    openListener();
    // Comes last: whoever finds the port file can connect at once, since the listener is already
    // open.
    writePortFile();
}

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
    // Lets a restarted server take its port while old connections on it are still in TIME_WAIT.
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
    socklen_t length = sizeof address;
    // With port 0 the system picks a free port; this reads back which one it chose.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (!addToEpoll(epoll_, listener_, kListenerTag, EPOLLIN)) throw systemError("epoll_ctl");
}

void ServerLoop::writePortFile() const {
    if (options_.portFile.empty()) return;
    // Written whole under another name first, so a reader never sees half a number.
    const std::string partial = options_.portFile + ".partial";
    {
        // The inner block ends before the rename, so the stream is flushed and closed by then.
        std::ofstream out(partial, std::ios::trunc);
        out << port_ << "\n";
        if (!out) throw std::runtime_error("cannot write the port file " + options_.portFile);
    }
    if (std::rename(partial.c_str(), options_.portFile.c_str()) != 0) throw systemError("rename");
}

void ServerLoop::stop() {
    // Set before the wake-up is written, so the turn that the write wakes finds it and returns
    // false.
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void ServerLoop::setClock(ClockSource clock) {
    clock_ = std::move(clock);
    // The run's exit time now counts from here. Times already noted on connections are not
    // converted, so the clock has to be set before any are accepted.
    startedAt_ = clock_();
    now_ = startedAt_;
}

void ServerLoop::run() {
    while (runOnce(std::chrono::milliseconds(-1))) {
    }
}

bool ServerLoop::runOnce(std::chrono::milliseconds timeout) {
    const bool exits = options_.exitAfterSeconds > 0;
    const auto exitAt = startedAt_ + seconds(options_.exitAfterSeconds);
    Clock::time_point now = clock_();
    if (stopping_ || (exits && now >= exitAt)) return false;
    int wait = pollTimeoutMs(now);
    // Lowers the wait to at most ms. A wait of -1 means forever and would win a plain minimum, so
    // it is replaced: -1 with 50 gives 50, 80 with 50 gives 50, 20 with 50 stays 20.
    const auto atMost = [&wait](long long ms) {
        const int bounded = static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
        wait = wait < 0 ? bounded : std::min(wait, bounded);
    };
    if (timeout.count() >= 0) atMost(timeout.count());
    // Rounded up: with 1.4 ms left the wait is 2 ms. Rounded down, the loop would wake too early
    // and turn on zero waits until the time came.
    if (exits) atMost(std::chrono::ceil<std::chrono::milliseconds>(exitAt - now).count());

    epoll_event events[kMaxEvents];
    const int count = epoll_wait(epoll_, events, kMaxEvents, wait);
    // The epoll set itself is broken: nothing can be served any more.
    if (count < 0 && errno != EINTR) throw systemError("epoll_wait");
    // The wait may have been long, so the time is read again, and the whole turn works with this
    // one value. now_ keeps it for send(), which gets no time from the game.
    now = clock_();
    now_ = now;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t tag = events[i].data.u64;
        if (tag == kListenerTag) {
            acceptAll(now);
            continue;
        }
        if (tag == kWakeTag) {
            // Reading sets the eventfd's counter back to zero; left as it is, it would wake every
            // following wait at once.
            std::uint64_t drained = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake_, &drained, sizeof drained);
            continue;
        }
        const auto found = connections_.find(static_cast<long long>(tag));
        // An earlier event of this same batch may have marked the connection for closing.
        if (found == connections_.end() || found->second.closing) continue;
        ServerConnection& connection = found->second;
        // epoll reports a hang-up whether asked to or not. Reading past a pause brings the
        // connection to its end; otherwise the same event would wake the loop again and again.
        if (events[i].events & (EPOLLHUP | EPOLLERR)) connection.hungUp = true;
        if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(connection, now);
        if ((events[i].events & EPOLLOUT) && !connection.closing) flush(connection, now);
    }
    if (acceptPaused_ && now >= acceptRetryAt_) resumeAccepting();
    // The order matters: what the tick queues goes out in flushDue(), the writes there decide
    // whose reading resumes, and connections that expire or end on the way are destroyed by
    // closeDue() in the same turn.
    game_->tick(now);
    flushDue(now);
    resumeReading(now);
    closeExpired(now);
    closeDue(now);
    // A limit met ends when an accept finds the backlog empty; the listener, back in the set, wakes the loop
    // only for a connection that waits, so with none waiting any more the loop tries once itself.
    if (acceptLimited_ && !acceptPaused_) acceptAll(now);
    // What the closes changed, and the saves nothing answers (a balance push), are stored before the
    // loop waits again.
    store_->commit();
    return !stopping_ && !(exits && clock_() >= exitAt);
}

// Milliseconds until the next thing that is due by time: -1 when nothing is, 0 when it is overdue.
int ServerLoop::pollTimeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next = game_->nextDeadline();
    const auto sooner = [&next](Clock::time_point at) {
        if (!next || at < *next) next = at;
    };
    for (const long long id : withOutput_) {
        const auto found = connections_.find(id);
        // Bytes the socket did not take wait for EPOLLOUT, not for a time. Counting such a
        // connection here would give zero waits for as long as its client reads slowly.
        if (found == connections_.end() || !found->second.writing.empty()) continue;
        sooner(found->second.nextSend);
    }
    if (nextExpiry_) sooner(*nextExpiry_);
    if (acceptPaused_) sooner(acceptRetryAt_);
    if (!next) return -1;
    if (*next <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

void ServerLoop::acceptAll(Clock::time_point now) {
    int failed = 0;
    while (true) {
        const int descriptor = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK) {
                // Everyone waiting was taken: a limit met before is over.
                if (acceptLimited_) log_->event(0, "accepting again");
                acceptLimited_ = false;
                return;
            }
            if (isResourceLimit(error)) {
                pauseAccepting(now, error);
                return;
            }
            // A connection that went wrong before it was taken (reset, refused by a filter): only that one.
            if (error != EINTR && error != ECONNABORTED) {
                log_->event(0, std::string("accept failed: ") + std::strerror(error));
            }
            // The count runs over the whole call, not over failures in a row. Whoever still waits
            // keeps the listener readable and is taken next turn.
            if (++failed >= kFailedAcceptsPerTurn) return;
            continue;
        }
        const int yes = 1;
        // Small messages leave at once instead of being held back to be joined with later ones.
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Ids count up and are not the descriptor: the system gives a closed descriptor's number
        // to the next client, and an old id still in a list would then hit the wrong one.
        const long long id = nextConnection_++;
        ServerConnection& connection = connections_[id];
        connection.id = id;
        connection.descriptor = descriptor;
        connection.nextSend = now;
        connection.acceptedAt = now;
        if (!watch(connection)) {
            // That one connection cannot be served; the others are.
            log_->event(id, std::string("closed: cannot watch the connection: ") + std::strerror(errno));
            ::close(descriptor);
            // None of its frames was read, so the game does not know it and is not told of its
            // end.
            connections_.erase(id);
            continue;
        }
        noteDeadline(connection);
    }
}

bool ServerLoop::watch(ServerConnection& connection) {
    // Acts out a refusal by the system, errno included, since the caller logs errno.
    if (options_.faults.refuseWatchOf == connection.id) {
        errno = ENOSPC;
        return false;
    }
    if (!addToEpoll(epoll_, connection.descriptor, static_cast<std::uint64_t>(connection.id), kReadEvents)) {
        return false;
    }
    connection.watchedEvents = kReadEvents;
    return true;
}

void ServerLoop::pauseAccepting(Clock::time_point now, int error) {
    // Level-triggered, the listener would wake the loop at once, again and again: out of the set it waits
    // for a close of ours or the retry time.
    if (!acceptPaused_) epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
    acceptPaused_ = true;
    acceptRetryAt_ = now + kAcceptRetry;
    // acceptPaused_ says that the listener is out of the epoll set, acceptLimited_ that the
    // shortage is not known to be over. The second outlives each retry, so a long shortage is
    // logged once and not every second.
    if (acceptLimited_) return;
    acceptLimited_ = true;
    log_->event(0, std::string("accept paused until a descriptor frees: ") + std::strerror(error));
}

void ServerLoop::resumeAccepting() {
    if (!acceptPaused_) return;
    if (!addToEpoll(epoll_, listener_, kListenerTag, EPOLLIN)) {
        // The listener could not go back into the set: the pause goes on and is tried again after
        // the retry time.
        acceptRetryAt_ = now_ + kAcceptRetry;
        return;
    }
    acceptPaused_ = false;
}

// Takes at most 4 reads of 16 KiB, 64 KiB in all, per wake-up. What is left keeps the socket
// readable, so the next wait reports it again.
void ServerLoop::readFrom(ServerConnection& connection, Clock::time_point now) {
    readBuffer_.resize(kReadSize);
    for (int turn = 0; turn < kReadsPerTurn; ++turn) {
        // Too many answers wait: the client's requests wait in its socket until they have gone out.
        if (connection.fullSince && !connection.hungUp) return;
        const ssize_t got = ::recv(connection.descriptor, readBuffer_.data(), readBuffer_.size(), 0);
        if (got > 0) {
            connection.reader.append(readBuffer_.data(), static_cast<std::size_t>(got));
            handleFrames(connection, now);
            if (connection.closing) return;
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // The end of the stream: the frames read before it were handled above; a partial one is lost.
        if (connection.reader.buffered() > 0) log_->event(connection.id, "closed in the middle of a frame");
        // Also reached on a real socket error. Answers still queued are dropped, since a closing
        // connection is not flushed.
        closeNow(connection.id);
        return;
    }
}

void ServerLoop::handleFrames(ServerConnection& connection, Clock::time_point now) {
    InboundFrame frame;
    bool handledOne = false;
    // The pause is checked before each frame because the answer to the last one may have passed
    // the cap. Frames left in the reader wait for resumeReading(); for a client that hung up they
    // are handled regardless.
    while (!connection.closing && (!connection.fullSince || connection.hungUp)) {
        const FrameReader::Status status = connection.reader.next(frame);
        if (status == FrameReader::Status::NeedMore) break;
        if (status == FrameReader::Status::Broken) {
            log_->event(connection.id, "closed: " + connection.reader.error());
            closeNow(connection.id);
            return;
        }
        handledOne = true;
        // From here on the limit for logging in no longer applies to this connection, whatever the
        // game answers.
        if (frame.login) connection.loggedIn = true;
        try {
            game_->frameReceived(connection.id, frame, now);
        } catch (const std::exception& failure) {
            // A request that throws costs only its own connection; the loop and the other players
            // go on.
            log_->event(connection.id, std::string("closed: a request failed: ") + failure.what());
            closeNow(connection.id);
            return;
        }
    }
    // The frame time runs from the first byte of the frame now in the reader.
    if (connection.reader.buffered() == 0) {
        connection.partialSince.reset();
    } else if (handledOne || !connection.partialSince) {
        // After a finished frame the bytes left belong to a new one, so its time starts now. With
        // none finished the old start stays: with a limit of 10 s, a client that sends one byte at
        // 0 s and another at 9 s is still closed at 10 s.
        connection.partialSince = now;
        noteDeadline(connection);
    }
}

void ServerLoop::send(long long id, const ServerMessage& message) {
    const auto found = connections_.find(id);
    // A message for a connection that is gone or closing is dropped silently, so the game need not
    // check first.
    if (found == connections_.end() || found->second.closing) return;
    ServerConnection& connection = found->second;
    connection.queue.push_back(message.bytes());
    connection.queuedBytes += connection.queue.back().size();
    withOutput_.insert(id);
    outputGrew(connection, now_);
}

void ServerLoop::closeAfterSending(long long id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    // Nothing closes yet: flush() does it once the queue is empty. The id joins withOutput_ even
    // when nothing waits, as otherwise no flush would come by to notice the flag.
    found->second.closeWhenSent = true;
    withOutput_.insert(id);
}

void ServerLoop::closeNow(long long id) {
    const auto found = connections_.find(id);
    // A second call changes nothing, so an id is listed once per connection.
    if (found == connections_.end() || found->second.closing) return;
    found->second.closing = true;
    toClose_.push_back(id);
}

void ServerLoop::outputGrew(ServerConnection& connection, Clock::time_point now) {
    if (connection.fullSince || connection.queuedBytes <= options_.outputCapBytes) return;
    connection.fullSince = now;
    connection.trimWhenDrained = true;
    log_->event(connection.id, "reading paused: " + std::to_string(connection.queuedBytes) +
                                   " bytes of answers wait, over the cap of " +
                                   std::to_string(options_.outputCapBytes));
    updateInterest(connection);
    noteDeadline(connection);
}

void ServerLoop::outputShrank(ServerConnection& connection) {
    // The gap between the two limits keeps reading from switching with every message: with a cap
    // of 1000 bytes it pauses at 1001 and resumes at 499.
    if (connection.fullSince && connection.queuedBytes < options_.outputCapBytes / 2) {
        connection.fullSince.reset();
        log_->event(connection.id, "reading resumed: the answers went out");
        updateInterest(connection);
        // Frames read before the pause are handled after this turn's writes.
        toResume_.push_back(connection.id);
    }
    if (connection.queuedBytes > 0) return;
    // The swap gives up the string's buffer, which clear() would keep.
    std::string().swap(connection.writing);
    connection.writtenOf = 0;
    if (connection.trimWhenDrained) {
        connection.trimWhenDrained = false;
        malloc_trim(0);
    }
}

void ServerLoop::resumeReading(Clock::time_point now) {
    // Handling and flushing below can resume a connection again and add to the list, so this goes
    // on until none is left. Each round works on its own copy while new ids gather in toResume_.
    while (!toResume_.empty()) {
        const std::vector<long long> ids = std::move(toResume_);
        toResume_.clear();
        for (const long long id : ids) {
            const auto found = connections_.find(id);
            if (found == connections_.end() || found->second.closing || found->second.fullSince) continue;
            handleFrames(found->second, now);
            if (!found->second.closing) flush(found->second, now);
        }
    }
}

void ServerLoop::flushDue(Clock::time_point now) {
    if (withOutput_.empty()) return;
    // A copy, because flush() takes finished connections out of the set.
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

void ServerLoop::flush(ServerConnection& connection, Clock::time_point now) {
    // An answer may tell of a coin or a counter that changed this turn: on file before it leaves.
    store_->commit();
    const auto pace = std::chrono::milliseconds(options_.paceMs);
    while (true) {
        // Bytes left from an earlier write go first, before anything new is taken from the queue,
        // so messages stay whole and in order.
        if (connection.writtenOf < connection.writing.size() && !writeSome(connection)) return;
        const std::size_t waiting = connection.queue.size() - connection.queueHead;
        if (waiting == 0) break;
        // The id stays in withOutput_, and pollTimeoutMs() wakes the loop at nextSend. With a pace
        // of 50 ms, three messages queued at 0 ms leave at 0, 50 and 100 ms.
        if (now < connection.nextSend) return;
        // Without a pace everything queued goes out together (our own client splits it); with one, one
        // message per write, or two for the coalescing fault.
        const std::size_t take = options_.paceMs == 0
                                     ? waiting
                                     : std::min<std::size_t>(waiting, options_.faults.coalescePairs ? 2 : 1);
        for (std::size_t i = 0; i < take; ++i) connection.writing += connection.queue[connection.queueHead++];
        // An idle connection holds no buffer: thousands of them wait between moves.
        if (connection.queueHead == connection.queue.size()) {
            std::vector<std::string>().swap(connection.queue);
            connection.queueHead = 0;
        }
        connection.nextSend = now + pace;
    }
    // Reached only with an empty queue, so nothing is cut off by a close that was waiting for it.
    if (connection.writtenOf >= connection.writing.size()) {
        withOutput_.erase(connection.id);
        if (connection.closeWhenSent) closeNow(connection.id);
    }
}

// True when all of writing has gone to the socket. On false the caller stops: either EPOLLOUT will
// call again or the connection is closing.
bool ServerLoop::writeSome(ServerConnection& connection) {
    const std::size_t left = connection.writing.size() - connection.writtenOf;
    // MSG_NOSIGNAL makes a vanished client an error of this call; the signal sent otherwise would
    // end the process by default.
    const ssize_t sent =
        ::send(connection.descriptor, connection.writing.data() + connection.writtenOf, left, MSG_NOSIGNAL);
    if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            watchWritable(connection, true);
            return false;
        }
        closeNow(connection.id);
        return false;
    }
    connection.writtenOf += static_cast<std::size_t>(sent);
    // Counted down before outputShrank(), which decides by this number whether to resume reading
    // and free the buffer.
    connection.queuedBytes -= static_cast<std::size_t>(sent);
    if (connection.writtenOf >= connection.writing.size()) {
        connection.writing.clear();
        connection.writtenOf = 0;
    }
    outputShrank(connection);
    if (!connection.writing.empty()) {
        watchWritable(connection, true);
        return false;
    }
    // An idle socket is nearly always writable: still watched for that, it would wake the loop
    // without pause.
    watchWritable(connection, false);
    return true;
}

void ServerLoop::watchWritable(ServerConnection& connection, bool writable) {
    if (connection.watchingWritable == writable) return;
    connection.watchingWritable = writable;
    updateInterest(connection);
}

void ServerLoop::updateInterest(ServerConnection& connection) {
    if (connection.closing) return;
    // Paused with nothing to write, the mask is 0. The connection stays in the set, and epoll
    // still reports hang-ups and errors for it.
    const std::uint32_t events =
        (connection.fullSince ? 0u : kReadEvents) | (connection.watchingWritable ? EPOLLOUT : 0u);
    if (events == connection.watchedEvents) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = static_cast<std::uint64_t>(connection.id);
    if (epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.descriptor, &event) != 0) {
        log_->event(connection.id,
                    std::string("closed: cannot watch the connection: ") + std::strerror(errno));
        closeNow(connection.id);
        return;
    }
    // Noted only after epoll took the change, so the comparison above is with what is really
    // watched.
    connection.watchedEvents = events;
}

ServerLoop::Clock::duration ServerLoop::recoveryTime() const {
    // Zero counts as a given value; a negative one stands for the default of 30 seconds.
    if (options_.recoverySeconds >= 0) return std::chrono::seconds(options_.recoverySeconds);
    return kDefaultFullTime;
}

std::optional<ServerLoop::Clock::time_point> ServerLoop::deadlineOf(
    const ServerConnection& connection) const {
    std::optional<Clock::time_point> due;
    const auto sooner = [&due](Clock::time_point at) {
        if (!due || at < *due) due = at;
    };
    if (!connection.loggedIn) sooner(connection.acceptedAt + seconds(options_.idleSeconds));
    // While its answers are over the cap the server itself does not read, so the client is not
    // held to the time limit for finishing a frame.
    if (connection.fullSince) {
        sooner(*connection.fullSince + recoveryTime());
    } else if (connection.partialSince) {
        sooner(*connection.partialSince + seconds(options_.frameSeconds));
    }
    return due;
}

void ServerLoop::noteDeadline(const ServerConnection& connection) {
    const std::optional<Clock::time_point> due = deadlineOf(connection);
    // Only ever moves nextExpiry_ earlier. A login or a finished frame does not move it back, so
    // it can name a time at which nobody is due; closeExpired() then closes no one and works it
    // out anew.
    if (due && (!nextExpiry_ || *due < *nextExpiry_)) nextExpiry_ = due;
}

void ServerLoop::closeExpired(Clock::time_point now) {
    // One shared time saves going through every connection each turn: the scan below runs only
    // when it is reached.
    if (!nextExpiry_ || now < *nextExpiry_) return;
    // Cleared first, as noteDeadline() would otherwise keep the old, earlier time and the next
    // wait would be zero.
    nextExpiry_.reset();
    for (auto& [id, connection] : connections_) {
        if (connection.closing) continue;
        std::string reason;
        if (!connection.loggedIn && now >= connection.acceptedAt + seconds(options_.idleSeconds)) {
            reason = "no login within " + secondsText(options_.idleSeconds);
        } else if (connection.fullSince && now >= *connection.fullSince + recoveryTime()) {
            reason = "its answers stayed over the cap for " +
                     secondsText(std::chrono::duration<double>(recoveryTime()).count());
        } else if (!connection.fullSince && connection.partialSince &&
                   now >= *connection.partialSince + seconds(options_.frameSeconds)) {
            reason = "part of a frame held for " + secondsText(options_.frameSeconds);
        }
        if (reason.empty()) {
            noteDeadline(connection);
            continue;
        }
        log_->event(id, "closed: " + reason);
        // Only marks the connection, so the map being walked does not change.
        closeNow(id);
    }
}

void ServerLoop::closeDue(Clock::time_point now) {
    // Telling the game of one close can make it close others, which land in toClose_ again: the
    // rounds go on until none is added.
    while (!toClose_.empty()) {
        const std::vector<long long> ids = std::move(toClose_);
        toClose_.clear();
        for (const long long id : ids) closeConnection(id, now);
    }
}

void ServerLoop::closeConnection(long long id, Clock::time_point now) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    // Read now, because the erase below destroys the connection.
    const bool trim = found->second.trimWhenDrained;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, found->second.descriptor, nullptr);
    ::close(found->second.descriptor);
    // Gone from the map before the game hears of it, so whatever the game still sends to this id
    // finds no connection and is dropped.
    connections_.erase(found);
    withOutput_.erase(id);
    // What a flooded queue held goes back to the system, not only to the allocator.
    if (trim) malloc_trim(0);
    // A descriptor is free again.
    if (acceptPaused_) resumeAccepting();
    // Other players' seats may change, and their messages queue: flushed on the next turn of the loop.
    game_->connectionClosed(id, now);
}

}  // namespace standin
