/*
 * Feeds TMX maps, mainly as inline XML, to the parser and checks the tiles, tilesets and positions
 * that come out. The helpers build the same cell data in several encodings: littleEndian() lays
 * out the raw ids, zlibPacked() can compress them, base64() turns the bytes into text and
 * mapWithData() wraps the element in a small map. A refused map yields no value and puts a reason
 * in the caller's error string. The last test reads a map and its separate tileset from resource
 * files.
 */
#include "engine/render/TmxMap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "FixtureFolder.h"

using namespace engine;

namespace {

// A 3 x 2 map of 64-pixel tiles, its layer in comma-separated form.
const char* kCsvMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="64" tileheight="64">
 <tileset firstgid="1" name="board" tilewidth="64" tileheight="64" tilecount="6" columns="3">
  <image source="board tiles.png" width="192" height="128"/>
 </tileset>
 <layer id="1" name="Tile Layer 1" width="3" height="2">
  <data encoding="csv">
1,2,3,
4,5,2147483654
</data>
 </layer>
</map>)";

// Encodes three bytes as four digits of six bits and pads a shorter tail with '='. The single byte
// 0x4D becomes n = 0x4D0000, whose top digits are 19 and 16, giving "TQ==".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts stop bytes from 0x80 up being sign-extended into the neighbouring bits
        // where char is signed.
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out.push_back(digits[(n >> (6 * k)) & 63]);
    }
    if (i + 1 == bytes.size()) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], '='};
    }
    return out;
}

// Writes each id lowest byte first whatever the host's byte order: 0x40000004 becomes 04 00 00 40.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t gid : gids)
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((gid >> (8 * k)) & 0xFF));
    return bytes;
}

std::string zlibPacked(const std::string& bytes) {
    // `size` goes in as the room available, the worst case from compressBound(), and comes out as
    // the length written; without the resize, zero bytes would trail the stream.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    out.resize(size);
    return out;
}

// Gives map and layer the same size and pastes dataElement in unescaped, so a test can supply too
// few or too many cells for it. An empty string gives a layer with no data element.
std::string mapWithData(const std::string& dataElement, int width = 2, int height = 2) {
    return "<map orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) +
           "\" tilewidth=\"32\" tileheight=\"16\"><tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"16\" "
           "columns=\"2\"><image source=\"t.png\" width=\"64\" height=\"32\"/></tileset>"
           "<layer name=\"ground\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">" + dataElement +
           "</layer></map>";
}

}  // namespace

TEST(TmxMap, ReadsSizesTilesetAndLayerByName) {
    std::string error;
    auto map = TmxMap::parse(kCsvMap, "maps", &error);
    ASSERT_TRUE(map.has_value()) << error;
    EXPECT_EQ(map->width(), 3);
    EXPECT_EQ(map->height(), 2);
    EXPECT_EQ(map->tileWidth(), 64);
    ASSERT_EQ(map->tilesets().size(), 1u);
    EXPECT_EQ(map->tilesets()[0].imageSource, "maps/board tiles.png");
    const TmxLayer* layer = map->layer("Tile Layer 1");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gidAt(0, 0), 1);
    EXPECT_EQ(layer->gidAt(2, 0), 3);
    EXPECT_EQ(layer->gidAt(0, 1), 4);
    // The last cell, 2147483654, is 0x80000006: the top bit is the horizontal flip and the rest is
    // tile 6.
    EXPECT_EQ(layer->gidAt(2, 1), 6) << "flip bits are not part of the tile id";
    EXPECT_EQ(layer->flagsAt(2, 1), TmxLayer::kFlipHorizontal);
    EXPECT_EQ(layer->gidAt(3, 0), 0);
    EXPECT_EQ(map->layer("Tile Layer 2"), nullptr);
}

TEST(TmxMap, TilePositionsCountRowsFromTheTop) {
    auto map = TmxMap::parse(kCsvMap);
    ASSERT_TRUE(map.has_value());
    struct Case {
        int column, row;
        float scale;
        Vec2 expected;
    };
    const Case cases[] = {
        {0, 0, 1, {0, 64}},  // top-left tile: one row up
        {0, 1, 1, {0, 0}},   // bottom row at the map's foot
        {2, 0, 1, {128, 64}},
        {1, 1, 2, {32, 0}},  // in points at content scale 2
        {2, 0, 2.1333f, {128 / 2.1333f, 64 / 2.1333f}},
    };
    for (const auto& c : cases) {
        // Columns count from the left, but y grows upwards from the map's foot: y = (height - 1 -
        // row) * tileHeight / scale. Row 0 of two gives 1 * 64 / 1 = 64.
        Vec2 p = map->positionAt(c.column, c.row, c.scale);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.column << "," << c.row;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.column << "," << c.row;
    }
    EXPECT_EQ(map->sizeInPoints(2), Size(96, 64));
}

TEST(TmxMap, TilesetCutsTilesLeftToRightTopToBottom) {
    auto map = TmxMap::parse(kCsvMap);
    ASSERT_TRUE(map.has_value());
    const TmxTileset* set = map->tilesetFor(5);
    ASSERT_NE(set, nullptr);
    int x = -1, y = -1;
    // Id 5 is index 4 after taking off firstgid 1; in three columns that is column 1, row 1, so
    // both offsets are 64. Id 7 is index 6, beyond the six tiles 0 to 5.
    ASSERT_TRUE(set->tileRect(5, x, y));
    EXPECT_EQ(x, 64);
    EXPECT_EQ(y, 64);
    EXPECT_FALSE(set->tileRect(7, x, y)) << "past the tile count";
    EXPECT_EQ(map->tilesetFor(0), nullptr);
}

TEST(TmxMap, ReadsEveryDataEncodingTheSameWay) {
    // 0x40000004, or 1073741828 in the text forms, is tile 4 with the vertical flip bit. Four ids
    // make 16 bytes, so the raw base64 case also ends in padding.
    const std::vector<uint32_t> gids{1, 2, 3, 0x40000004u};
    const std::string raw = littleEndian(gids);
    const std::pair<const char*, std::string> encodings[] = {
        {"csv", "<data encoding=\"csv\">1,2,3,1073741828</data>"},
        {"xml", "<data><tile gid=\"1\"/><tile gid=\"2\"/><tile gid=\"3\"/><tile gid=\"1073741828\"/></data>"},
        {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n</data>"},
        {"base64 zlib",
         "<data encoding=\"base64\" compression=\"zlib\">" + base64(zlibPacked(raw)) + "</data>"},
    };
    for (const auto& [name, data] : encodings) {
        std::string error;
        auto map = TmxMap::parse(mapWithData(data), {}, &error);
        ASSERT_TRUE(map.has_value()) << name << ": " << error;
        const TmxLayer& layer = map->layers().at(0);
        EXPECT_EQ(layer.gidAt(0, 0), 1) << name;
        EXPECT_EQ(layer.gidAt(1, 0), 2) << name;
        EXPECT_EQ(layer.gidAt(0, 1), 3) << name;
        EXPECT_EQ(layer.gidAt(1, 1), 4) << name;
        EXPECT_EQ(layer.flagsAt(1, 1), TmxLayer::kFlipVertical) << name;
    }
}

TEST(TmxMap, RefusesMapsItCannotReadWithAReason) {
    // The short base64 case decodes cleanly to 12 bytes where four cells need 16, and the bad zlib
    // case is valid base64 around bytes that are no zlib stream, so each gets past the base64 step
    // before it fails. The huge map asks for 10,000,000,000 cells, more than 32 bits can count.
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "<map"},
        {"isometric",
         "<map orientation=\"isometric\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>"},
        {"no tile size", "<map orientation=\"orthogonal\" width=\"2\" height=\"2\"/>"},
        {"huge",
         "<map orientation=\"orthogonal\" width=\"100000\" height=\"100000\" tilewidth=\"8\" "
         "tileheight=\"8\"/>"},
        {"too few cells", mapWithData("<data encoding=\"csv\">1,2,3</data>")},
        {"too many cells", mapWithData("<data encoding=\"csv\">1,2,3,4,5</data>")},
        {"bad csv", mapWithData("<data encoding=\"csv\">1,x,3,4</data>")},
        {"bad base64", mapWithData("<data encoding=\"base64\">!!!!</data>")},
        {"short base64",
         mapWithData("<data encoding=\"base64\">" + base64(littleEndian({1, 2, 3})) + "</data>")},
        {"bad zlib",
         mapWithData("<data encoding=\"base64\" compression=\"zlib\">" + base64("garbage!") + "</data>")},
        {"unknown compression", mapWithData("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")},
        {"layer without data", mapWithData("")},
    };
    for (const auto& [name, xml] : cases) {
        // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(TmxMap::parse(xml, {}, &error).has_value()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(TmxMap, LoadsFromResourcesWithAnExternalTileset) {
    FixtureFolder folder;
    folder.write("maps/sets/board.tsx",
                 "<tileset name=\"board\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">"
                 "<image source=\"board.png\" width=\"32\" height=\"32\"/></tileset>");
    folder.write(
        "maps/level.tmx",
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
        "<tileset firstgid=\"1\" source=\"sets/board.tsx\"/>"
        "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"csv\">4</data></layer></map>");
    std::string error;
    auto map = TmxMap::loadResource("maps/level.tmx", &error);
    ASSERT_TRUE(map.has_value()) << error;
    ASSERT_EQ(map->tilesets().size(), 1u);
    // The image path in the .tsx is relative to that file, so it resolves under maps/sets;
    // firstgid comes from the map, as the .tsx has none.
    EXPECT_EQ(map->tilesets()[0].imageSource, "maps/sets/board.png");
    EXPECT_EQ(map->tilesets()[0].tileCount, 4);
    EXPECT_FALSE(TmxMap::loadResource("maps/missing.tmx", &error).has_value());
}
