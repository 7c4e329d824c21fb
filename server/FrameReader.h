#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "net/wire/BraceScanner.h"
#include "net/wire/Frame.h"
#include "server/InboundFrame.h"

namespace standin {

// Splits a client's byte stream into frames. Frames come back to back with no delimiter, several in one read
// or one over several reads; a frame's JSON object ends at the brace that closes it, braces inside strings
// and escapes not counting. Each byte is looked at once, however the stream is cut. A frame longer than
// kMaxFrame, or a header that is not one, breaks the stream for good: the connection is to be closed.
class FrameReader {
  public:
    static constexpr std::size_t kMaxFrame = 64 * 1024;
    static constexpr std::size_t kLoginHeader = Pawnloom::wire::LoginHeaderSize;
    static constexpr std::size_t kRequestHeader = Pawnloom::wire::RequestHeaderSize;

    enum class Status { Frame, NeedMore, Broken };

    void append(const char* bytes, std::size_t length);
    // The next complete frame into frame; Broken once the stream cannot be read on.
    Status next(InboundFrame& frame);

    const std::string& error() const { return error_; }
    std::size_t buffered() const { return buffer_.size() - start_; }

  private:
    Status fail(std::string reason);
    // Reads the header once its bytes are there; false when they are not (yet) a header.
    bool readHeader(Status& status);
    bool scanJson();
    void finishFrame(InboundFrame& frame);
    void compact();

    std::string buffer_;
    std::size_t start_ = 0;  // first byte of the current frame
    std::size_t scan_ = 0;   // next byte of the JSON to look at
    bool headerRead_ = false;
    InboundFrame current_;
    std::size_t jsonStart_ = 0;
    Pawnloom::wire::BraceScanner braces_;
    bool broken_ = false;
    std::string error_;
};

}  // namespace standin
