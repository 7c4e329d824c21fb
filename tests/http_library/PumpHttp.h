#pragma once

#include <chrono>
#include <thread>

#include "engine/services/HttpClient.h"

// Polls CLIENT the way the frame loop does until nothing is pending or five seconds have passed.
inline void pumpHttpUntilIdle(engine::HttpClient& client) {
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (client.pending() > 0 && std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
}
