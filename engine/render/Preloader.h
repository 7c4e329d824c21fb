#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture;
class TextureCache;

// Pictures a coming scene will draw, made ready while the current one shows: decoded on a worker thread and
// made the size the screen shows them (see Texture), then put in the texture cache (and uploaded, when a GL
// context is live) a few at a time on the main thread, within a budget of each frame. The worker keeps only a
// few MiB of pictures waiting for the main thread; past that it waits for them to be taken before it decodes
// the next. A scene built afterwards finds them resident and only makes its nodes. The decoded pixels pass
// from the worker to the main thread under a lock; GL is only ever called on the main thread.
//
// What it made resident (or found resident already) is held until release(), which the platform calls after
// each scene replacement, when the scene that draws the pictures holds them itself; what was not ready by
// then is given up, since that scene has loaded it on its own. A release lets go only of what was asked for
// before the frame it comes in: the pictures the incoming scene asks for as it enters stay.
class Preloader {
  public:
    // How many bytes of decoded pictures may wait for the main thread before the worker waits too (one
    // picture always may, whatever its size).
    static constexpr std::size_t kWaitingBudget = std::size_t{4} << 20;

    explicit Preloader(TextureCache& textures, std::size_t waitingBudget = kWaitingBudget);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    static Preloader& shared();

    // Queues picture files (resource names) for decoding; one already cached, queued or decoding is skipped.
    void preload(const std::vector<std::string>& names);
    // On the main thread: takes decoded pictures into the cache until BUDGET has passed (at least one a
    // call, when one is ready). A picture someone loaded meanwhile is left as it is. Returns how many it
    // took.
    int makeResident(std::chrono::microseconds budget);
    // Lets go of the textures it holds and gives up what is not resident yet.
    void release();

    // Whether nothing is queued, decoding or waiting for the main thread.
    bool idle() const;
    // Blocks until the worker has decoded everything queued or waits for the main thread to take what it
    // decoded, or TIMEOUT passed; true unless it timed out.
    bool waitForDecoding(std::chrono::milliseconds timeout);
    // Bytes of decoded pictures waiting for the main thread now.
    std::size_t waitingBytes() const;
    // Names that could not be decoded (a missing or damaged file), in the order found; also logged.
    const std::vector<std::string>& failures() const { return failures_; }
    // How many textures it holds now.
    std::size_t held() const { return held_.size(); }

  private:
    struct Queued {
        std::string name;
        bool whole = false;  // drawn in parts: every pixel goes to the GPU
    };
    struct Decoded {
        std::string name;
        std::optional<Image> image;  // at `scale` of the file's picture
        float scale = 1;
        int fileWidth = 0;
        int fileHeight = 0;
    };

    static Decoded decode(const Queued& queued);
    bool workerMayDecode() const;
    void dropWaiting(const Decoded& decoded);
    void work();
    void take(Decoded decoded, unsigned long frame);

    TextureCache& textures_;
    const std::size_t waitingBudget_;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decodedAll_;
    std::deque<Queued> queue_;
    std::deque<Decoded> ready_;
    std::size_t readyBytes_ = 0;
    // Queued, decoding or ready, with the frame it was asked for in; a release forgets the older ones, and
    // the worker and the main thread then drop what comes of them.
    std::map<std::string, unsigned long, std::less<>> wanted_;
    bool decoding_ = false;
    bool stopping_ = false;

    // The main thread's own.
    unsigned long frame_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::pair<unsigned long, std::shared_ptr<Texture>>> held_;
    std::thread worker_;
};

}  // namespace engine
