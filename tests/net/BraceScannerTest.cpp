// The brace count both ends of the connection read a message's JSON with.

#include "net/wire/BraceScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Pawnloom::wire::BraceScanner;

constexpr std::size_t kOpen = std::string_view::npos;

// Where the object that starts TEXT closes (just past its "}"), or kOpen, scanned in one call.
std::size_t closingOf(std::string_view text) {
    BraceScanner braces;
    const char* end = braces.scan(text.data(), text.data() + text.size());
    return braces.closed() ? static_cast<std::size_t>(end - text.data()) : kOpen;
}

struct Case {
    const char* text;
    std::size_t closesAt;
};

// Long strings cross the 16-byte steps of the string skip, with the quote or backslash on either side.
const Case kCases[] = {
    {R"({"a":1}tail)", 7},
    {R"({"a":{"b":{}}}x)", 14},
    {R"({"a":"}"} )", 9},
    {R"({"a":"\"}"})", 11},
    {R"({"a":"\\"})", 10},
    {R"({"a":"0123456789abcdef0123456789}{\"x"}!)", 39},
    {R"({"a":"0123456789abcdef\\"}!)", 26},
    {R"({"a":"0123456789abcdef\"0123456789abcdef"})", 42},
    {R"({"a":{"b":1})", kOpen},
    {R"({"a":"}})", kOpen},
    // Before the first "{" a quote starts no string and a "}" closes at once: a damaged message ends there.
    {R"("}{)", 2},
    {"}", 1},
    {"", kOpen},
};

TEST(BraceScanner, FindsTheClosingBraceOutsideStringsAndEscapes) {
    for (const Case& c : kCases) EXPECT_EQ(closingOf(c.text), c.closesAt) << c.text;
}

TEST(BraceScanner, EveryCutOfTheBytesGivesTheSameEnd) {
    for (const Case& c : kCases) {
        const std::string_view text = c.text;
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            BraceScanner braces;
            const char* end = braces.scan(text.data(), text.data() + cut);
            if (!braces.closed()) end = braces.scan(end, text.data() + text.size());
            const std::size_t at = braces.closed() ? static_cast<std::size_t>(end - text.data()) : kOpen;
            EXPECT_EQ(at, c.closesAt) << c.text << " cut at " << cut;
        }
    }
}

TEST(BraceScanner, OneByteAtATimeAgreesWithTheScan) {
    for (const Case& c : kCases) {
        BraceScanner braces;
        std::size_t at = kOpen;
        const std::string_view text = c.text;
        for (std::size_t i = 0; i < text.size() && at == kOpen; ++i) {
            if (braces.take(text[i])) at = i + 1;
        }
        EXPECT_EQ(at, c.closesAt) << c.text;
    }
}

TEST(BraceScanner, ResetForgetsAnOpenString) {
    BraceScanner braces;
    const std::string_view open = R"({"a":"})";
    braces.scan(open.data(), open.data() + open.size());
    ASSERT_FALSE(braces.closed());
    braces.reset();
    EXPECT_EQ(braces.depth(), 0u);
    const std::string_view next = R"({"b":2})";
    EXPECT_EQ(braces.scan(next.data(), next.data() + next.size()), next.data() + next.size());
    EXPECT_TRUE(braces.closed());
}

}  // namespace
