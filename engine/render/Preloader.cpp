#include "engine/render/Preloader.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_thread.h>

#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Preloader::Preloader(TextureCache& textures) : textures_(textures) {}

Preloader::~Preloader() {
    {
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
            const auto [wanted, added] = wanted_.insert_or_assign(name, frame_);
            if (added) queue_.push_back(name);
        }
        if (queue_.empty()) return;
    }
    // One worker for the game's life, started by the first preload.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void Preloader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps each thread's last error in storage of its own, which a thread it did not start
            // must hand back before it ends.
            SDL_TLSCleanup();
            return;
        }
        std::string name = std::move(queue_.front());
        queue_.pop_front();
        if (wanted_.count(name) != 0) {
            decoding_ = true;
            lock.unlock();
            std::optional<Image> image = Image::fromResource(name);
            lock.lock();
            decoding_ = false;
            ready_.push_back({std::move(name), std::move(image)});
        }
        if (queue_.empty()) decodedAll_.notify_all();
    }
}

int Preloader::makeResident(std::chrono::microseconds budget) {
    ++frame_;
    const auto start = std::chrono::steady_clock::now();
    int taken = 0;
    while (taken == 0 || std::chrono::steady_clock::now() - start < budget) {
        Decoded decoded;
        unsigned long askedIn = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ready_.empty()) break;
            decoded = std::move(ready_.front());
            ready_.pop_front();
            const auto wanted = wanted_.find(decoded.name);
            // Given up by a release while it was decoding.
            if (wanted == wanted_.end()) continue;
            askedIn = wanted->second;
            wanted_.erase(wanted);
        }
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
    auto texture = std::make_shared<Texture>(std::move(*decoded.image), decoded.name);
    textures_.put(decoded.name, texture);
    if (GlContext::liveGeneration() != 0) texture->glName();
    held_.emplace_back(frame, std::move(texture));
}

void Preloader::release() {
    const auto older = [this](unsigned long frame) { return frame < frame_; };
    std::erase_if(held_, [&](const auto& entry) { return older(entry.first); });
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(wanted_, [&](const auto& entry) { return older(entry.second); });
    std::erase_if(queue_, [this](const std::string& name) { return wanted_.count(name) == 0; });
    if (queue_.empty() && !decoding_) decodedAll_.notify_all();
}

bool Preloader::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && ready_.empty() && !decoding_;
}

bool Preloader::waitForDecoding(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return decodedAll_.wait_for(lock, timeout, [this] { return queue_.empty() && !decoding_; });
}

}  // namespace engine
