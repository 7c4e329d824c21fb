#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
class HttpRequest;
struct HttpResponse;
}  // namespace engine

// A sprite that shows a local placeholder at once and swaps in a picture downloaded from a URL when it
// arrives. Downloaded pictures go into the texture cache under their URL, so a URL fetched once in this
// run shows at once the next time, with nothing sent. A failed download is tried again, up to
// _retryLimit more times; after that the placeholder stays.
//
// Only http and https URLs are fetched. A body counts as the picture only when it is a PNG or a JPEG of
// at most kMaxBodyBytes and at most kMaxPictureSide pixels a side; anything else (an HTML error page
// sent with status 200) is a failure. A sprite that is destroyed while its request is in flight is never
// called with the response.
class RemoteSprite : public engine::Sprite {
  public:
    static int _retryLimit;
    static constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;

    // Null when the placeholder cannot be shown and the URL is not cached.
    static RemoteSprite* createWithURL(const std::string& url, const std::string& placeholder);
    ~RemoteSprite() override;

    const char* kind() const override { return "RemoteSprite"; }

    // Drops the request held, if any, and sends a new one.
    void refreshAndDownloadInternal();
    void imageReceivedCallback(const engine::HttpResponse& response);
    // Counts a failure and tries again while within the limit.
    void downloadFailed();

    const std::string& url() const { return url_; }
    int retryCount() const { return retryCount_; }
    bool isDownloading() const { return request_ != nullptr; }

    static bool acceptsUrl(std::string_view url);
    // The picture in BODY, or nothing when it is not an acceptable PNG or JPEG.
    static std::optional<engine::Image> decodePicture(std::string_view body);

  protected:
    RemoteSprite() = default;

  private:
    bool initWithURL(const std::string& url, const std::string& placeholder);
    void dropRequest();
    void showDownloaded(engine::Image picture);

    std::string url_;
    std::shared_ptr<engine::HttpRequest> request_;
    int retryCount_ = 0;
};
