/*
 * Drives MessageAssembler with reads cut at chosen points and checks which complete messages come
 * out, what stays pending and how many messages are dropped. The bytes are mostly four header
 * bytes followed by a JSON object, and a message ends where its braces balance outside strings.
 * Reads go in through append(), and next() is called until it returns false, since one read can
 * complete several messages. The later tests leave well-formed input behind: damaged messages,
 * messages past MaxPending, and the time a long message takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "net/MessageAssembler.h"

namespace Pawnloom {
namespace {

using namespace std::string_literals;

// Drains the assembler after every read, as a receive loop would, so a message is credited to the
// read that completed it. The assembler belongs to the caller, so a second call goes on from
// whatever the first left pending. Lengths are passed explicitly, which keeps zero bytes inside a
// read intact.
std::vector<std::string> feed(MessageAssembler& assembler, const std::vector<std::string>& reads,
                              std::vector<std::size_t>* completedAfterRead = nullptr) {
    std::vector<std::string> messages;
    std::string message;
    for (const std::string& read : reads) {
        assembler.append(read.data(), read.size());
        while (assembler.next(message)) messages.push_back(message);
        // The count is cumulative: two messages in the first read and none in the second record 2,
        // 2.
        if (completedAfterRead != nullptr) completedAfterRead->push_back(messages.size());
    }
    return messages;
}

struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> messages;
    // Expected hasPending() once all reads are in: true when the last bytes still belong to an
    // unfinished message.
    bool pendingAfter;
};

TEST(MessageAssembler, SplitsTheStreamIntoMessages) {
    // Binary rows need the s suffix, because a plain literal converted to std::string stops at its
    // first zero byte. Their literals are split after a hex escape because such an escape takes in
    // every hex digit that follows: "\x02000" would be one escape, not a byte and three zeros.
    const Case cases[] = {
        {"whole message", {"1300{\"result\":0}"}, {"1300{\"result\":0}"}, false},
        {"split over three reads",
         {"1:0", "0{\"roomid\":\"r\",\"pl", "ayers\":[]}"},
         {"1:00{\"roomid\":\"r\",\"players\":[]}"},
         false},
        {"two in one read",
         {"2800{\"sender\":\"a\"}2900{\"chat\":\"b\"}"},
         {"2800{\"sender\":\"a\"}", "2900{\"chat\":\"b\"}"},
         false},
        {"read ends after an inner brace", {"2500{\"a\":{\"b\":1}"}, {}, true},
        {"a read that ends after an inner brace and goes on with a bracket",
         {"1:00{\"players\":[{\"a\":1}", "]}", "1300{\"result\":0}"},
         {"1:00{\"players\":[{\"a\":1}]}", "1300{\"result\":0}"},
         false},
        {"inner brace then the rest", {"2500{\"a\":{\"b\":1}", "}"}, {"2500{\"a\":{\"b\":1}}"}, false},
        {"braces and escaped quotes in strings",
         {R"(2900{"chat":"}{\"}\\"})"},
         {R"(2900{"chat":"}{\"}\\"})"},
         false},
        {"line ends between messages",
         {"1300{\"result\":0}\r\n", "\n1300{\"result\":1}\n"},
         {"1300{\"result\":0}", "1300{\"result\":1}"},
         false},
        {"second message starts in the same read",
         {"2800{\"a\":1}28", "00{\"a\":2}"},
         {"2800{\"a\":1}", "2800{\"a\":2}"},
         false},
        {"header bytes are not braces", {"1}0{{\"a\":1}"}, {"1}0{{\"a\":1}"}, false},
        {"short message joins the next", {"1000{}", "2400{\"x\":1}"}, {"1000{}2400{\"x\":1}"}, false},
        {"payload that is no object ends at a closing brace", {"1300abcdefg}"}, {"1300abcdefg}"}, false},
        {"eight-byte frame with a count of zero or less stands alone",
         {"\x02"
          "000\xff\xff\xff\xfe"
          "2800{\"a\":1}"s},
         {"\x02"
          "000\xff\xff\xff\xfe"s,
          "2800{\"a\":1}"},
         false},
        {"eight-byte frame with a positive count waits",
         {"\x02"
          "000\x00\x00\x00\x01"s},
         {},
         true},
    };
    for (const Case& c : cases) {
        MessageAssembler assembler;
        EXPECT_EQ(feed(assembler, c.reads), c.messages) << c.name;
        EXPECT_EQ(assembler.hasPending(), c.pendingAfter) << c.name;
    }
}

// The counter's state (in a string, after a backslash, the depth) carries over wherever a read ends,
// inside long text runs and between an escape and the byte it escapes alike.
TEST(MessageAssembler, EveryCutOfAMessageGivesItWholeOnce) {
    const std::string message =
        R"(2900{"chat":"a \"quoted\" {brace} and a back\\slash, longer than sixteen bytes","n":{"x":[1,2]}})";
    // Some cuts leave a first read that ends in "}" while the message is unfinished, such as after
    // {brace} or between the last two braces. Those must wait for the rest. The whole message sent
    // as a third read shows that no depth or string state is left over from the first.
    for (std::size_t cut = 1; cut < message.size(); ++cut) {
        MessageAssembler assembler;
        EXPECT_EQ(feed(assembler, {message.substr(0, cut), message.substr(cut), message}),
                  (std::vector<std::string>{message, message}))
            << "cut after " << cut << " bytes";
        EXPECT_FALSE(assembler.hasPending());
    }
    std::vector<std::string> bytes;
    for (const char c : message) bytes.emplace_back(1, c);
    MessageAssembler assembler;
    EXPECT_EQ(feed(assembler, bytes), std::vector<std::string>{message}) << "one byte a read";
}

TEST(MessageAssembler, MessageSplitOverThreeReadsArrivesOnceAtTheEnd) {
    MessageAssembler assembler;
    std::vector<std::size_t> completed;
    // The second read carries a "}" inside a string. Counting it would take the depth from 1 to 0
    // and report a message one read early, giving 0, 1 instead of 0, 0.
    feed(assembler, {"2800{\"sender\":\"a\",", "\"movedata\":\"}\"", ",\"id\":\"r\"}"}, &completed);
    EXPECT_EQ(completed, (std::vector<std::size_t>{0, 0, 1}));
}

TEST(MessageAssembler, ClearForgetsThePartialMessage) {
    MessageAssembler assembler;
    // Stops inside a string at depth 1, so clear() has to reset the scanning state as well as the
    // bytes. With the string still open, the quotes of the next message would be read the wrong
    // way round.
    feed(assembler, {"2800{\"sender\":\"old"});
    ASSERT_TRUE(assembler.hasPending());
    assembler.clear();
    EXPECT_FALSE(assembler.hasPending());
    EXPECT_EQ(feed(assembler, {"2900{\"chat\":\"new\"}"}),
              (std::vector<std::string>{"2900{\"chat\":\"new\"}"}));
}

// The last read holds the remainder: 10 bytes in reads of 4 give 4, 4 and 2. The size must not be
// zero, or the loop would never advance.
std::vector<std::string> inReadsOf(const std::string& message, std::size_t size) {
    std::vector<std::string> reads;
    for (std::size_t i = 0; i < message.size(); i += size) reads.push_back(message.substr(i, size));
    return reads;
}

// The head and tail take 15 bytes, so a size of 16384 gets 16369 filler bytes. A smaller size than
// 15 would wrap the unsigned subtraction.
std::string messageOfSize(std::size_t size) {
    const std::string head = "2900{\"chat\":\"";
    const std::string tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST(MessageAssembler, AcceptsAMessageOfExactlyTheCap) {
    MessageAssembler assembler;
    const std::string big = messageOfSize(MessageAssembler::MaxPending);
    const auto messages = feed(assembler, inReadsOf(big, 4096));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], big);
}

TEST(MessageAssembler, DropsAnOversizedMessageAndStaysInStep) {
    MessageAssembler assembler;
    // The closing brace is the last byte of the last cut read, so the small message begins exactly
    // on a read boundary.
    std::vector<std::string> reads = inReadsOf(messageOfSize(MessageAssembler::MaxPending + 4096 * 3), 4096);
    reads.push_back("1300{\"result\":0}");
    const auto messages = feed(assembler, reads);
    EXPECT_EQ(messages, (std::vector<std::string>{"1300{\"result\":0}"}));
    EXPECT_EQ(assembler.droppedMessages(), 1u);
    EXPECT_LE(assembler.pendingSize(), MessageAssembler::MaxPending);
}

TEST(MessageAssembler, KeepsMemoryBoundedForBytesThatNeverClose) {
    MessageAssembler assembler;
    // The depth only rises and no read ends in "}", so neither a balanced end nor a fresh start at
    // a closing brace can release these bytes. Only the cap limits them.
    const std::string read(4096, '{');
    std::string message;
    for (int i = 0; i < 200; ++i) {
        assembler.append(read.data(), read.size());
        EXPECT_FALSE(assembler.next(message));
        // Leaves room for one read on top of the cap.
        ASSERT_LE(assembler.pendingSize(), MessageAssembler::MaxPending + read.size());
    }
}

TEST(MessageAssembler, ADamagedMessageCostsOnlyItselfAtTheNextReadThatEndsInABrace) {
    // In the first row the braces stand at depth 1 after the first read, and the second read opens
    // and closes one pair, so they never balance. The message is given up there, and the second
    // read comes out whole. In the second row five quotes leave a string open. In the last row the
    // new message's header arrives in pieces, so its start must be remembered from the read that
    // ended in "}".
    const Case cases[] = {
        {"a stray brace",
         {"2800{\"a\":{\"b\":1}", "2900{\"chat\":\"ok\"}", "1300{\"result\":0}"},
         {"2900{\"chat\":\"ok\"}", "1300{\"result\":0}"},
         false},
        {"an unescaped quote in a string",
         {R"(2900{"chat":"a"b"})", "1300{\"result\":0}"},
         {"1300{\"result\":0}"},
         false},
        {"the next message comes a byte at a time",
         {"2800{\"a\":{\"b\":1}", "2", "9", "00", "{\"chat\":\"ok\"}"},
         {"2900{\"chat\":\"ok\"}"},
         false},
    };
    for (const Case& c : cases) {
        MessageAssembler assembler;
        EXPECT_EQ(feed(assembler, c.reads), c.messages) << c.name;
        EXPECT_EQ(assembler.hasPending(), c.pendingAfter) << c.name;
        EXPECT_EQ(assembler.droppedMessages(), 1u) << c.name;
    }
}

TEST(MessageAssembler, AfterTheCapTheNextReadEndingInABraceIsTheFooting) {
    MessageAssembler assembler;
    // Braces that never balance, in reads that never end in "}", past the cap.
    std::vector<std::string> reads{"2800{"};
    // Adds 327680 bytes. The "x}" after them closes one brace of many, yet the message that
    // follows must still come out.
    for (int i = 0; i < 80; ++i) reads.push_back(std::string(4096, '{'));
    reads.push_back("x}");
    reads.push_back("1300{\"result\":0}");
    EXPECT_EQ(feed(assembler, reads), (std::vector<std::string>{"1300{\"result\":0}"}));
    EXPECT_EQ(assembler.droppedMessages(), 1u);
    EXPECT_FALSE(assembler.hasPending());
}

TEST(MessageAssembler, TheCapHoldsWhenOneAppendCarriesMore) {
    MessageAssembler assembler;
    const std::string huge = "2900{\"chat\":\"" + std::string(3 * MessageAssembler::MaxPending, 'x');
    assembler.append(huge.data(), huge.size());
    std::string message;
    EXPECT_FALSE(assembler.next(message));
    EXPECT_LE(assembler.pendingSize(), MessageAssembler::MaxPending);

    // The oversized message ends in the middle of this read. Finding that end requires the open
    // string and depth to be tracked through the discarded bytes as well.
    const std::string rest = "\"}1300{\"result\":0}";
    assembler.append(rest.data(), rest.size());
    ASSERT_TRUE(assembler.next(message));
    EXPECT_EQ(message, "1300{\"result\":0}");
    EXPECT_EQ(assembler.droppedMessages(), 1u);
}

TEST(MessageAssembler, TimeGrowsLinearlyWithTheMessage) {
    // A regression guard against rescanning what was already looked at. Both sizes take the same bytes in
    // all, so a linear assembler spends about the same time on each, while one that rescans spends sixteen
    // times as long on the large messages. Each size keeps its quickest of several interleaved tries, so
    // one quiet moment each is enough on a loaded machine; the bound leaves room for four times the noise.
    static constexpr std::size_t kTotalBytes = 4 << 20;
    const auto timeFor = [](std::size_t size) {
        const std::string big = messageOfSize(size);
        std::string message;
        std::size_t taken = 0;
        const auto start = std::chrono::steady_clock::now();
        // Makes 256 rounds of 16 KiB or 16 rounds of 256 KiB. A size has to divide kTotalBytes
        // evenly, or the check on taken fails.
        for (std::size_t round = 0; round < kTotalBytes / size; ++round) {
            MessageAssembler assembler;
            for (std::size_t at = 0; at < big.size(); at += 4096) {
                assembler.append(big.data() + at, std::min<std::size_t>(4096, big.size() - at));
                while (assembler.next(message)) taken += message.size();
            }
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(taken, kTotalBytes);
        return spent;
    };
    constexpr std::size_t kSmall = 16 << 10;
    // Must stay within MaxPending, since a dropped message would leave taken short.
    constexpr std::size_t kLarge = 256 << 10;
    // A warm-up whose result is discarded, so first-use costs don't count against the small size.
    timeFor(kSmall);
    auto small = timeFor(kSmall);
    auto large = timeFor(kLarge);
    // Stops as soon as the bound holds, so a quiet machine measures each size once and a noisy one
    // at most seven times.
    for (int attempt = 0; attempt < 6 && large >= small * 4; ++attempt) {
        small = std::min(small, timeFor(kSmall));
        large = std::min(large, timeFor(kLarge));
    }
    EXPECT_LT(large, small * 4);
}

}  // namespace
}  // namespace Pawnloom
