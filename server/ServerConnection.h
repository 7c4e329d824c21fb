#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    std::vector<std::string> queue;  // messages not yet handed to the socket, from queueHead on
    std::size_t queueHead = 0;
    std::string writing;  // what goes out in the next writes, from writtenOf on
    std::size_t writtenOf = 0;
    std::size_t queuedBytes = 0;  // of queue and writing together
    Clock::time_point nextSend{};
    Clock::time_point acceptedAt{};
    bool loggedIn = false;
    // Since when the reader has held part of a frame.
    std::optional<Clock::time_point> partialSince;
    // Since when reading is paused because too much output waits.
    std::optional<Clock::time_point> fullSince;
    // The client hung up or its socket failed: what it sent is read to the end, whatever waits.
    bool hungUp = false;
    // The queue went over the cap: its memory goes back to the system once it drains.
    bool trimWhenDrained = false;
    bool closeWhenSent = false;
    bool closing = false;
    bool watchingWritable = false;
    std::uint32_t watchedEvents = 0;  // what the epoll set watches for it
};

}  // namespace standin
