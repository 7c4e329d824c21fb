/*
 * Passes pictures from queue_ through the worker's decode() into ready_, from which makeResident()
 * makes cached textures and keeps them in held_. Alongside runs wanted_, the names still asked
 * for: release() cancels a picture by removing its name, which the worker checks before decoding
 * and makeResident() before building a texture. frame_ goes up with each makeResident() and stamps
 * requests, so release() can tell old ones from new.
 */
#include "engine/render/Preloader.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_thread.h>

#include "engine/render/DisplayScale.h"
#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Preloader::Preloader(TextureCache& textures, std::size_t waitingBudget)
    : textures_(textures), waitingBudget_(waitingBudget) {}

Preloader::~Preloader() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. A decode under way is finished before join() returns.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Preloader& Preloader::shared() {
    static Preloader preloader(TextureCache::shared());
    return preloader;
}

void Preloader::preload(const std::vector<std::string>& names) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& name : names) {
            if (name.empty()) continue;
            if (auto cached = textures_.get(name)) {
                held_.emplace_back(frame_, std::move(cached));
                continue;
            }
            // Asking again for a pending name only renews its frame, which carries it past the
            // next release; it isn't queued twice.
            const auto [wanted, added] = wanted_.insert_or_assign(name, frame_);
            // The cache is asked here, on the calling thread, so the worker never touches it.
            if (added) queue_.push_back({name, textures_.keepsFullResolution(name)});
        }
        if (queue_.empty()) return;
    }
    // One worker for the game's life, started by the first preload.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

Preloader::Decoded Preloader::decode(const Queued& queued) {
    Decoded decoded{queued.name, Image::fromResource(queued.name)};
    if (!decoded.image) return decoded;
    // Noted before the image may be shrunk, because the texture is given the file's own size too.
    decoded.fileWidth = decoded.image->width();
    decoded.fileHeight = decoded.image->height();
    if (!queued.whole) decoded.scale = Texture::storedScaleFor(DisplayScale::screenPixelsPerPicturePixel());
    if (decoded.scale < 1) decoded.image = Texture::storedImage(*decoded.image, decoded.scale);
    return decoded;
}

// Call with mutex_ held. The budget is checked before a decode, not against its result: with 3 of
// 4 MiB waiting, a 10 MiB picture is still decoded, and the worker then pauses at 13.
bool Preloader::workerMayDecode() const {
    return !queue_.empty() && (ready_.empty() || readyBytes_ < waitingBudget_);
}

void Preloader::dropWaiting(const Decoded& decoded) {
    if (decoded.image) readyBytes_ -= decoded.image->byteCount();
}

void Preloader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || workerMayDecode(); });
        if (stopping_) {
            // SDL keeps each thread's last error in storage of its own, which a thread it did not start
            // must hand back before it ends.
            SDL_TLSCleanup();
            return;
        }
        Queued queued = std::move(queue_.front());
        queue_.pop_front();
        // A name released while decoding and then asked for again is queued anew; if the first
        // result has been taken by now, this second entry is skipped.
        if (wanted_.count(queued.name) != 0) {
            // Set before unlocking, since the picture is in neither queue_ nor ready_ during the
            // decode and idle() would otherwise report true.
            decoding_ = true;
            lock.unlock();
            Decoded decoded = decode(queued);
            lock.lock();
            decoding_ = false;
            if (decoded.image) readyBytes_ += decoded.image->byteCount();
            ready_.push_back(std::move(decoded));
        }
        if (!workerMayDecode()) decodedAll_.notify_all();
    }
}

int Preloader::makeResident(std::chrono::microseconds budget) {
    ++frame_;
    const auto start = std::chrono::steady_clock::now();
    int taken = 0;
    // Time is checked only between pictures, so the last one may overrun the budget. Given-up
    // pictures don't count as taken, but failed decodes do.
    while (taken == 0 || std::chrono::steady_clock::now() - start < budget) {
        Decoded decoded;
        unsigned long askedIn = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ready_.empty()) break;
            decoded = std::move(ready_.front());
            ready_.pop_front();
            dropWaiting(decoded);
            wake_.notify_one();
            const auto wanted = wanted_.find(decoded.name);
            // Given up by a release while it was decoding.
            if (wanted == wanted_.end()) continue;
            askedIn = wanted->second;
            wanted_.erase(wanted);
        }
        // Runs without the lock, so that the worker can go on during an upload.
        take(std::move(decoded), askedIn);
        ++taken;
    }
    return taken;
}

void Preloader::take(Decoded decoded, unsigned long frame) {
    if (!decoded.image) {
        SDL_Log("Preloader: cannot decode picture \"%s\"", decoded.name.c_str());
        failures_.push_back(decoded.name);
        return;
    }
    // Whoever loaded it meanwhile has it already: it is neither replaced nor uploaded a second time.
    if (auto cached = textures_.get(decoded.name)) {
        held_.emplace_back(frame, std::move(cached));
        return;
    }
    auto texture = decoded.scale < 1
                       ? std::make_shared<Texture>(std::move(*decoded.image), decoded.scale,
                                                   decoded.fileWidth, decoded.fileHeight, decoded.name)
                       : std::make_shared<Texture>(std::move(*decoded.image), decoded.name);
    // Found to be a sheet or a tile set while it was decoding.
    if (textures_.keepsFullResolution(decoded.name)) texture->keepFullResolution();
    textures_.put(decoded.name, texture);
    if (GlContext::liveGeneration() != 0) texture->glName();
    // Stamped with the frame of the request, not the current one, so release() judges it by when
    // it was asked for.
    held_.emplace_back(frame, std::move(texture));
}

void Preloader::release() {
    // Something asked for at frame 5 goes once makeResident() has moved frame_ to 6; something
    // asked for after that call stays.
    const auto older = [this](unsigned long frame) { return frame < frame_; };
    std::erase_if(held_, [&](const auto& entry) { return older(entry.first); });
    std::lock_guard<std::mutex> lock(mutex_);
    // Must come first, as the two filters below look names up in wanted_.
    std::erase_if(wanted_, [&](const auto& entry) { return older(entry.second); });
    std::erase_if(queue_, [this](const Queued& queued) { return wanted_.count(queued.name) == 0; });
    std::erase_if(ready_, [this](const Decoded& decoded) {
        if (wanted_.count(decoded.name) != 0) return false;
        dropWaiting(decoded);
        return true;
    });
    wake_.notify_one();
    // Emptying the queue can end a wait while the worker sleeps, so the waiters are woken from
    // here.
    if (!workerMayDecode() && !decoding_) decodedAll_.notify_all();
}

bool Preloader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && ready_.empty() && !decoding_;
}

bool Preloader::waitForDecoding(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // True can also mean the budget is full with names still queued; only idle() tells that
    // everything is through.
    return decodedAll_.wait_for(lock, timeout, [this] { return !workerMayDecode() && !decoding_; });
}

std::size_t Preloader::waitingBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readyBytes_;
}

}  // namespace engine
