// Downloaded pictures against a loopback HTTP server.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "app/RemoteSprite.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Services.h"
#include "tests/engine_services/LoopbackServer.h"
#include "tests/support/ScratchDir.h"

namespace {

using std::chrono::milliseconds;

// Fetches pictures from a loopback server into sprites and checks what is shown, what is cached
// and how many requests were made. Helpers build the bodies, from real encoded pictures to a bare
// PNG header; the fixture provides the scene, the HTTP client and the server. Responses reach a
// sprite only while a test polls the client, so a test decides when they arrive. Textures live in
// a cache shared by the process, which is emptied after each test.
std::string fileBytes(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// A picture of WIDTH x HEIGHT encoded as the extension of NAME says.
std::string encodedPicture(const ScratchDir& folder, const std::string& name, int width, int height) {
    engine::Image image(width, height, {200, 30, 90, 255});
    // An EXPECT is used because the ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(image.saveToFile(folder.file(name)));
    return fileBytes(folder.file(name));
}

// A PNG whose header claims SIDE x SIDE pixels, with no pixels behind it.
std::string pngClaiming(std::uint32_t side) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The length is given because the text begins with a zero byte and would otherwise be taken as
    // empty.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int i = 0; i < 2; ++i) {
        // Writes the side twice, as width and then height, highest byte first. For 100000 the four
        // bytes are 00 01 86 a0.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xff);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// Sets up a stage with a null renderer and one running scene, so sprites can be added without a
// window, and prepares a 40x30 PNG for the server to hand out.
class Downloads : public ::testing::Test {
  protected:
    Downloads() {
        // The placeholder picture is looked up under this folder, so it has to be set before a
        // sprite is made.
        engine::Resources::setRoot(PAWNLOOM_RESOURCES_DIR);
        stage.setRenderer(std::make_unique<engine::NullRenderer>());
        engine::Services::Set set;
        set.http = &http;
        engine::Services::install(set);
        scene = engine::Scene::create();
        stage.runScene(scene);
        png = encodedPicture(folder, "avatar.png", 40, 30);
    }

    ~Downloads() override {
        engine::Services::install({});
        // A picture left in the cache would let a later sprite with the same URL skip its
        // download.
        engine::TextureCache::shared().clear();
    }

    // Delivers responses until the condition holds or the time is up.
    bool pumpUntil(const std::function<bool()>& done, milliseconds timeout = milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Responses are handed to their sprites here; without polling, a download would never
            // appear finished.
            http.poll();
            if (done()) return true;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return done();
    }

    void pumpFor(milliseconds duration) {
        // The condition is never met, so this polls for the full duration. Tests use it to show
        // that nothing further happens.
        pumpUntil([] { return false; }, duration);
    }

    RemoteSprite* addSprite(const std::string& url) {
        RemoteSprite* sprite = RemoteSprite::createWithURL(url, "user.png");
        // A sprite that could not be made is passed on as null without being added, and the test
        // decides whether that is a failure.
        if (sprite) scene->addChild(sprite);
        return sprite;
    }

    ScratchDir folder;
    LoopbackServer server;
    engine::HttpClient http;
    engine::Stage stage;
    engine::Scene* scene = nullptr;
    std::string png;
};

// The cache key is the full URL, so the sprite describes its picture by that URL and the cache
// returns the same texture object for it.
TEST_F(Downloads, APictureReplacesThePlaceholderAndIsCachedUnderItsUrl) {
    server.on("/a.png", {200, "image/png", png, "", {}});
    RemoteSprite* sprite = addSprite(server.url("/a.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->describePicture(), "user.png");

    ASSERT_TRUE(pumpUntil([&] { return !sprite->isDownloading(); }));
    EXPECT_EQ(sprite->describePicture(), server.url("/a.png"));
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->pixelWidth(), 40);
    EXPECT_EQ(sprite->texture(), engine::TextureCache::shared().get(server.url("/a.png")));
    EXPECT_EQ(sprite->retryCount(), 0);
}

TEST_F(Downloads, ACachedUrlShowsAtOnceAndSendsNothing) {
    // The picture is put in the cache before the sprite is made, because the lookup happens at
    // creation.
    engine::TextureCache::shared().addImage(engine::Image(12, 12, {1, 2, 3, 255}), server.url("/seen.png"));
    RemoteSprite* sprite = addSprite(server.url("/seen.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isDownloading());
    EXPECT_EQ(sprite->texture()->pixelWidth(), 12);
    EXPECT_EQ(http.pending(), 0u);
    // Polling a little longer gives a request that should not exist the chance to reach the
    // server.
    pumpFor(milliseconds(100));
    EXPECT_EQ(server.requestsInTotal(), 0);
}

// One kind of bad reply. The body is a std::string because some of the bodies contain zero bytes,
// which would cut a plain C string short.
struct FailingReply {
    const char* name;
    int status;
    const char* contentType;
    std::string body;
};

class FailingDownloads : public Downloads, public ::testing::WithParamInterface<FailingReply> {};

// Covers both failed statuses and replies with status 200 whose body is not an acceptable picture;
// both are retried in the same way.
TEST_P(FailingDownloads, AreTriedFourTimesThenTheSpriteFallsSilent) {
    server.on("/bad", {GetParam().status, GetParam().contentType, GetParam().body, "", {}});
    RemoteSprite* sprite = addSprite(server.url("/bad"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !sprite->isDownloading(); }));
    // The sprite has already given up here. The extra polling would bring out a fifth request if
    // one were still to come.
    pumpFor(milliseconds(300));
    // Four requests are the first try and three more.
    EXPECT_EQ(server.requestsFor("/bad"), 4);
    EXPECT_EQ(sprite->describePicture(), "user.png");
    EXPECT_FALSE(engine::TextureCache::shared().contains(server.url("/bad")));
}

// The bodies fail for different reasons: a server error, a web page, an unsupported format, a PNG
// header claiming 100000 pixels a side, and a body eight bytes over the cap, since the signature
// is added to a filler that is already as long as the cap.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailingDownloads,
    ::testing::Values(
        FailingReply{"ServerError", 500, "text/plain", "broken"},
        FailingReply{"HtmlPageWithStatus200", 200, "text/html", "<html><body>Not here</body></html>"},
        FailingReply{"GifPicture", 200, "image/gif", std::string("GIF89a\x01\0\x01\0\0\0\0;", 14)},
        FailingReply{"PngLargerThanAnyAvatar", 200, "image/png", pngClaiming(100000)},
        FailingReply{"BodyOverTheCap", 200, "image/png",
                     std::string("\x89PNG\r\n\x1a\n", 8) + std::string(RemoteSprite::kMaxBodyBytes, 'x')}),
    [](const auto& reply) { return std::string(reply.param.name); });

// An address with another scheme, or with none, still yields a sprite, but one that keeps its
// placeholder and starts no request.
TEST_F(Downloads, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "javascript:alert(1)", "", "user.png"}) {
        SCOPED_TRACE(url);
        RemoteSprite* sprite = addSprite(url);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->isDownloading());
        EXPECT_EQ(sprite->describePicture(), "user.png");
    }
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Downloads, ADestroyedSpriteIsNotTouchedByItsLateResponse) {
    // The reply is held back for 200 ms, long enough for the sprite to be removed and destroyed
    // first.
    server.on("/slow.png", {200, "image/png", png, "", milliseconds(200)});
    RemoteSprite* sprite = addSprite(server.url("/slow.png"));
    ASSERT_NE(sprite, nullptr);
    scene->removeChild(sprite);
    stage.advance(1.0 / 60);  // the removed sprite is destroyed at the end of the frame

    // Waits until the client has no request left, so the late response has been dealt with before
    // the checks below.
    ASSERT_TRUE(pumpUntil([&] { return http.pending() == 0; }));
    // Under the sanitizers a call into the destroyed sprite would end the test here; without them, nobody
    // stored the picture and nobody asked again.
    EXPECT_FALSE(engine::TextureCache::shared().contains(server.url("/slow.png")));
    pumpFor(milliseconds(100));
    EXPECT_EQ(server.requestsFor("/slow.png"), 1);
}

TEST_F(Downloads, TwoSpritesOfOneUrlEachFetchAndTheEarlierKeepsItsPicture) {
    server.on("/same.png", {200, "image/png", png, "", {}});
    RemoteSprite* first = addSprite(server.url("/same.png"));
    // Nothing polls between the two creations, so the first picture cannot be in the cache yet and
    // the second sprite has to ask for it too.
    RemoteSprite* second = addSprite(server.url("/same.png"));
    ASSERT_TRUE(pumpUntil([&] { return !first->isDownloading() && !second->isDownloading(); }));
    EXPECT_EQ(server.requestsFor("/same.png"), 2);
    // Whichever answer came last is the cached one; the other sprite keeps the texture it was given.
    ASSERT_NE(first->texture(), nullptr);
    ASSERT_NE(second->texture(), nullptr);
    // Each answer was decoded into its own texture, so storing the second did not replace the one
    // the earlier sprite shows.
    EXPECT_NE(first->texture(), second->texture());
    const auto cached = engine::TextureCache::shared().get(server.url("/same.png"));
    EXPECT_TRUE(cached == first->texture() || cached == second->texture());
    EXPECT_EQ(first->texture()->pixelWidth(), 40);
    EXPECT_EQ(second->texture()->pixelWidth(), 40);
}

// The sprite needs something to show while it waits. Without a cached picture or a placeholder
// there is no sprite, and no request is sent either.
TEST_F(Downloads, AMissingPlaceholderWithNothingCachedGivesNoSprite) {
    EXPECT_EQ(RemoteSprite::createWithURL(server.url("/a.png"), "no-such-picture.png"), nullptr);
    EXPECT_EQ(http.pending(), 0u);
}

// Decoding works on the bytes alone and returns an empty optional for anything it refuses, so the
// cases need neither a server nor a sprite.
TEST(PictureBodies, OnlyPngAndJpegOfASensibleSizeDecode) {
    ScratchDir folder;
    EXPECT_TRUE(RemoteSprite::decodePicture(encodedPicture(folder, "a.png", 64, 32)).has_value());
    const auto jpeg = RemoteSprite::decodePicture(encodedPicture(folder, "a.jpg", 64, 32));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width(), 64);
    EXPECT_EQ(jpeg->height(), 32);
    // At 2049 pixels wide the picture is refused although its height is only 4: one side that is
    // too long is enough.
    EXPECT_FALSE(RemoteSprite::decodePicture(encodedPicture(folder, "big.png", 2049, 4)).has_value());
    // A claimed size of 64x64 is acceptable in itself; the body fails because no pixels follow the
    // header.
    EXPECT_FALSE(RemoteSprite::decodePicture(pngClaiming(64)).has_value());
    EXPECT_FALSE(RemoteSprite::decodePicture("").has_value());
    std::string truncated = encodedPicture(folder, "b.png", 64, 32);
    // Half of a valid file still has a good header, so this shows that an incomplete picture is
    // refused and not shown in part.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(RemoteSprite::decodePicture(truncated).has_value());
}

}  // namespace
