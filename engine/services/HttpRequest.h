#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/HttpResponse.h"

namespace engine {

// One GET request. Whoever holds it may detach it: its response then reaches nobody, which is how a
// sprite that goes away before its picture arrives keeps from being called. Detach and delivery both
// happen on the main thread.
class HttpRequest {
  public:
    using Handler = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<HttpRequest> create(std::string url, std::string tag, Handler handler);

    const std::string& url() const { return url_; }
    const std::string& tag() const { return tag_; }

    void detach() { handler_ = nullptr; }
    bool attached() const { return static_cast<bool>(handler_); }

    // Hands RESPONSE to the handler, if there still is one.
    void deliver(const HttpResponse& response);

    HttpRequest(std::string url, std::string tag, Handler handler)
        : url_(std::move(url)), tag_(std::move(tag)), handler_(std::move(handler)) {}

  private:
    const std::string url_;
    const std::string tag_;
    Handler handler_;
};

}  // namespace engine
