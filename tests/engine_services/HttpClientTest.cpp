/*
 * Sends HTTP requests to a loopback server and checks what the client hands to the handlers.
 * send() takes a request and returns; the result, good or bad, arrives when poll() is called, on
 * the thread that calls it, and pending() falls to zero once the work is done. Tests therefore
 * register replies on the server, send with a handler, pump until idle and then look at what was
 * captured. Requests that time out, are refused or cannot connect report failure with status 0.
 */
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/engine_services/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A 1x1 PNG, byte for byte.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9c"
    "c\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xae B`\x82",
    69);

// Calls poll() the way the frame loop does until nothing is pending or the time is up.
void pumpUntilIdle(HttpClient& client, std::chrono::milliseconds limit = 5s) {
    // The steady clock keeps the deadline right when the system time changes. Running out of time
    // is not reported here; the caller notices by the missing response.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (client.pending() > 0 && std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
}

// Records the last response, the thread it came on and the number of calls. The handler holds a
// pointer to this object, so a Capture must stay alive and in place until nothing can be delivered
// any more.
struct Capture {
    std::optional<HttpResponse> response;
    std::thread::id thread;
    int calls = 0;
    HttpRequest::Handler handler() {
        return [this](const HttpResponse& r) {
            response = r;
            thread = std::this_thread::get_id();
            ++calls;
        };
    }
};

class HttpClientTest : public ::testing::Test {
  protected:
    // Built anew for each test and outlives clients local to the test body. A reply lists status,
    // content type, body, extra header lines and a delay.
    LoopbackServer server;
};

TEST_F(HttpClientTest, DeliversPictureWithTagOnThePollingThread) {
    server.on("/avatar.png", {200, "image/png", kPng, "", {}});
    HttpClient client;
    Capture capture;
    client.send(HttpRequest::create(server.url("/avatar.png"), "avatar-tag", capture.handler()));
    pumpUntilIdle(client);
    ASSERT_TRUE(capture.response);
    EXPECT_TRUE(capture.response->succeeded);
    EXPECT_EQ(capture.response->status, 200);
    // The PNG contains zero bytes, so full equality also shows that the body is not cut at the
    // first of them.
    EXPECT_EQ(capture.response->body, kPng);
    EXPECT_EQ(capture.response->tag, "avatar-tag");
    EXPECT_EQ(capture.thread, std::this_thread::get_id());
    EXPECT_EQ(capture.calls, 1);
}

TEST_F(HttpClientTest, NothingIsDeliveredOutsidePoll) {
    server.on("/page", {200, "text/html", "<html></html>", "", {}});
    HttpClient client;
    Capture capture;
    client.send(HttpRequest::create(server.url("/page"), "t", capture.handler()));
    const auto until = std::chrono::steady_clock::now() + 3s;
    // Waits until the server has seen the request, then a little longer for the reply to come
    // back, so that an early delivery would have had its chance to show.
    while (server.requestsFor("/page") == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(capture.response);
    pumpUntilIdle(client);
    EXPECT_TRUE(capture.response);
}

struct StatusCase {
    int status;
    std::string contentType;
    std::string body;
    bool succeeded;
};

TEST_F(HttpClientTest, StatusDecidesSuccessAndBodyIsKept) {
    const StatusCase cases[] = {
        {500, "text/plain", "internal error", false},
        {200, "text/html", "<html><body>Not a picture</body></html>", true},
        {404, "text/html", "gone", false},
        {204, "text/plain", "", true},
    };
    HttpClient client;
    for (const StatusCase& c : cases) {
        const std::string path = "/status" + std::to_string(c.status);
        server.on(path, {c.status, c.contentType, c.body, "", {}});
        Capture capture;
        client.send(HttpRequest::create(server.url(path), path, capture.handler()));
        pumpUntilIdle(client);
        ASSERT_TRUE(capture.response) << c.status;
        EXPECT_EQ(capture.response->status, c.status);
        EXPECT_EQ(capture.response->succeeded, c.succeeded) << c.status;
        EXPECT_EQ(capture.response->body, c.body) << c.status;
        EXPECT_EQ(capture.response->error.empty(), c.succeeded) << c.status;
    }
}

TEST_F(HttpClientTest, SlowReplyTimesOutWithoutHoldingOtherRequests) {
    server.on("/slow", {200, "text/plain", "late", "", 3s});
    server.on("/quick", {200, "text/plain", "quick", "", {}});
    // The 700 ms limit ends the slow request long before the server's 3 s delay. The bound of 2500
    // ms below shows that the client gave up by itself and did not wait for the late reply.
    HttpClient client(HttpOptions{2000, 700, 1 << 20, 5});
    Capture slow, quick;
    const auto started = std::chrono::steady_clock::now();
    client.send(HttpRequest::create(server.url("/slow"), "slow", slow.handler()));
    client.send(HttpRequest::create(server.url("/quick"), "quick", quick.handler()));
    pumpUntilIdle(client);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(quick.response);
    EXPECT_TRUE(quick.response->succeeded);
    ASSERT_TRUE(slow.response);
    EXPECT_FALSE(slow.response->succeeded);
    EXPECT_EQ(slow.response->status, 0);
    EXPECT_FALSE(slow.response->error.empty());
    EXPECT_LT(took, 2500ms);
}

TEST_F(HttpClientTest, FileUrlIsRefusedWithoutARequest) {
    HttpClient client;
    for (const std::string url :
         {"file:///etc/hostname", "FILE:///etc/passwd", "ftp://127.0.0.1/x", "/etc/passwd", ""}) {
        Capture capture;
        client.send(HttpRequest::create(url, "t", capture.handler()));
        // Even a refusal that needs no network must wait for poll(), so that the handler does not
        // run inside send().
        EXPECT_FALSE(capture.response) << "delivered inside send for " << url;
        pumpUntilIdle(client);
        ASSERT_TRUE(capture.response) << url;
        EXPECT_FALSE(capture.response->succeeded) << url;
        EXPECT_EQ(capture.response->status, 0) << url;
        EXPECT_TRUE(capture.response->body.empty()) << url;
    }
    EXPECT_EQ(server.requestsInTotal(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttp) {
    server.on("/avatar.png", {200, "image/png", kPng, "", {}});
    // The extra header text carries its own line end. Both redirects come from the server, but
    // only the one leading to HTTP may succeed.
    server.on("/moved", {302, "text/plain", "", "Location: " + server.url("/avatar.png") + "\r\n", {}});
    server.on("/to-file", {302, "text/plain", "", "Location: file:///etc/hostname\r\n", {}});
    HttpClient client;
    Capture moved, toFile;
    client.send(HttpRequest::create(server.url("/moved"), "m", moved.handler()));
    client.send(HttpRequest::create(server.url("/to-file"), "f", toFile.handler()));
    pumpUntilIdle(client);
    ASSERT_TRUE(moved.response);
    EXPECT_TRUE(moved.response->succeeded);
    EXPECT_EQ(moved.response->body, kPng);
    ASSERT_TRUE(toFile.response);
    EXPECT_FALSE(toFile.response->succeeded);
    EXPECT_TRUE(toFile.response->body.empty());
}

TEST_F(HttpClientTest, BodyOverTheCapIsAFailure) {
    const std::string big(300 * 1024, 'b');
    server.on("/big", {200, "application/octet-stream", big, "", {}});
    server.on("/fits", {200, "application/octet-stream", big.substr(0, 100 * 1024), "", {}});
    // The third option caps the body at 200 KiB, between the two sizes served. A body over the cap
    // is dropped whole, unlike that of an error status, which is kept.
    HttpClient client(HttpOptions{2000, 5000, 200 * 1024, 5});
    Capture tooBig, fits;
    client.send(HttpRequest::create(server.url("/big"), "b", tooBig.handler()));
    client.send(HttpRequest::create(server.url("/fits"), "f", fits.handler()));
    pumpUntilIdle(client);
    ASSERT_TRUE(tooBig.response);
    EXPECT_FALSE(tooBig.response->succeeded);
    EXPECT_TRUE(tooBig.response->body.empty());
    ASSERT_TRUE(fits.response);
    EXPECT_TRUE(fits.response->succeeded);
    EXPECT_EQ(fits.response->body.size(), 100u * 1024);
}

TEST_F(HttpClientTest, DetachedRequestReachesNobody) {
    // The 100 ms delay holds the replies back while the request is detached. Detaching silences
    // its handler, yet pending() must still fall to zero and the other request must be answered.
    server.on("/page", {200, "text/html", "<html></html>", "", 100ms});
    HttpClient client;
    Capture detached, kept;
    auto request = HttpRequest::create(server.url("/page"), "d", detached.handler());
    client.send(request);
    client.send(HttpRequest::create(server.url("/page"), "k", kept.handler()));
    request->detach();
    request.reset();
    pumpUntilIdle(client);
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(server.requestsFor("/page"), 2);
    EXPECT_FALSE(detached.response);
    EXPECT_TRUE(kept.response);
}

TEST_F(HttpClientTest, HandlerMaySendTheNextRequest) {
    server.on("/fails", {500, "text/plain", "no", "", {}});
    HttpClient client;
    int attempts = 0;
    std::function<void()> sendOnce;
    // Declared first and assigned afterwards so that the lambda can call itself by reference. Each
    // retry is sent from inside poll(), so send() must work while results are being delivered.
    // Failures 1 to 3 send again and the fourth stops, which makes four requests.
    sendOnce = [&] {
        client.send(HttpRequest::create(server.url("/fails"), "retry", [&](const HttpResponse& response) {
            if (!response.succeeded && ++attempts < 4) sendOnce();
        }));
    };
    sendOnce();
    pumpUntilIdle(client);
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(server.requestsFor("/fails"), 4);
}

TEST_F(HttpClientTest, ClientGoesAwayWithARequestInFlight) {
    server.on("/slow", {200, "text/plain", "late", "", 3s});
    // Declared outside the block so it can be read after the client is gone. The destructor has to
    // abandon the request: waiting for the reply would take 3 s, over the 2 s allowed, and it must
    // not call the handler.
    Capture capture;
    const auto started = std::chrono::steady_clock::now();
    {
        HttpClient client;
        client.send(HttpRequest::create(server.url("/slow"), "s", capture.handler()));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_FALSE(capture.response);
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailure) {
    int port = 0;
    {
        LoopbackServer closed;
        // The scheme, the loopback host and the colon take up 17 characters, so the rest is the
        // port. The server ends with the block, leaving that port with no listener.
        port = std::stoi(closed.url("").substr(17));
    }
    HttpClient client;
    Capture capture;
    client.send(
        HttpRequest::create("http://127.0.0.1:" + std::to_string(port) + "/x", "t", capture.handler()));
    pumpUntilIdle(client);
    ASSERT_TRUE(capture.response);
    EXPECT_FALSE(capture.response->succeeded);
    EXPECT_EQ(capture.response->status, 0);
}

}  // namespace
}  // namespace engine
