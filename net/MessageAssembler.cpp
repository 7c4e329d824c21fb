#include "net/MessageAssembler.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "net/NetLog.h"
#include "net/wire/Frame.h"

namespace Pawnloom {

namespace {

using wire::MessageHeaderSize;
using wire::ShortMessageKind;
using wire::ShortMessageSize;

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void MessageAssembler::append(const char* bytes, std::size_t length) {
    if (length == 0) return;
    buffer_.append(bytes, length);
    if (bytes[length - 1] == '}') footings_.push_back(buffer_.size());
}

bool MessageAssembler::next(std::string& message) {
    while (true) {
        if (length_ > ShortMessageSize && isFooting(scan_)) {
            // A read ended in "}" with the message still open: a whole message by the protocol's rule.
            const Verdict verdict = discarding_ ? Verdict::Damaged : damagedAt(scan_);
            if (verdict == Verdict::Damaged) {
                dropCurrentMessage();
                continue;
            }
            if (verdict == Verdict::Undecided) break;
        }
        if (scan_ >= buffer_.size()) break;
        if (length_ == 0 && isWhitespace(buffer_[scan_])) {
            start_ = ++scan_;
            continue;
        }
        if (!discarding_ && length_ > MaxPending) {
            NetLog::write("a server message passed " + std::to_string(MaxPending) + " bytes; dropping it");
            discarding_ = true;
        }
        // Nothing of a dropped message is kept, however much one append brought.
        if (discarding_) start_ = scan_;
        const bool complete = length_ < ShortMessageSize ? takeHeadBytes() : scanBody(bodyLimit());
        if (!complete) continue;
        if (discarding_) {
            dropCurrentMessage();
            continue;
        }
        takeMessage(message);
        return true;
    }
    if (discarding_) start_ = scan_;
    keepOnlyIncompleteBytes();
    return false;
}

bool MessageAssembler::takeHeadBytes() {
    while (length_ < ShortMessageSize && scan_ < buffer_.size()) {
        if (takeByte()) return true;
    }
    return false;
}

std::size_t MessageAssembler::bodyLimit() const {
    // Never past the size cap or the next footing, where the loop has something to decide.
    std::size_t limit = buffer_.size();
    if (!discarding_) limit = std::min(limit, scan_ + (MaxPending + 1 - std::min(length_, MaxPending + 1)));
    for (const std::size_t footing : footings_) {
        if (footing > scan_) return std::min(limit, footing);
    }
    return limit;
}

bool MessageAssembler::scanBody(std::size_t limit) {
    if (limit <= scan_) return false;
    const char* const from = buffer_.data() + scan_;
    const auto taken = static_cast<std::size_t>(braces_.scan(from, buffer_.data() + limit) - from);
    scan_ += taken;
    length_ += taken;
    return braces_.closed();
}

bool MessageAssembler::isFooting(std::size_t offset) const {
    return std::find(footings_.begin(), footings_.end(), offset) != footings_.end();
}

MessageAssembler::Verdict MessageAssembler::damagedAt(std::size_t footing) const {
    // What follows a read that ended inside a message tells whether that message went on or the server
    // sent it broken: JSON goes on after an inner "}" with a comma or a closing bracket, never with the
    // "1" or "2" that starts a message, which a header confirms by its "{" at byte 4.
    if (footing >= buffer_.size()) return Verdict::Undecided;
    const char kind = buffer_[footing];
    if (kind != wire::ReplyKind && kind != wire::UpdateKind) return Verdict::Continues;
    if (buffer_.size() - footing <= MessageHeaderSize) return Verdict::Undecided;
    return buffer_[footing + MessageHeaderSize] == '{' ? Verdict::Damaged : Verdict::Continues;
}

void MessageAssembler::takeMessage(std::string& message) {
    // Whichever is shorter is copied: the message, or the bytes behind it. Copying the bytes behind every
    // message of a long burst would cost the square of the burst.
    if (start_ != 0 || buffer_.size() - length_ > length_) {
        message.assign(buffer_, start_, length_);
        startNextMessage();
        return;
    }
    // A message at the front with less behind it (the usual case: one message a read, or the tail of a
    // long one) changes hands without a copy; only the bytes behind it are copied back.
    message.swap(buffer_);
    buffer_.assign(message, length_, std::string::npos);
    message.resize(length_);
    footings_.erase(
        std::remove_if(footings_.begin(), footings_.end(), [&](std::size_t f) { return f <= length_; }),
        footings_.end());
    for (std::size_t& footing : footings_) footing -= length_;
    scan_ -= length_;
    startNextMessage();
}

bool MessageAssembler::takeByte() {
    const char c = buffer_[scan_++];
    ++length_;
    const bool closes = length_ > MessageHeaderSize && braces_.take(c);
    return (closes && length_ > ShortMessageSize) || (length_ == ShortMessageSize && isShortBinaryMessage());
}

void MessageAssembler::dropCurrentMessage() {
    NetLog::write("dropped a server message of " + std::to_string(length_) + " bytes");
    ++dropped_;
    start_ = scan_;
    startNextMessage();
}

void MessageAssembler::clear() {
    buffer_.clear();
    footings_.clear();
    start_ = 0;
    scan_ = 0;
    startNextMessage();
}

bool MessageAssembler::isShortBinaryMessage() const {
    if (buffer_[start_] != ShortMessageKind) return false;
    const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(buffer_[start_ + i]); };
    const auto value =
        static_cast<std::int32_t>((std::uint32_t{byte(4)} << 24) | (std::uint32_t{byte(5)} << 16) |
                                  (std::uint32_t{byte(6)} << 8) | std::uint32_t{byte(7)});
    return value <= 0;
}

void MessageAssembler::startNextMessage() {
    start_ = scan_;
    length_ = 0;
    braces_.reset();
    discarding_ = false;
}

void MessageAssembler::keepOnlyIncompleteBytes() {
    // Footings behind the scan have served their turn; one just at it may still have a decision to make.
    footings_.erase(
        std::remove_if(footings_.begin(), footings_.end(), [&](std::size_t f) { return f < scan_; }),
        footings_.end());
    if (start_ == 0) return;
    buffer_.erase(0, start_);
    scan_ -= start_;
    for (std::size_t& footing : footings_) footing -= start_;
    start_ = 0;
}

}  // namespace Pawnloom
