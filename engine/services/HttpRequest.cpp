#include "engine/services/HttpRequest.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::create(std::string url, std::string tag, Handler handler) {
    return std::make_shared<HttpRequest>(std::move(url), std::move(tag), std::move(handler));
}

void HttpRequest::deliver(const HttpResponse& response) {
    // The handler may detach or drop this request; keep it alive for the length of the call.
    Handler handler = handler_;
    if (handler) handler(response);
}

}  // namespace engine
