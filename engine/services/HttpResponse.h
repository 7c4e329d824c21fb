#pragma once

#include <string>

namespace engine {

// What came back for one request. succeeded is true only for a complete answer with a 2xx status;
// status is 0 when no HTTP answer arrived (refused URL, no connection, timeout, body too large).
struct HttpResponse {
    std::string url;
    std::string tag;
    long status = 0;
    bool succeeded = false;
    std::string body;
    std::string error;
};

}  // namespace engine
