/*
 * Runs one blocking connect and login away from the polling thread, then hands over the open
 * descriptor. The worker and its owner meet only in the fields guarded by mutex_, and the
 * descriptor has one holder at a time: the local socket, then this record, then whoever takes it.
 */
#include "net/ConnectAttempt.h"

#include <unistd.h>

#include <system_error>
#include <thread>

#include "net/LoginRequest.h"
#include "net/LoginSignature.h"
#include "net/NetLog.h"
#include "net/RequestFrame.h"
#include "net/Socket.h"

namespace Pawnloom {

std::shared_ptr<ConnectAttempt> ConnectAttempt::start(std::string host, int port, LoginProfile profile,
                                                      std::string key, Timestamp timestamp) {
    auto attempt = std::make_shared<ConnectAttempt>(std::move(host), port, std::move(profile), std::move(key),
                                                    std::move(timestamp));
    try {
        // The lambda holds its own shared_ptr, so the record outlives an owner that drops it
        // during the connect.
        std::thread([attempt] { attempt->run(); }).detach();
    } catch (const std::system_error& error) {
        NetLog::write(std::string("could not start the connect thread: ") + error.what());
        std::lock_guard lock(attempt->mutex_);
        // A thread that cannot start looks to the poller like any failed connect.
        attempt->outcome_ = Outcome::Failed;
    }
    return attempt;
}

ConnectAttempt::ConnectAttempt(std::string host, int port, LoginProfile profile, std::string key,
                               Timestamp timestamp)
    : host_(std::move(host)),
      port_(port),
      profile_(std::move(profile)),
      key_(std::move(key)),
      timestamp_(timestamp ? std::move(timestamp) : Timestamp(getODataUTCDateFilter)) {}

ConnectAttempt::~ConnectAttempt() {
    // Needs no lock: the last shared_ptr is gone, so no other thread can reach the record.
    if (descriptor_ >= 0) ::close(descriptor_);
}

void ConnectAttempt::run() {
    Utility::Socket socket(nullptr);
    // Connects before taking the lock, so outcome and cancel do not wait for it.
    const bool connected = socket.sockConnect(host_, port_, 1) == 1;
    std::lock_guard lock(mutex_);
    // The outcome stays Pending after a cancel, so polling a cancelled attempt would never end.
    if (cancelled_) return;
    if (!connected) {
        outcome_ = Outcome::Failed;
        return;
    }
    // The login goes out under the lock, so that a disconnect either comes first and stops it or comes after.
    const std::string frame = RequestFrame::login(buildAuthRequest(profile_, timestamp_(), key_));
    loginSent_ = socket.sockSend(frame.data(), frame.size());
    if (!loginSent_) NetLog::write("the login was not sent in full");
    descriptor_ = socket.releaseDescriptor();
    // Connected even if the login was cut short; loginSent tells the two apart.
    outcome_ = Outcome::Connected;
}

ConnectAttempt::Outcome ConnectAttempt::outcome() {
    std::lock_guard lock(mutex_);
    return outcome_;
}

int ConnectAttempt::takeDescriptor(bool& loginSent) {
    std::lock_guard lock(mutex_);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    loginSent = loginSent_;
    return descriptor;
}

void ConnectAttempt::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        // Keeps the destructor from closing the same number again, which may by then belong to
        // another file.
        descriptor_ = -1;
    }
}

}  // namespace Pawnloom
