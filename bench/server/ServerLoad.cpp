// Load test of the stand-in server: N simulated players, each on its own loopback connection, log in, are
// matched in pairs, play random legal moves to the end of the match and start over, for a fixed time. The
// server runs as its own process (one thread, so one core); the players run here on one epoll thread.
// Reports matches per second, the time from a move's send to its relay's arrival at the opponent (p50,
// p99), the server's memory, and every lost, misrouted or refused message. Stops by itself.
//
//   server_load [--clients N ...] [--seconds S] [--think-ms T]   (default: 100, 1000 and 5000 clients)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ludo/rules/Board.h"
#include "ludo/rules/LudoMatch.h"
#include "ludo/rules/MoveText.h"
#include "net/JsonPayload.h"
#include "net/LoginProfile.h"
#include "net/LoginRequest.h"
#include "net/LoginSignature.h"
#include "net/MessageAssembler.h"
#include "net/RequestFrame.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using ludo::rules::Board;
using ludo::rules::MoveText;
using Pawnloom::JsonPayload;

// Totals of one run, written only by the thread that runs the epoll loop, so they need no locking.
// Apart from matches, moves and latencies, a nonzero count makes runOnce report failure.
struct Counters {
    long matches = 0;
    long moves = 0;
    long misrouted = 0;
    long refused = 0;
    long unexpected = 0;
    std::vector<double> latencyMs;
};

// A move sent and not yet relayed to the opponent. A player may send its next move (an extra roll) before
// the opponent has read the last one, so each room keeps its moves in order.
struct InFlight {
    // The time at which the timer pass that made the move began, before the bytes reach the
    // socket. The latency therefore includes the wait in this process's own output buffer.
    Clock::time_point sent;
    std::string text;
};

// One simulated client: its connection, its buffers, its view of the room and its own copy of the
// match. LoadTest drives it from LoggingIn through Matching and Seated to Playing, and back to
// Matching after each match.
class Player {
  public:
    enum class Stage { Connecting, LoggingIn, Matching, Seated, Playing, Leaving };

    int fd = -1;
    int index = 0;
    Stage stage = Stage::Connecting;
    Pawnloom::MessageAssembler in;
    std::string out;
    // Zero until the login reply brings the real number; send puts it into every frame it builds.
    int session = 0;
    std::string id;
    std::string room;
    // Player id to colour for the current room, filled from replies 5 and 10. Two entries mean
    // that both players are known and the match can be asked for.
    std::map<std::string, int> colours;
    bool startSent = false;
    // Index in the turn order of the match: 0 for the player who moves first, 1 for the other.
    int seat = -1;
    std::optional<ludo::rules::LudoMatch> match;
    // The due time of the pending move. A heap entry counts only while it equals this value, so
    // clearing or replacing it cancels the old entry without searching the heap.
    std::optional<Clock::time_point> moveAt;
    std::optional<Clock::time_point> retryAt;
    // Mirrors what epoll is registered for. It starts as true because connectAll registers each
    // socket for writing too.
    bool watchingOut = true;

    // Only appends to the output buffer. The bytes leave in flush, which the event loop and
    // runTimers call after they have dealt with a player.
    void send(int code, const std::string& json) {
        out += Pawnloom::RequestFrame::build(code, session, json);
    }
};

// Runs all players on one thread. Socket events lead through readFrom to handle, which advances a
// player's stage and arms timers; due timers lead to playTurn or findRoom, whose output flush then
// sends.
class LoadTest {
  public:
    // The fixed seed repeats the same sequence of random numbers, though which player draws which
    // still depends on the order in which messages arrive.
    LoadTest(int port, int clients, double seconds, int thinkMs)
        : port_(port), clients_(clients), seconds_(seconds), think_(thinkMs), random_(12345) {}

    Counters run();
    // Meaningful after run has returned, when nothing more can arrive to empty the queues.
    long lost() const;

  private:
    void connectAll();
    void handle(Player& p, const std::string& message);
    void onLogin(Player& p, int result, const JsonPayload& json);
    // Even players open rooms and odd ones look for them, so that pairs form however the requests race.
    void findRoom(Player& p) {
        if (p.index % 2 == 0) {
            p.send(6, R"({"roomowner":"load","turntime":30,"maxuser":2,"minuser":2,"isactive":0,)"
                      R"("creationdate":"load","turnindex":0,"privatecode":0,"goldenroom":0})");
        } else {
            p.send(4, R"({"minuser":2,"maxuser":2,"maxpreferred":false,"goldenroom":0,"privatecode":0})");
        }
    }
    void subscribe(Player& p);
    void maybeStart(Player& p);
    void onStarted(Player& p, const JsonPayload& json);
    void onMove(Player& p, const JsonPayload& json);
    void playTurn(Player& p, Clock::time_point now);
    void leave(Player& p);
    void flush(Player& p);
    void readFrom(Player& p);

    int port_;
    int clients_;
    double seconds_;
    std::chrono::milliseconds think_;
    std::mt19937 random_;
    int epoll_ = -1;
    std::vector<Player> players_;
    // Keyed by room id and shared by both players of a room, which works because both live in this
    // process: the sender adds an entry and the opponent's relay removes it.
    std::unordered_map<std::string, std::deque<InFlight>> inFlight_;
    Counters counters_;
    bool stopping_ = false;
    // When a player's move or retry is due: (time, player); entries whose time the player no longer holds
    // are left behind by a reset and skipped.
    using Timer = std::pair<Clock::time_point, int>;
    // std::greater turns the queue into a min-heap, so the earliest due time is on top.
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    // The slot and the heap entry get the same time, which is how runTimers later tells a live
    // entry from a stale one.
    void schedule(std::optional<Clock::time_point>& slot, Player& p, Clock::time_point at) {
        slot = at;
        timers_.emplace(at, p.index);
    }
    void runTimers(Clock::time_point now);
    // Players think for half to one and a half times the think time, so that their moves do not come in
    // waves that all started together.
    std::chrono::microseconds thinkTime() {
        // Worked in microseconds to keep the spread fine: 100 ms gives a base of 100000 and a
        // range of 50000 to 150000. A think time of zero gives zero.
        const auto base = std::chrono::duration_cast<std::chrono::microseconds>(think_).count();
        return std::chrono::microseconds(
            std::uniform_int_distribution<long>(base / 2, base * 3 / 2)(random_));
    }
};

// On a non-blocking socket connect returns before the handshake is done; epoll reports the socket
// writable once it is. TCP_NODELAY stops the kernel from holding back small frames, which would
// add to the measured relay time.
int openConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

void LoadTest::connectAll() {
    // Sized once and never changed afterwards, so references to players stay valid. Epoll events
    // and timers identify a player by index into this vector.
    players_.resize(static_cast<std::size_t>(clients_));
    for (int i = 0; i < clients_; ++i) {
        Player& p = players_[static_cast<std::size_t>(i)];
        p.index = i;
        p.fd = openConnection(port_);
        epoll_event event{};
        // Writability is watched from the start, because the login frame waits in the output
        // buffer until the connection is up.
        event.events = EPOLLIN | EPOLLOUT;
        event.data.u32 = static_cast<std::uint32_t>(i);
        epoll_ctl(epoll_, EPOLL_CTL_ADD, p.fd, &event);
        Pawnloom::LoginProfile profile;
        profile.userName = "load" + std::to_string(i);
        profile.score = 1000000;
        profile.isRegistration = true;
        // The login frame has its own builder and goes into the buffer directly, as no session
        // number exists yet. Each player registers under its own name, load0, load1 and so on.
        p.out = Pawnloom::RequestFrame::login(
            Pawnloom::buildAuthRequest(profile, Pawnloom::getODataUTCDateFilter(), ""));
        p.stage = Player::Stage::LoggingIn;
        // Not all at once: the listen queue is finite.
        if (i % 256 == 255) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Connects everybody first and starts the clock after that, so a slow start with many clients does
// not shorten the timed part.
Counters LoadTest::run() {
    epoll_ = epoll_create1(0);
    connectAll();
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds_));
    // For two more seconds no new moves or room searches start but reading goes on, so that moves
    // still under way can arrive and do not count as lost.
    const auto drainUntil = end + std::chrono::seconds(2);
    std::vector<epoll_event> events(1024);
    while (true) {
        const auto now = Clock::now();
        if (now >= end) stopping_ = true;
        if (now >= drainUntil) break;
        // Waits at most one millisecond, so due timers are served promptly even when no socket has
        // anything to report.
        const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 1);
        for (int i = 0; i < count; ++i) {
            Player& p = players_[events[static_cast<std::size_t>(i)].data.u32];
            if (events[static_cast<std::size_t>(i)].events & EPOLLIN) readFrom(p);
            // Flushed on every event, not only on a writable one, so that requests queued while
            // reading go out at once.
            flush(p);
        }
        runTimers(Clock::now());
    }
    // Prints how many players ended in each stage, which shows where players got stuck.
    if (std::getenv("SERVER_LOAD_DEBUG") != nullptr) {
        std::map<int, int> stages;
        for (const Player& p : players_) ++stages[static_cast<int>(p.stage)];
        for (const auto& [stage, count] : stages) std::fprintf(stderr, "stage %d: %d\n", stage, count);
    }
    for (Player& p : players_) ::close(p.fd);
    ::close(epoll_);
    return counters_;
}

void LoadTest::runTimers(Clock::time_point now) {
    while (!timers_.empty() && timers_.top().first <= now) {
        // Copies the entry before pop destroys it. An empty slot compares unequal to any time, so
        // a cancelled entry matches neither test below and does nothing.
        const auto [at, index] = timers_.top();
        timers_.pop();
        Player& p = players_[static_cast<std::size_t>(index)];
        if (p.moveAt == at) {
            p.moveAt.reset();
            // Once the test is stopping the slot is still cleared, but no new move is made.
            if (!stopping_) playTurn(p, now);
        } else if (p.retryAt == at) {
            p.retryAt.reset();
            if (!stopping_) findRoom(p);
        }
        flush(p);
    }
}

// Adds up the moves still queued in all rooms: those neither relayed to the opponent nor taken
// back after a refusal.
long LoadTest::lost() const {
    long count = 0;
    for (const auto& [room, flights] : inFlight_) count += static_cast<long>(flights.size());
    return count;
}

void LoadTest::flush(Player& p) {
    while (!p.out.empty()) {
        // MSG_NOSIGNAL makes a closed connection return an error instead of raising SIGPIPE, which
        // would end the whole test. When the socket is full the rest stays buffered until epoll
        // reports it writable.
        const ssize_t sent = ::send(p.fd, p.out.data(), p.out.size(), MSG_NOSIGNAL);
        if (sent <= 0) break;
        p.out.erase(0, static_cast<std::size_t>(sent));
    }
    // Writability is watched only while something waits to go out, or every wait would return at once.
    const bool wantOut = !p.out.empty();
    // Calls epoll_ctl only when the interest changes, which saves a system call on most flushes.
    if (wantOut == p.watchingOut) return;
    p.watchingOut = wantOut;
    epoll_event event{};
    event.events = EPOLLIN | (wantOut ? EPOLLOUT : 0u);
    event.data.u32 = static_cast<std::uint32_t>(p.index);
    epoll_ctl(epoll_, EPOLL_CTL_MOD, p.fd, &event);
}

// Empties the socket first and handles messages afterwards. A message that is cut off at the end
// of the data stays in the assembler until a later read completes it.
void LoadTest::readFrom(Player& p) {
    char buffer[16384];
    while (true) {
        const ssize_t got = ::recv(p.fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        p.in.append(buffer, static_cast<std::size_t>(got));
    }
    std::string message;
    while (p.in.next(message)) handle(p, message);
}

// The header gives kind, type and result as single characters, so 2800 is a notification of type 8
// with result 0. The JSON starts at offset 4, and a message shorter than that would make substr
// throw.
void LoadTest::handle(Player& p, const std::string& message) {
    const bool reply = message[0] == '1';
    const int type = message[1] - '0';
    const int result = message[2] - '0';
    const JsonPayload json(std::string_view(message).substr(4));
    if (reply) {
        switch (type) {
            case 0:
                return onLogin(p, result, json);
            case 4:
                if (result != 0) {
                    // No room was found yet, so the player asks again in 10 ms rather than at
                    // once, which would flood the server with searches.
                    schedule(p.retryAt, p, Clock::now() + std::chrono::milliseconds(10));
                    return;
                }
                p.room = json.string("roomid");
                return subscribe(p);
            case 2:
                // The room could not be taken, so the search starts over; success leads to the
                // same subscription that a direct find does.
                if (result != 0) return findRoom(p);
                return subscribe(p);
            case 5:
                // This reply can name either player. A failure, or one about another room, matters
                // only when it concerns this player, who then looks for a new room.
                if (result != 0 || json.string("roomid") != p.room) {
                    if (json.string("playerid") == p.id) findRoom(p);
                    return;
                }
                p.colours[json.string("playerid")] = json.integer("playerboxtype");
                // Once its own subscription is confirmed, the player asks for the room's list to
                // learn who was seated before it; a later arrival becomes known through its own
                // reply 5.
                if (json.string("playerid") == p.id) p.send(10, R"({"roomid":")" + p.room + R"("})");
                return maybeStart(p);
            case 10:
                // Entries are stored by player id, so a player already known from a reply 5 is
                // overwritten and not counted twice.
                for (int i = 0; i < json.arraySize("players"); ++i) {
                    p.colours[json.stringFromArray("players", "playerid", i)] =
                        json.integerFromArray("players", "playerboxtype", i);
                }
                return maybeStart(p);
            case 8:
                if (result != 0) {
                    ++counters_.refused;
                    // A refused move is never relayed.
                    if (auto flights = inFlight_.find(p.room);
                        flights != inFlight_.end() && !flights->second.empty()) {
                        if (std::getenv("SERVER_LOAD_DEBUG") != nullptr) {
                            std::fprintf(stderr, "player %d room %s refused %s\n", p.index, p.room.c_str(),
                                         flights->second.back().text.c_str());
                        }
                        // Removes the newest entry, so that the refused move is counted once as
                        // refused and not again as lost.
                        flights->second.pop_back();
                    }
                }
                return;
            default:
                return;
        }
    }
    switch (type) {
        case 1:
            // Takes over the announced room and asks for it with request 2, whose reply continues
            // to subscribe.
            p.room = json.string("roomid");
            return p.send(2, R"({"roomid":")" + p.room + R"(","goldenroom":0,"privatecode":0})");
        case 4:
            return onStarted(p, json);
        case 8:
            return onMove(p, json);
        case 2:
            // A departure is normal once a match has ended; only one in the middle of play is
            // counted.
            if (p.stage == Player::Stage::Playing) {
                if (std::getenv("SERVER_LOAD_DEBUG") != nullptr && counters_.unexpected < 5) {
                    std::fprintf(stderr, "player %d room %s: %s left room %s\n", p.index, p.room.c_str(),
                                 json.string("leftuserplayerid").c_str(), json.string("roomid").c_str());
                }
                ++counters_.unexpected;
            }
            return;
        default:
            return;
    }
}

// The session number must be stored before findRoom, since send writes it into the request. After
// a failed login the player stays idle for the rest of the run.
void LoadTest::onLogin(Player& p, int result, const JsonPayload& json) {
    if (result != 0) {
        ++counters_.unexpected;
        return;
    }
    p.session = json.integer("playersessionid");
    p.id = json.string("playerid");
    p.stage = Player::Stage::Matching;
    findRoom(p);
}

// Needs the room and player id to be set. The colours of the last room are dropped first, or
// maybeStart could see two entries before the new opponent has arrived.
void LoadTest::subscribe(Player& p) {
    p.colours.clear();
    p.startSent = false;
    p.send(5, R"({"roomid":")" + p.room + R"(","playerid":")" + p.id + R"("})");
    p.stage = Player::Stage::Seated;
}

// Called after every reply that may add a colour. It waits for both, because onStarted needs them
// to build the match, and startSent keeps later replies from repeating the request.
void LoadTest::maybeStart(Player& p) {
    if (p.startSent || p.colours.size() < 2 || p.stage != Player::Stage::Seated) return;
    p.startSent = true;
    p.send(9, R"({"roomid":")" + p.room + R"("})");
}

// The player named in nextturn takes seat 0, so both sides build the match in the same order. If b
// starts with colour 2 and a has colour 0, both use {2, 0}, and a turn index means the same player
// in each copy.
void LoadTest::onStarted(Player& p, const JsonPayload& json) {
    if (json.string("id") != p.room) {
        ++counters_.misrouted;
        return;
    }
    const std::string first = json.string("nextturn");
    std::string second;
    for (const auto& [id, colour] : p.colours) {
        if (id != first) second = id;
    }
    p.seat = first == p.id ? 0 : 1;
    p.match.emplace(std::vector<int>{p.colours[first], p.colours[second]});
    p.stage = Player::Stage::Playing;
    // Only the first player arms a move; the other waits for a relay that gives it the turn.
    if (p.seat == 0) schedule(p.moveAt, p, Clock::now() + thinkTime());
}

// Both players receive each relayed move, its sender included, and each updates its own copy of
// the match here. Server order thus decides both copies, and the relay also says whose turn comes
// next.
void LoadTest::onMove(Player& p, const JsonPayload& json) {
    if (json.string("id") != p.room || p.stage != Player::Stage::Playing || !p.match) {
        if (std::getenv("SERVER_LOAD_DEBUG") != nullptr && counters_.misrouted < 5) {
            std::fprintf(stderr, "player %d stage %d room %s got a move of room %s: %s next %ld\n", p.index,
                         static_cast<int>(p.stage), p.room.c_str(), json.string("id").c_str(),
                         json.string("movedata").c_str(), static_cast<long>(json.integer("nextturnindex")));
        }
        ++counters_.misrouted;
        return;
    }
    const std::string text = json.string("movedata");
    const auto move = MoveText::parse(text, 2);
    if (!move) {
        ++counters_.unexpected;
        return;
    }
    if (json.string("sender") != p.id) {
        // The opponent's copy is the one that counts for the latency; its text must be what was sent.
        auto& flights = inFlight_[p.room];
        if (flights.empty()) {
            ++counters_.unexpected;
            return;
        }
        // Compares only as many characters as were sent, so a relay that carries more text after
        // them still matches.
        if (text.compare(0, flights.front().text.size(), flights.front().text) != 0) ++counters_.misrouted;
        counters_.latencyMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - flights.front().sent).count());
        flights.pop_front();
        // Drops the empty queue, so the map does not keep an entry for every room ever played.
        if (flights.empty()) inFlight_.erase(p.room);
        ++counters_.moves;
    }
    // A turn without a movable token changes no position, so only its turn information is used.
    if (move->hasToken()) p.match->moveToken(move->curPlayerTurnIndex, move->curTokenIndex, move->diceValue);
    if (move->gameOver) {
        // Both players see the final move; counting it at seat 0 alone counts each match once.
        if (p.seat == 0) ++counters_.matches;
        return leave(p);
    }
    // The same seat can come up again after an extra roll, so the index from the relay is used
    // instead of alternating.
    if (json.integer("nextturnindex") == p.seat) schedule(p.moveAt, p, Clock::now() + thinkTime());
}

// Picks a random movable token and sends the move without applying it; the local match changes
// when the relay comes back. The match must exist, which leave ensures by clearing the match and
// the pending move together.
void LoadTest::playTurn(Player& p, Clock::time_point now) {
    const int dice = std::uniform_int_distribution<int>(1, 6)(random_);
    std::vector<int> movable;
    for (int token = 0; token < Board::kTokenCount; ++token) {
        if (p.match->canMove(p.seat, token, dice)) movable.push_back(token);
    }
    const int colour = p.match->colourOf(p.seat);
    // Starts as a turn without a token and is sent that way if nothing can move with this roll.
    MoveText move = MoveText::withoutToken(colour, dice, p.seat);
    if (!movable.empty()) {
        const int token = movable[std::uniform_int_distribution<std::size_t>(0, movable.size() - 1)(random_)];
        const auto& t = p.match->token(p.seat, token);
        // A token leaving the yard lands on position 0 whatever the roll; one on the track goes
        // forward by the dice, so 22 with a 5 becomes 27. canMove has already accepted the token.
        move.destTokenIndex = t.inYard() ? 0 : t.pathPosition + dice;
        const auto tile = Board::pathTile(colour, move.destTokenIndex);
        move.destTokenCoordX = tile.column;
        move.destTokenCoordY = tile.row;
        move.curTokenIndex = token;
    }
    const std::string text = move.text();
    // Queued before the request is sent, so the entry is there when the relay arrives. The same
    // text goes into both, which lets onMove compare them.
    inFlight_[p.room].push_back(InFlight{now, text});
    p.send(8, R"({"playername":"load","moveData":")" + text + R"(","roomid":")" + p.room +
                  R"(","currentturnplayerid":")" + p.id + R"("})");
}

// The request is built before the room id is cleared, because it needs it. Resetting moveAt turns
// any heap entry still waiting for this player into a stale one.
void LoadTest::leave(Player& p) {
    p.send(13, R"({"playerid":")" + p.id + R"(","roomid":")" + p.room + R"(","playername":"load"})");
    p.match.reset();
    p.moveAt.reset();
    p.room.clear();
    p.stage = Player::Stage::Matching;
    if (!stopping_) findRoom(p);
}

// Reads a field such as VmRSS: from the process's status file; stol skips the blanks and stops
// before the unit. Returns -1 when the file or the field is missing.
long rssKiB(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

// A port of 0 means that the server did not start or did not report its port in time.
struct Server {
    pid_t pid = -1;
    int port = 0;
};

// The port is requested as 0 and read back from a file named after this process. An old file of
// that name is removed first, or its stale port could be taken for the new one.
Server startServer(double seconds) {
    const std::string portFile = "/tmp/pawnloom-load-port-" + std::to_string(getpid());
    std::remove(portFile.c_str());
    std::vector<std::string> args{PAWNLOOM_SERVER_BINARY,
                                  "--port",
                                  "0",
                                  "--port-file",
                                  portFile,
                                  "--pace-ms",
                                  "0",
                                  "--quiet",
                                  "--exit-after-s",
                                  std::to_string(seconds + 60)};
    // A database file costs the server a sync for each turn that saves; without one it keeps players in
    // memory.
    const char* db = std::getenv("SERVER_LOAD_DB");
    args.push_back("--db");
    args.push_back(db != nullptr && *db != '\0' ? db : ":memory:");
    if (const char* log = std::getenv("SERVER_LOAD_LOG")) {
        args.push_back("--log");
        args.push_back(log);
    }
    std::vector<char*> argv;
    // These pointers refer to the strings in args, so args must not change from here until the
    // spawn. The closing null pointer marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Server server;
    if (posix_spawn(&server.pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    // Polls for up to five seconds, 500 times 10 ms. A file that is missing or still empty leaves
    // the port at 0, so the loop goes on.
    for (int i = 0; i < 500 && server.port == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(portFile) >> server.port;
    }
    std::remove(portFile.c_str());
    return server;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

bool runOnce(int clients, double seconds, int thinkMs) {
    const Server server = startServer(seconds);
    if (server.port == 0) {
        std::fprintf(stderr, "the server did not start\n");
        return false;
    }
    // Taken before the first client connects, as the base that is subtracted to get the memory per
    // connection.
    const long idleKiB = rssKiB(server.pid, "VmRSS:");
    LoadTest test(server.port, clients, seconds, thinkMs);
    const auto started = Clock::now();
    const Counters counters = test.run();
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    // The peak must be read while the server still runs, since its status goes away with it. The
    // waitpid below reaps the process before another run starts.
    const long peakKiB = rssKiB(server.pid, "VmHWM:");
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    const long lost = test.lost();
    std::printf(
        "%5d clients, %.0f s, think %d ms: %ld matches (%.1f/s), %ld moves relayed (%.0f/s), "
        "relay p50 %.2f ms p99 %.2f ms, server RSS %ld KiB peak (%.2f KiB a connection above idle %ld KiB), "
        "lost %ld, misrouted %ld, refused %ld, unexpected %ld\n",
        clients, seconds, thinkMs, counters.matches, static_cast<double>(counters.matches) / took,
        counters.moves, static_cast<double>(counters.moves) / took, percentile(counters.latencyMs, 0.5),
        percentile(counters.latencyMs, 0.99), peakKiB, static_cast<double>(peakKiB - idleKiB) / clients,
        idleKiB, lost, counters.misrouted, counters.refused, counters.unexpected);
    std::fflush(stdout);
    return lost == 0 && counters.misrouted == 0 && counters.refused == 0 && counters.unexpected == 0;
}

}  // namespace

// Options are read in pairs of name and value, and --clients may be repeated to run several sizes.
// Values are raised to at least 2 clients, 1 second and 0 ms; text that is not a number reads as 0
// first.
int main(int argc, char** argv) {
    std::vector<int> clients;
    double seconds = 10;
    int thinkMs = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--clients") clients.push_back(std::max(2, std::atoi(argv[i + 1])));
        if (arg == "--seconds") seconds = std::max(1.0, std::atof(argv[i + 1]));
        if (arg == "--think-ms") thinkMs = std::max(0, std::atoi(argv[i + 1]));
    }
    if (clients.empty()) clients = {100, 1000, 5000};
    // Every player holds a socket, so thousands of them can exceed the usual soft limit on open
    // files; it is raised to the hard limit.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    bool clean = true;
    // runOnce stands on the left of the && so that the remaining sizes still run after one has
    // failed.
    for (const int n : clients) clean = runOnce(n, seconds, thinkMs) && clean;
    return clean ? 0 : 1;
}
