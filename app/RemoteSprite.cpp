/*
 * Shows a picture from a URL, with a placeholder until the download arrives. A texture cached
 * under the URL is used at once; otherwise a request is sent, and its callback either swaps in the
 * decoded picture or tries again. At most one request is held at a time, and it is dropped before
 * a new one starts or the sprite goes.
 */
#include "app/RemoteSprite.h"

#include <span>

#include "engine/render/PictureHeader.h"
#include "engine/render/TextureCache.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

int RemoteSprite::_retryLimit = 3;

RemoteSprite* RemoteSprite::createWithURL(const std::string& url, const std::string& placeholder) {
    auto* sprite = track(new RemoteSprite());
    sprite->setAnchorPoint({0.5f, 0.5f});
    if (!sprite->initWithURL(url, placeholder)) {
        // Not taken by anyone, it goes at the end of the frame; its request goes now.
        sprite->dropRequest();
        return nullptr;
    }
    return sprite;
}

RemoteSprite::~RemoteSprite() {
    dropRequest();
}

bool RemoteSprite::initWithURL(const std::string& url, const std::string& placeholder) {
    url_ = url;
    if (auto cached = engine::TextureCache::shared().get(url_)) {
        setTexture(std::move(cached), url_);
        return true;
    }
    // Without a usable placeholder the whole creation fails, and createWithURL returns null.
    if (!setTexture(placeholder)) return false;
    if (!acceptsUrl(url_)) {
        engine::log("picture: not downloading from a URL that is neither http nor https");
        // A refused URL still counts as success: the sprite stays on its placeholder.
        return true;
    }
    refreshAndDownloadInternal();
    return true;
}

bool RemoteSprite::acceptsUrl(std::string_view url) {
    return engine::HttpClient::isFetchable(url);
}

void RemoteSprite::dropRequest() {
    if (!request_) return;
    // The request's callback captures this sprite, so it is detached before the sprite lets go of
    // it.
    request_->detach();
    request_.reset();
}

void RemoteSprite::refreshAndDownloadInternal() {
    dropRequest();
    request_ = engine::HttpRequest::create(
        url_, url_, [this](const engine::HttpResponse& response) { imageReceivedCallback(response); });
    engine::Services::http().send(request_);
}

void RemoteSprite::imageReceivedCallback(const engine::HttpResponse& response) {
    std::optional<engine::Image> picture;
    // A body that arrives but cannot be used leaves the picture empty and is retried like a failed
    // transfer.
    if (response.succeeded) picture = decodePicture(response.body);
    if (!picture) {
        downloadFailed();
        return;
    }
    retryCount_ = 0;
    dropRequest();
    showDownloaded(std::move(*picture));
}

void RemoteSprite::showDownloaded(engine::Image picture) {
    engine::TextureCache& cache = engine::TextureCache::shared();
    cache.remove(url_);
    // Stored under the URL, the same key initWithURL looks up.
    setTexture(cache.addImage(std::move(picture), url_), url_);
}

void RemoteSprite::downloadFailed() {
    ++retryCount_;
    dropRequest();
    // With a limit of 3, failures 1 to 3 each send a new request at once and the fourth stops, so
    // four requests go out at most.
    if (retryCount_ <= _retryLimit) refreshAndDownloadInternal();
}

std::optional<engine::Image> RemoteSprite::decodePicture(std::string_view body) {
    if (body.empty() || body.size() > kMaxBodyBytes) return std::nullopt;
    const std::optional<engine::PictureHeader> header = engine::PictureHeader::read(body);
    // The size is checked from the header first, so an oversized picture is turned away before the
    // decoder runs.
    if (!header || header->width > kMaxPictureSide || header->height > kMaxPictureSide) return std::nullopt;
    std::optional<engine::Image> image = engine::Image::fromMemory(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    // The decoder must have read the picture the header announced, not something else in the bytes.
    if (!image || image->width() != header->width || image->height() != header->height) return std::nullopt;
    return image;
}
