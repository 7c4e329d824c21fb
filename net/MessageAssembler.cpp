#include "net/MessageAssembler.h"

#include <cstdint>
#include <string>

#include "net/NetLog.h"

namespace Pawnloom {

namespace {

constexpr std::size_t HeaderSize = 4;
constexpr std::size_t ShortMessageSize = 8;
constexpr char ShortMessageKind = 0x02;

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void MessageAssembler::append(const char* bytes, std::size_t length) {
    buffer_.append(bytes, length);
}

bool MessageAssembler::next(std::string& message) {
    while (scan_ < buffer_.size()) {
        const char c = buffer_[scan_++];
        if (length_ == 0 && isWhitespace(c)) {
            start_ = scan_;
            continue;
        }
        ++length_;
        const bool closes = length_ > HeaderSize && closesObject(c);
        if ((closes && length_ > ShortMessageSize) ||
            (length_ == ShortMessageSize && isShortBinaryMessage())) {
            if (discarding_) {
                NetLog::write("dropped a server message of " + std::to_string(length_) + " bytes");
                ++dropped_;
                startNextMessage();
                continue;
            }
            message.assign(buffer_, start_, length_);
            startNextMessage();
            return true;
        }
    }
    if (!discarding_ && length_ > MaxPending) {
        NetLog::write("a server message passed " + std::to_string(MaxPending) + " bytes; dropping it");
        discarding_ = true;
    }
    keepOnlyIncompleteBytes();
    return false;
}

void MessageAssembler::clear() {
    buffer_.clear();
    start_ = 0;
    scan_ = 0;
    discarding_ = false;
    startNextMessage();
}

bool MessageAssembler::closesObject(char c) {
    if (inString_) {
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = false;
        }
        return false;
    }
    if (c == '"' && depth_ > 0) {
        inString_ = true;
    } else if (c == '{') {
        ++depth_;
    } else if (c == '}') {
        if (depth_ > 0) --depth_;
        return depth_ == 0;
    }
    return false;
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
    depth_ = 0;
    inString_ = false;
    escaped_ = false;
    discarding_ = false;
}

void MessageAssembler::keepOnlyIncompleteBytes() {
    if (discarding_) {
        buffer_.clear();
        start_ = 0;
        scan_ = 0;
        return;
    }
    if (start_ == 0) return;
    buffer_.erase(0, start_);
    scan_ -= start_;
    start_ = 0;
}

}  // namespace Pawnloom
