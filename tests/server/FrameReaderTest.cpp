/*
 * Feeds byte strings to FrameReader in chosen pieces and checks the frames, the last status and
 * what stays buffered. readAll serves the tests that expect whole frames; the broken and random
 * streams drive a reader directly, because they look at its error text and buffer. A reader may
 * hold several frames after one append, so next is called until it stops returning Frame. The
 * random test also passes each decoded frame to a GameServer and ends with its sessions and rooms
 * counted.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/RequestFrame.h"
#include "server/FrameReader.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/ServerLog.h"

namespace standin {
namespace {

using Status = FrameReader::Status;

// The frames in the order they were read, and the status that ended the last drain. With no pieces
// at all, last stays NeedMore.
struct Read {
    std::vector<InboundFrame> frames;
    Status last = Status::NeedMore;
};

// One reader takes all the pieces, so a frame may begin in one piece and end in a later one.
Read readAll(const std::vector<std::string>& reads) {
    FrameReader reader;
    Read result;
    for (const std::string& bytes : reads) {
        reader.append(bytes.data(), bytes.size());
        InboundFrame frame;
        while ((result.last = reader.next(frame)) == Status::Frame) result.frames.push_back(frame);
        // Pieces after a break are not appended, so last still says Broken when the caller looks.
        if (result.last == Status::Broken) break;
    }
    return result;
}

TEST(FrameReader, ReadsTheSessionFieldAndTheJson) {
    struct Case {
        const char* name;
        std::string bytes;
        int code;
        std::optional<long long> session;
        std::string json;
    };
    // The code is the first two digits and the session field is the ten characters after the
    // fourth, so "0800", "123" and seven spaces give code 8 and session 123. A login has no such
    // field: its JSON starts right after the four digits.
    const Case cases[] = {
        {"login", R"(0000{"userName":"a"})", 0, std::nullopt, R"({"userName":"a"})"},
        {"spaces behind the digits", "0800123       {\"a\":1}", 8, 123, "{\"a\":1}"},
        {"a negative session", "1300-1        {\"a\":1}", 13, -1, "{\"a\":1}"},
        {"ten digits fill the field", "31002147483647{\"a\":1}", 31, 2147483647LL, "{\"a\":1}"},
        {"unset bytes behind the digits", std::string("0900") + "7" + std::string(9, '\0') + "{\"a\":1}", 9,
         7, "{\"a\":1}"},
        {"no digits at all", "0400abcdefghij{\"a\":1}", 4, std::nullopt, "{\"a\":1}"},
        {"braces and escapes inside strings", R"(0300123       {"chat":"}{\"}\\"})", 3, 123,
         R"({"chat":"}{\"}\\"})"},
    };
    for (const Case& c : cases) {
        const Read read = readAll({c.bytes});
        ASSERT_EQ(read.frames.size(), 1u) << c.name;
        EXPECT_EQ(read.frames[0].code, c.code) << c.name;
        EXPECT_EQ(read.frames[0].login, c.code == 0) << c.name;
        EXPECT_EQ(read.frames[0].session, c.session) << c.name;
        EXPECT_EQ(read.frames[0].json, c.json) << c.name;
    }
}

TEST(FrameReader, AnyCutOfTheStreamGivesTheSameFrames) {
    const std::string stream = Pawnloom::RequestFrame::login(R"({"userName":"Ann"})") +
                               Pawnloom::RequestFrame::build(8, 1001, R"({"moveData":"1|6|0|0|6|13|0|0"})") +
                               Pawnloom::RequestFrame::build(3, 1001, R"({"chat":"a}b{"})");
    // Both pieces are non-empty at each cut, and the cut falls once at every place inside the
    // headers, the session fields and the JSON strings.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        const Read read = readAll({stream.substr(0, cut), stream.substr(cut)});
        ASSERT_EQ(read.frames.size(), 3u) << cut;
        // The chat text holds both kinds of brace. A reader that counted braces inside strings
        // would end this frame right after "a}".
        EXPECT_EQ(read.frames[2].json, R"({"chat":"a}b{"})") << cut;
    }
    // One byte per append is the extreme case: nearly every call to next must answer NeedMore
    // without losing its place.
    std::vector<std::string> bytes;
    for (const char c : stream) bytes.emplace_back(1, c);
    EXPECT_EQ(readAll(bytes).frames.size(), 3u);
}

TEST(FrameReader, BreaksOnWhatIsNoFrame) {
    // In order: no brace after the session field, letters for the code, a third and fourth digit
    // other than zero, an array in place of an object, and a string that runs past the limit
    // without closing.
    const std::vector<std::string> broken{
        "0600123       oops",
        "AB00123       {}",
        "0611123       {}",
        "0000[1,2]",
        "0300123       {\"chat\":\"" + std::string(FrameReader::kMaxFrame, 'x'),
    };
    for (const std::string& bytes : broken) {
        FrameReader reader;
        reader.append(bytes.data(), bytes.size());
        InboundFrame frame;
        // The cut to 20 characters keeps the oversized case from filling the failure message.
        EXPECT_EQ(reader.next(frame), Status::Broken) << bytes.substr(0, 20);
        EXPECT_FALSE(reader.error().empty());
        EXPECT_EQ(reader.buffered(), 0u) << "a broken stream keeps nothing";
    }
}

TEST(FrameReader, AFrameOfExactlyTheLimitStillReads) {
    const std::string head = "0300123       {\"chat\":\"";
    // The 2 leaves room for the closing quote and brace, so header and JSON together come to
    // exactly kMaxFrame.
    const std::string frame = head + std::string(FrameReader::kMaxFrame - head.size() - 2, 'x') + "\"}";
    ASSERT_EQ(frame.size(), FrameReader::kMaxFrame);
    EXPECT_EQ(readAll({frame}).frames.size(), 1u);
}

// Close requests do nothing here, so the test has to report the end of each connection to the game
// itself.
struct NullOutbox final : Outbox {
    std::size_t messages = 0;
    void send(long long, const ServerMessage&) override { ++messages; }
    void closeAfterSending(long long) override {}
    void closeNow(long long) override {}
};

TEST(FrameReader, TenThousandRandomByteStringsNeitherCrashNorHoardMemory) {
    ServerOptions options;
    // No recovery time, so that a closed connection need not be waited for before the counts at
    // the end are taken.
    options.recoverySeconds = 0;
    options.quiet = true;
    PlayerStore store(":memory:");
    ServerLog log("", false);
    NullOutbox outbox;
    GameServer game(options, store, log, outbox);
    // The fixed seed gives the same byte strings on each run, so a failing round can be repeated.
    std::mt19937 random(20261227);
    // Random bytes, and valid frames with random bytes spliced in, so both the header and the JSON paths
    // see garbage.
    const std::string valid = Pawnloom::RequestFrame::build(6, 1001, R"({"roomowner":"r","turntime":30})") +
                              Pawnloom::RequestFrame::login(R"({"userName":"A","playersignature":"x"})");
    for (int round = 0; round < 10000; ++round) {
        std::string bytes = round % 2 == 0 ? std::string() : valid;
        const std::size_t extra = random() % 200;
        for (std::size_t i = 0; i < extra; ++i) {
            const char byte = static_cast<char>(random() % 256);
            // The first byte is pushed because a remainder by a size of zero is undefined.
            if (bytes.empty()) {
                bytes.push_back(byte);
            } else {
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(random() % bytes.size()), byte);
            }
        }
        FrameReader reader;
        const auto now = GameServer::Clock::now();
        // Seven bytes at a time, with a shorter last piece: 20 bytes arrive as 7, 7 and 6.
        for (std::size_t at = 0; at < bytes.size(); at += 7) {
            reader.append(bytes.data() + at, std::min<std::size_t>(7, bytes.size() - at));
            InboundFrame frame;
            Status status;
            while ((status = reader.next(frame)) == Status::Frame) game.frameReceived(round, frame, now);
            if (status == Status::Broken) break;
            // Reached only when the reader asks for more, so this bounds what an unfinished frame
            // may hold.
            ASSERT_LE(reader.buffered(), FrameReader::kMaxFrame);
        }
        // The round number is the connection's id, and each round closes its own, even after a
        // broken stream. The zero counts below depend on it.
        game.connectionClosed(round, now);
    }
    EXPECT_EQ(game.sessionCount(), 0u);
    EXPECT_EQ(game.roomCount(), 0u);
}

}  // namespace
}  // namespace standin
