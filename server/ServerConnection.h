#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "server/FrameReader.h"

namespace standin {

// One client connection of the poll loop: what it sent and has not been read as a frame yet, and what the
// server queued for it, sent one message at a time at the pace.
struct ServerConnection {
    using Clock = std::chrono::steady_clock;

    long long id = 0;
    int descriptor = -1;
    FrameReader reader;
    std::vector<std::string> queue;  // messages not yet handed to the socket
    std::size_t queueHead = 0;
    std::string writing;  // the rest of a message the socket took only part of
    Clock::time_point nextSend{};
    bool closeWhenSent = false;
    bool closing = false;
    bool watchingWritable = false;
};

}  // namespace standin
