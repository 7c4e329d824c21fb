/*
 * Checks how HTTP requests fail when the library behind them cannot be loaded, and which files
 * CurlLibrary refuses to open. The first test names a file that does not exist before any request
 * is sent, because the choice cannot be changed once the library has been looked for. The second
 * calls open directly and compares the reasons it gives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/CurlLibrary.h"
#include "engine/services/HttpClient.h"
#include "tests/engine_services/LoopbackServer.h"
#include "tests/http_library/PumpHttp.h"

namespace engine {
namespace {

const std::string kMissingFile = "/nonexistent/pawnloom/libcurl.so.4";

// Counts matches that do not overlap, as the search resumes behind each one: "aa" is found twice
// in "aaaa". PART must not be empty, or the search would never move on.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Without the library every request fails the way a failed transfer does, naming the library, and the
// reason is logged once however many requests fail; no request reaches the network.
TEST(HttpLibraryMissing, EveryRequestFailsWithTheReason) {
    ASSERT_TRUE(CurlLibrary::useFileForTests(kMissingFile));
    LoopbackServer server;
    server.on("/avatar.png", {200, "image/png", "picture", "", {}});
    HttpClient first;
    HttpClient second;
    std::optional<HttpResponse> responses[3];

    // Capturing starts before the first send and ends after both clients are idle, so the log is
    // caught wherever in between it is written.
    testing::internal::CaptureStderr();
    first.send(HttpRequest::create(server.url("/avatar.png"), "a",
                                   [&](const HttpResponse& r) { responses[0] = r; }));
    EXPECT_FALSE(responses[0]) << "delivered inside send";
    first.send(HttpRequest::create(server.url("/avatar.png"), "b",
                                   [&](const HttpResponse& r) { responses[1] = r; }));
    second.send(HttpRequest::create(server.url("/avatar.png"), "c",
                                    [&](const HttpResponse& r) { responses[2] = r; }));
    pumpHttpUntilIdle(first);
    pumpHttpUntilIdle(second);
    const std::string log = testing::internal::GetCapturedStderr();

    for (const auto& response : responses) {
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->succeeded);
        EXPECT_EQ(response->status, 0);
        EXPECT_NE(response->error.find(kMissingFile + " could not be loaded"), std::string::npos)
            << response->error;
    }
    EXPECT_EQ(responses[1]->tag, "b");
    EXPECT_EQ(first.pending(), 0u);
    // Three failures across two clients leave one line, so the reason is logged once for the
    // process and not once per client.
    EXPECT_EQ(occurrences(log, kMissingFile + " could not be loaded"), 1) << log;
    EXPECT_EQ(server.requestsInTotal(), 0);
    EXPECT_FALSE(CurlLibrary::useFileForTests(CurlLibrary::kFile)) << "the library was already looked for";
}

struct OpenCase {
    std::string file;
    std::string error;
};

TEST(HttpLibraryMissing, AFileThatIsNotTheWholeLibraryIsRefused) {
    // A file that is not there, a library that loads but is a different one, and an HTTP library
    // without a function that is needed. The last two are told apart by the name of the missing
    // function.
    const OpenCase cases[] = {
        {kMissingFile, kMissingFile + " could not be loaded"},
        {"libz.so.1", "libz.so.1 lacks curl_global_init"},
        {PAWNLOOM_OLD_HTTP_LIBRARY, std::string(PAWNLOOM_OLD_HTTP_LIBRARY) + " lacks curl_multi_wakeup"},
    };
    for (const OpenCase& c : cases) {
        std::string error;
        EXPECT_FALSE(CurlLibrary::open(c.file, error)) << c.file;
        // rfind with position 0 matches at the start only, so the reason has to begin as expected
        // and may go on with further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace engine
