/*
 * Feeds property-list XML held in strings to PlistReader::parse and checks the value tree, or the
 * refusal, that comes back. The first test walks a well-formed document by key and index; the
 * others cover input that must give no value, nesting that is too deep, and a key left without a
 * value. Nothing is read from disk, so each test depends on its own string alone.
 */
#include "engine/render/PlistReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(PlistReader, ReadsNestedDictionariesArraysAndScalars) {
    auto value = PlistReader::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>coin 2.png</key>
    <dict><key>frame</key><string>{{1,2},{3,4}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>list</key><array><integer>7</integer><real>2.5</real><false/><string>a &amp; b</string></array>
  <key>empty</key><string></string>
</dict>
</plist>)");
    ASSERT_TRUE(value.has_value());
    const PlistValue& frame = (*value)["frames"]["coin 2.png"];
    EXPECT_EQ(frame["frame"].text(), "{{1,2},{3,4}}");
    EXPECT_TRUE(frame["rotated"].truth());
    const auto& list = (*value)["list"].array();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].number(), 7);
    EXPECT_EQ(list[1].number(), 2.5);
    // The argument is the fallback, so passing true shows that a stored false wins over it.
    EXPECT_FALSE(list[2].truth(true));
    EXPECT_EQ(list[3].text(), "a & b");
    EXPECT_EQ((*value)["empty"].text("fallback"), "");
    // A missing key gives an empty value that can be indexed again, so chained lookups need no
    // check between steps.
    EXPECT_TRUE((*value)["missing"]["deeper"].isEmpty());
    EXPECT_EQ((*value)["missing"].number(3), 3);
}

TEST(PlistReader, RefusesWhatIsNotAPropertyList) {
    struct Case {
        const char* what;
        std::string xml;
    };
    const Case cases[] = {
        {"empty", ""},
        {"broken XML", "<plist><dict><key>a</key>"},
        {"another root", "<map><dict/></map>"},
        {"a plist with nothing in it", "<plist version=\"1.0\"></plist>"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlistReader::parse(c.xml, &error).has_value()) << c.what;
        // A refusal must also explain itself through the error text.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlistReader, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    std::string xml = "<plist>";
    // The tags are balanced, which leaves the depth of 400 as the reason for refusal.
    for (int i = 0; i < 400; ++i) xml += "<array>";
    for (int i = 0; i < 400; ++i) xml += "</array>";
    xml += "</plist>";
    EXPECT_FALSE(PlistReader::parse(xml).has_value());
}

TEST(PlistReader, AKeyWithoutValueAtTheEndIsDropped) {
    auto value =
        PlistReader::parse("<plist><dict><key>a</key><integer>1</integer><key>b</key></dict></plist>");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["a"].number(), 1);
    EXPECT_FALSE(value->has("b"));
}
