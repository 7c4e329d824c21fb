#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

struct HttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    long maxRedirects = 5;
};

// Fetches over http and https on one worker thread (all transfers of the client run side by side on
// it) and hands the responses over on the main thread, inside poll(), which the frame loop calls once a
// frame. Only http and https are fetched, redirects included; TLS peers are verified. The HTTP library and
// the worker start with the first request sent; without the library every request fails with the reason.
class HttpClient {
  public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game's downloads share.
    static HttpClient& shared();

    // Starts REQUEST. A URL that is not http or https is refused without touching the network; its
    // failure is delivered like any other response.
    void send(std::shared_ptr<HttpRequest> request);

    // Main thread: delivers every response that has arrived since the last call; returns how many
    // requests finished (detached ones included).
    std::size_t poll();

    // Requests sent whose response has not yet gone through poll().
    std::size_t pending() const { return pending_.load(); }

    static bool isFetchable(std::string_view url);

  private:
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        HttpResponse response;
    };
    class Worker;

    void finish(std::shared_ptr<HttpRequest> request, HttpResponse response);

    const HttpOptions options_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<HttpRequest>> inbox_;
    std::vector<Finished> outbox_;
    std::atomic<std::size_t> pending_{0};
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
