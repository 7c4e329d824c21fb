#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "net/wire/BraceScanner.h"

namespace Pawnloom {

// Splits the received byte stream into server messages. A message is its 4 header bytes and one JSON
// object, and ends at the "}" that closes that object (braces inside strings and escapes do not count), once
// it is longer than 8 bytes; an 8-byte message that starts with 0x02 and carries a big-endian int of 0 or
// less in bytes 4-7 stands on its own. Whitespace between messages is skipped.
//
// A damaged message (a stray "{", an unescaped quote) never closes by the count. The protocol's own rule
// ends a message at a read that ends in "}": when such a read leaves a message open and the next bytes
// start a new message, the open one was damaged and is dropped there. A message that grows past MaxPending
// bytes is dropped too: its bytes are let go at once, however much one append carries, and the stream finds
// its footing again where its braces close or at the end of the next append that ends in "}". So a damaged
// message costs that message and never the rest of the connection.
class MessageAssembler {
  public:
    static constexpr std::size_t MaxPending = 256 * 1024;

    void append(const char* bytes, std::size_t length);
    // Moves the next complete message into message; false when none is complete yet.
    bool next(std::string& message);
    void clear();

    // True while the bytes of an incomplete message are held (or being dropped).
    bool hasPending() const { return length_ > 0; }
    std::size_t pendingSize() const { return buffer_.size() - start_; }
    std::size_t droppedMessages() const { return dropped_; }

  private:
    enum class Verdict { Continues, Damaged, Undecided };

    // Looks at the next byte of the current message; true when it completes the message.
    bool takeByte();
    void takeMessage(std::string& message);
    bool isShortBinaryMessage() const;
    void startNextMessage();
    void dropCurrentMessage();
    // Takes bytes until the message is 8 bytes long; true when they make a whole short message.
    bool takeHeadBytes();
    // Where a scan of the message's body must stop for the loop to decide something.
    std::size_t bodyLimit() const;
    bool scanBody(std::size_t limit);
    bool isFooting(std::size_t offset) const;
    Verdict damagedAt(std::size_t footing) const;
    void keepOnlyIncompleteBytes();

    std::string buffer_;
    std::size_t start_ = 0;   // first byte of the current message in buffer_
    std::size_t scan_ = 0;    // next byte of buffer_ to look at
    std::size_t length_ = 0;  // bytes of the current message looked at, dropped ones included
    wire::BraceScanner braces_;
    bool discarding_ = false;
    std::size_t dropped_ = 0;
    // Offsets in buffer_ just past appends that ended in "}", where a dropped message ends at the latest.
    std::vector<std::size_t> footings_;
};

}  // namespace Pawnloom
