#include <link.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "engine/services/HttpClient.h"
#include "engine/services/Services.h"
#include "tests/engine_services/LoopbackServer.h"
#include "tests/http_library/PumpHttp.h"

namespace engine {
namespace {

bool httpLibraryMapped() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, "libcurl.so") ? 1 : 0;
               },
               nullptr) != 0;
}

// An offline run makes clients, polls them every frame and may refuse a URL that is not http: none of
// that maps the library. The first request that goes out does, and it is answered.
TEST(HttpLibraryFirstUse, MappedOnlyWhenTheFirstRequestGoesOut) {
    ASSERT_FALSE(httpLibraryMapped()) << "the program names the HTTP library as a needed library";
    LoopbackServer server;
    server.on("/avatar.png", {200, "image/png", "picture", "", {}});

    Services::deliver();
    HttpClient client;
    std::optional<HttpResponse> refused;
    client.send(
        HttpRequest::create("file:///etc/hostname", "f", [&](const HttpResponse& r) { refused = r; }));
    pumpHttpUntilIdle(client);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    EXPECT_FALSE(httpLibraryMapped()) << "mapped before any request went out";

    std::optional<HttpResponse> fetched;
    client.send(
        HttpRequest::create(server.url("/avatar.png"), "a", [&](const HttpResponse& r) { fetched = r; }));
    pumpHttpUntilIdle(client);
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(fetched->succeeded) << fetched->error;
    EXPECT_EQ(fetched->body, "picture");
    EXPECT_TRUE(httpLibraryMapped());
}

}  // namespace
}  // namespace engine
