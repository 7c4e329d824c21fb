/*
 * Cuts a growing byte buffer into frames, each a fixed-size header followed by one JSON object.
 * Bytes go in through append, and next is then called until it stops answering Frame; the start,
 * scan position and brace state carry an unfinished frame over to the following read. A bad header
 * or an oversized frame empties the buffer and leaves the reader broken for good.
 */
#include "server/FrameReader.h"

#include <algorithm>

namespace standin {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The session field: digits with an optional "-" from its first byte, then filler that carries nothing.
std::optional<long long> readSession(std::string_view field) {
    std::size_t i = 0;
    const bool negative = !field.empty() && field[0] == '-';
    if (negative) ++i;
    // "-12" followed by filler gives -12; an empty field or a lone "-" gives no value, which is
    // not the same as 0.
    if (i >= field.size() || !isDigit(field[i])) return std::nullopt;
    long long value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i) value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

}  // namespace

void FrameReader::append(const char* bytes, std::size_t length) {
    if (broken_) return;
    buffer_.append(bytes, length);
}

FrameReader::Status FrameReader::next(InboundFrame& frame) {
    if (broken_) return Status::Broken;
    if (!headerRead_) {
        Status status = Status::NeedMore;
        if (!readHeader(status)) {
            compact();
            return status;
        }
    }
    if (scanJson()) {
        finishFrame(frame);
        return Status::Frame;
    }
    // The extra byte in scanJson's limit lets scan_ pass kMaxFrame; without it this test would
    // stay false and an endless frame would keep answering NeedMore.
    if (scan_ - start_ > kMaxFrame) return fail("a frame of more than 64 KiB");
    compact();
    return Status::NeedMore;
}

bool FrameReader::readHeader(Status& status) {
    const std::string_view rest(buffer_.data() + start_, buffer_.size() - start_);
    if (rest.size() < kLoginHeader) return false;
    if (!isDigit(rest[0]) || !isDigit(rest[1]) || rest[2] != '0' || rest[3] != '0') {
        status = fail("a frame that does not start with a request code");
        return false;
    }
    current_ = InboundFrame{};
    current_.code = (rest[0] - '0') * 10 + (rest[1] - '0');
    current_.login = current_.code == InboundFrame::kLoginCode;
    const std::size_t header = current_.login ? kLoginHeader : kRequestHeader;
    // One byte beyond the header is needed to check for the brace. Until it arrives, status stays
    // NeedMore and the next call parses the header afresh.
    if (rest.size() <= header) return false;
    if (rest[header] != '{') {
        status = fail("a frame whose JSON does not start with {");
        return false;
    }
    if (!current_.login)
        current_.session =
            readSession(rest.substr(Pawnloom::wire::SessionFieldStart, Pawnloom::wire::SessionFieldSize));
    jsonStart_ = start_ + header;
    scan_ = jsonStart_;
    braces_.reset();
    headerRead_ = true;
    return true;
}

bool FrameReader::scanJson() {
    // Never look past the size limit, so one huge read costs no more than the limit.
    const std::size_t limit = std::min(buffer_.size(), start_ + kMaxFrame + 1);
    if (scan_ >= limit) return false;
    const char* const from = buffer_.data() + scan_;
    scan_ += static_cast<std::size_t>(braces_.scan(from, buffer_.data() + limit) - from);
    return braces_.closed();
}

void FrameReader::finishFrame(InboundFrame& frame) {
    current_.json.assign(buffer_, jsonStart_, scan_ - jsonStart_);
    frame = std::move(current_);
    current_ = InboundFrame{};
    start_ = scan_;
    headerRead_ = false;
}

FrameReader::Status FrameReader::fail(std::string reason) {
    broken_ = true;
    error_ = std::move(reason);
    buffer_.clear();
    buffer_.shrink_to_fit();
    start_ = 0;
    scan_ = 0;
    return Status::Broken;
}

void FrameReader::compact() {
    if (start_ == 0) return;
    buffer_.erase(0, start_);
    scan_ -= start_;
    // After a finished frame jsonStart_ still belongs to that frame and lies before start_. With
    // 20 and 300 the min subtracts 20 and gives 0, where a plain subtraction would wrap around.
    jsonStart_ -= std::min(jsonStart_, start_);
    start_ = 0;
    if (buffer_.empty()) buffer_.shrink_to_fit();
}

}  // namespace standin
