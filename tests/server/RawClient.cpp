/*
 * Drives one blocking TCP connection to a server on the loopback address and turns its byte stream
 * into separate messages. A receive appends its bytes to pending_, cutMessage moves each finished
 * message from there to ready_, and next hands them out oldest first. The waiting methods and both
 * logins are built on next or on the receive beneath it, so nothing is read from the socket unless
 * a caller is waiting. A successful login sets the session number that later frames carry, so it
 * has to come before requests that need a session.
 */
#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "net/JsonPayload.h"
#include "net/LoginProfile.h"
#include "net/LoginRequest.h"
#include "net/LoginSignature.h"
#include "net/RequestFrame.h"
#include "net/wire/BraceScanner.h"
#include "net/wire/Frame.h"

namespace Pawnloom::Testing {

RawClient::RawClient(int port) {
    descriptor_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After a failed connect the descriptor is -1, which connected() reports and which makes send
    // and receiveOnce return false at once.
    if (::connect(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    // Without TCP_NODELAY small frames could be held back and joined, which would blur timing
    // tests. SO_TIMESTAMPNS makes the kernel attach its own arrival time to what recvmsg returns.
    const int yes = 1;
    setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    setsockopt(descriptor_, SOL_SOCKET, SO_TIMESTAMPNS, &yes, sizeof yes);
}

RawClient::~RawClient() {
    close();
}

void RawClient::close() {
    // Can be called repeatedly: the destructor calls it again after a test's own close. Messages
    // already in ready_ stay available.
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

bool RawClient::send(std::string_view bytes) {
    if (descriptor_ < 0) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE would end
    // the test process. A partial write also counts as failure.
    return ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

// Does at most one recvmsg, so reads_ numbers the receives. False means a timeout, an error or a
// close; closedByServer_ tells the last apart.
bool RawClient::receiveOnce(std::chrono::milliseconds timeout) {
    if (descriptor_ < 0 || closedByServer_) return false;
    pollfd poller{descriptor_, POLLIN, 0};
    if (::poll(&poller, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char buffer[65536];
    iovec part{buffer, sizeof buffer};
    // The CMSG macros read headers in place, so the buffer needs the alignment of cmsghdr.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(descriptor_, &header, 0);
    if (got <= 0) {
        closedByServer_ = true;
        return false;
    }
    ++reads_;
    // Stands in when the receive carries no kernel stamp; the loop below overwrites it when there
    // is one.
    lastDelivered_ = std::chrono::system_clock::now();
    for (cmsghdr* item = CMSG_FIRSTHDR(&header); item != nullptr; item = CMSG_NXTHDR(&header, item)) {
        if (item->cmsg_level != SOL_SOCKET || item->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp{};
        std::memcpy(&stamp, CMSG_DATA(item), sizeof stamp);
        lastDelivered_ = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    all_.append(buffer, static_cast<std::size_t>(got));
    // One receive can complete several messages, and they then share its number and stamp.
    while (cutMessage()) {
    }
    return true;
}

bool RawClient::cutMessage() {
    // Too short to hold a header and any JSON worth scanning.
    if (pending_.size() < 5) return false;
    Pawnloom::wire::BraceScanner braces;
    const char* const json = pending_.data() + Pawnloom::wire::MessageHeaderSize;
    const char* const end = braces.scan(json, pending_.data() + pending_.size());
    // The message is still incomplete: pending_ stays untouched, and the scan starts again from
    // its first brace after the next receive.
    if (!braces.closed()) return false;
    const auto length = static_cast<std::size_t>(end - pending_.data());
    RawMessage message;
    message.kind = pending_[0];
    // The type is one character counted up from '0', so types above 9 go on through ASCII: ':'
    // gives 10.
    message.type = pending_[1] - '0';
    message.result = pending_[2] - '0';
    message.json =
        pending_.substr(Pawnloom::wire::MessageHeaderSize, length - Pawnloom::wire::MessageHeaderSize);
    message.arrived = std::chrono::steady_clock::now();
    message.delivered = lastDelivered_;
    message.read = reads_;
    ready_.push_back(std::move(message));
    pending_.erase(0, length);
    return true;
}

std::optional<RawMessage> RawClient::next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ready_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A receive that merely timed out goes round again, and the time left then ends the loop;
        // a closed connection ends it at once.
        if (left.count() <= 0 || (!receiveOnce(left) && (closedByServer_ || descriptor_ < 0))) break;
    }
    if (ready_.empty()) return std::nullopt;
    RawMessage message = std::move(ready_.front());
    ready_.erase(ready_.begin());
    return message;
}

// Messages that don't match are dropped for good, so a test has to expect them in the order they
// arrive.
std::optional<RawMessage> RawClient::expect(char kind, int type, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        std::optional<RawMessage> message = next(left);
        if (!message) return std::nullopt;
        if (message->kind == kind && message->type == type) return message;
    }
}

bool RawClient::waitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closedByServer_ && std::chrono::steady_clock::now() < deadline) {
        receiveOnce(std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now()));
    }
    return closedByServer_;
}

// A message queued earlier breaks the silence too, and is used up by the check.
bool RawClient::silentFor(std::chrono::milliseconds time) {
    return !next(time).has_value();
}

int RawClient::logIn(const std::string& name, const std::string& playerId, const std::string& key, int score,
                     bool registration) {
    LoginProfile profile;
    profile.userName = name;
    profile.accountId = playerId;
    profile.score = score;
    profile.isRegistration = registration;
    profile.country = "IN";
    return logIn(profile, key);
}

int RawClient::logIn(LoginProfile profile, const std::string& key) {
    if (profile.gameVersion.empty()) profile.gameVersion = "1.0.0";
    if (profile.packageId.empty()) profile.packageId = "com.pawnloom.ludo";
    if (!send(RequestFrame::login(buildAuthRequest(profile, getODataUTCDateFilter(), key)))) return 0;
    const std::optional<RawMessage> reply = expect('1', 0);
    if (!reply) return 0;
    // Kept before the result is checked, so a test can read the code of a refused login even
    // though 0 is returned.
    loginReply_ = *reply;
    if (reply->result != 0) return 0;
    const JsonPayload json(reply->json);
    session_ = json.integer("playersessionid");
    playerId_ = json.string("playerid");
    return session_;
}

std::string RawClient::frame(int code, std::string_view json) const {
    return RequestFrame::build(code, session_, json);
}

}  // namespace Pawnloom::Testing
