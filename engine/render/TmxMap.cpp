/*
 * Turns TMX text into a TmxMap and answers lookups on it. loadResource reads the file and hands it
 * to parse, which checks the map's own attributes, then reads each tileset and layer among the
 * root's children; a layer's cells pass through the decoder that its encoding and compression call
 * for. The first failure gives up the whole map and leaves its reason in the optional error
 * string. A finished map has its tilesets sorted by first id and exactly width x height cells in
 * each layer, which the lookups count on.
 */
#include "engine/render/TmxMap.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/Resources.h"

namespace engine {
namespace {

// Far above any map we ship; a bigger one is refused before anything is allocated for it.
constexpr int64_t kMaxCells = 1 << 20;

// Returns false whatever happens, so a caller can report and leave in one statement. A null error
// pointer drops the reason.
bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// Normalising removes the steps up that map files often hold: folder "maps" with "../tiles/a.png"
// becomes "tiles/a.png". This works on the text alone and does not touch the disk.
std::string joinResource(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return (std::filesystem::path(std::string(folder)) / std::string(name)).lexically_normal().string();
}

// Each character adds six bits, and a byte leaves as soon as eight are waiting. Four characters
// make three bytes, with 4, 2 and 0 bits left over after the second, third and fourth. White space
// is skipped because map files break and indent the text; any other foreign character fails the
// whole decode.
std::optional<std::string> decodeBase64(std::string_view text) {
    auto valueOf = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding ends the data; the few bits still waiting are not a full byte and are dropped.
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int value = valueOf(c);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Older bits stay in the buffer above the waiting ones, so the mask is what cuts out
            // the single byte.
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

// zlib or gzip data of exactly `expected` bytes.
std::optional<std::string> inflateExactly(const std::string& packed, size_t expected) {
    // The output has its full size from the start and does not grow, so data that would unpack to
    // more runs out of room and fails instead of taking more memory.
    std::string out(expected, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // +32: zlib or gzip header
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for everything in one call, which works because the whole input and the whole
    // output buffer are at hand.
    int result = inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    // Runs before the result is checked, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    // Both tests are needed: the first catches damaged, cut off or overlong data, the second a
    // sound stream that is too short.
    if (result != Z_STREAM_END || produced != expected) return std::nullopt;
    return out;
}

// Commas count as mere separators, like white space, so an empty field adds no cell; the caller's
// count check then finds the shortfall.
bool readCsv(std::string_view text, std::vector<uint32_t>& cells) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
            continue;
        }
        uint32_t value = 0;
        // The value is unsigned because flip bits use the top of the range: 2147483653 is id 5
        // flipped horizontally. A minus sign, a letter or a number beyond 32 bits stops the read
        // with an error.
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (ec != std::errc()) return false;
        cells.push_back(value);
        i = static_cast<size_t>(end - text.data());
    }
    return true;
}

// Appends to cells, which has to come in empty for the final count to be right. On false the cells
// may be partly filled.
bool readData(const tinyxml2::XMLElement& data, size_t cellCount, std::vector<uint32_t>& cells,
              std::string* error) {
    std::string_view encoding = data.Attribute("encoding") ? data.Attribute("encoding") : "";
    std::string_view compression = data.Attribute("compression") ? data.Attribute("compression") : "";
    const char* text = data.GetText() ? data.GetText() : "";
    if (encoding.empty()) {
        for (const auto* tile = data.FirstChildElement("tile"); tile;
             tile = tile->NextSiblingElement("tile")) {
            // A tile element without a gid is an empty cell, but still takes its place in the row.
            cells.push_back(tile->UnsignedAttribute("gid", 0));
        }
    } else if (encoding == "csv") {
        if (!readCsv(text, cells)) return fail(error, "layer data is not comma-separated numbers");
    } else if (encoding == "base64") {
        auto bytes = decodeBase64(text);
        if (!bytes) return fail(error, "layer data is not base64");
        if (compression == "zlib" || compression == "gzip") {
            bytes = inflateExactly(*bytes, cellCount * 4);
            if (!bytes) return fail(error, "layer data does not inflate to the layer's size");
        } else if (!compression.empty()) {
            return fail(error, "layer compression " + std::string(compression) + " is not supported");
        }
        // Uncompressed data has had no length check until here, and the loop below reads four
        // bytes for each cell.
        if (bytes->size() != cellCount * 4) return fail(error, "layer data does not match the layer's size");
        for (size_t i = 0; i < cellCount; ++i) {
            auto b = [&](size_t k) {
                // Going through uint8_t matters where char is signed: 0x80 would otherwise widen
                // to 0xFFFFFF80 and overwrite the other bytes in the OR.
                return static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[i * 4 + k]));
            };
            // Cells are stored lowest byte first, whatever the machine's own order: 05 00 00 80
            // becomes 0x80000005.
            cells.push_back(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
        }
    } else {
        return fail(error, "layer encoding " + std::string(encoding) + " is not supported");
    }
    // TmxLayer indexes its cells after checking only column and row, so a short list must not get
    // through.
    if (cells.size() != cellCount) return fail(error, "layer data does not match the layer's size");
    return true;
}

// Tile sizes already in the set serve as defaults, so a tileset that names none takes the map's.
// Negative counts and gaps become 0, and 0 columns makes tileRect work them out from the picture's
// width.
bool readTilesetBody(const tinyxml2::XMLElement& element, std::string_view folder, TmxTileset& set) {
    if (const char* name = element.Attribute("name")) set.name = name;
    set.tileWidth = element.IntAttribute("tilewidth", set.tileWidth);
    set.tileHeight = element.IntAttribute("tileheight", set.tileHeight);
    set.spacing = std::max(0, element.IntAttribute("spacing", 0));
    set.margin = std::max(0, element.IntAttribute("margin", 0));
    set.columns = std::max(0, element.IntAttribute("columns", 0));
    set.tileCount = std::max(0, element.IntAttribute("tilecount", 0));
    if (const auto* image = element.FirstChildElement("image")) {
        if (const char* source = image->Attribute("source")) set.imageSource = joinResource(folder, source);
        set.imageWidth = std::max(0, image->IntAttribute("width", 0));
        set.imageHeight = std::max(0, image->IntAttribute("height", 0));
    }
    return set.tileWidth > 0 && set.tileHeight > 0;
}

bool readTileset(const tinyxml2::XMLElement& element, std::string_view folder, TmxTileset& set,
                 std::string* error) {
    // The first id is read from the map's own element even for an external tileset, since it
    // depends on where this map places the set.
    set.firstGid = element.IntAttribute("firstgid", 1);
    if (set.firstGid < 1) return fail(error, "tileset with a first id below 1");
    const char* external = element.Attribute("source");
    if (external == nullptr) {
        if (!readTilesetBody(element, folder, set)) return fail(error, "tileset without a tile size");
        return true;
    }
    std::string path = joinResource(folder, external);
    auto xml = Resources::read(path);
    if (!xml) return fail(error, "cannot read tileset " + path);
    tinyxml2::XMLDocument document;
    if (document.Parse(xml->data(), xml->size()) != tinyxml2::XML_SUCCESS || !document.RootElement() ||
        std::strcmp(document.RootElement()->Name(), "tileset") != 0) {
        return fail(error, "tileset " + path + " is not a tileset");
    }
    // Picture names in an external tileset are relative to that file and not to the map:
    // "sets/ground.tsx" naming "ground.png" gives "sets/ground.png".
    std::string tilesetFolder = std::filesystem::path(path).parent_path().string();
    if (!readTilesetBody(*document.RootElement(), tilesetFolder, set)) {
        return fail(error, "tileset " + path + " without a tile size");
    }
    return true;
}

bool readLayer(const tinyxml2::XMLElement& element, TmxLayer& layer, std::string* error) {
    if (const char* name = element.Attribute("name")) layer.name = name;
    layer.width = element.IntAttribute("width", 0);
    layer.height = element.IntAttribute("height", 0);
    // Multiplied in 64 bits, because 65536 x 65536 does not fit an int. The check comes before the
    // reserve below, so a huge size in the file costs no memory.
    if (layer.width <= 0 || layer.height <= 0 || int64_t{layer.width} * layer.height > kMaxCells) {
        return fail(error, "layer " + layer.name + " has an unusable size");
    }
    layer.visible = element.IntAttribute("visible", 1) != 0;
    layer.opacity = std::clamp(element.FloatAttribute("opacity", 1), 0.0f, 1.0f);
    const auto* data = element.FirstChildElement("data");
    if (data == nullptr) return fail(error, "layer " + layer.name + " has no data");
    size_t cellCount = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    layer.cells.reserve(cellCount);
    if (!readData(*data, cellCount, layer.cells, error)) {
        // readData sets a reason on each of its failures, so this only puts the layer's name in
        // front of it.
        if (error) *error = "layer " + layer.name + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace

// The map's size and tile size are checked before its children are read, because tilesets take the
// tile size as their default. Child elements other than tilesets and layers are passed over.
std::optional<TmxMap> TmxMap::parse(std::string_view xml, std::string_view folder, std::string* error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        fail(error, document.ErrorStr() ? document.ErrorStr() : "not XML");
        return std::nullopt;
    }
    const auto* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "map") != 0) {
        fail(error, "not a tile map");
        return std::nullopt;
    }
    const char* orientation = root->Attribute("orientation");
    if (orientation == nullptr || std::strcmp(orientation, "orthogonal") != 0) {
        fail(error, "only orthogonal maps are supported");
        return std::nullopt;
    }
    TmxMap map;
    map.width_ = root->IntAttribute("width", 0);
    map.height_ = root->IntAttribute("height", 0);
    map.tileWidth_ = root->IntAttribute("tilewidth", 0);
    map.tileHeight_ = root->IntAttribute("tileheight", 0);
    if (map.width_ <= 0 || map.height_ <= 0 || int64_t{map.width_} * map.height_ > kMaxCells ||
        map.tileWidth_ <= 0 || map.tileHeight_ <= 0) {
        fail(error, "map size or tile size missing or out of range");
        return std::nullopt;
    }
    for (const auto* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string_view name = child->Name();
        if (name == "tileset") {
            TmxTileset set;
            set.tileWidth = map.tileWidth_;
            set.tileHeight = map.tileHeight_;
            if (!readTileset(*child, folder, set, error)) return std::nullopt;
            map.tilesets_.push_back(std::move(set));
        } else if (name == "layer") {
            TmxLayer layer;
            if (!readLayer(*child, layer, error)) return std::nullopt;
            map.layers_.push_back(std::move(layer));
        }
    }
    // tilesetFor keeps the last set that fits, which is the right one only in ascending order; the
    // file may list them in another.
    std::sort(map.tilesets_.begin(), map.tilesets_.end(),
              [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    return map;
}

std::optional<TmxMap> TmxMap::loadResource(std::string_view name, std::string* error) {
    auto xml = Resources::read(name);
    if (!xml) {
        fail(error, "cannot read " + std::string(name));
        return std::nullopt;
    }
    // "maps/level1.tmx" gives "maps"; a name without a folder gives an empty one, and joinResource
    // then leaves names as they are.
    std::string folder = std::filesystem::path(std::string(name)).parent_path().string();
    return parse(*xml, folder, error);
}

// When layers share a name the first in the file wins. The pointer leads into the map's own list
// and is of no use after the map is gone.
const TmxLayer* TmxMap::layer(std::string_view name) const {
    auto found =
        std::find_if(layers_.begin(), layers_.end(), [&](const TmxLayer& l) { return l.name == name; });
    return found == layers_.end() ? nullptr : &*found;
}

// With first ids 1 and 101, id 100 finds the first set and 150 the second; 0 finds none. The end
// of a set is not checked here: tileRect refuses an id past its tile count.
const TmxTileset* TmxMap::tilesetFor(int gid) const {
    const TmxTileset* match = nullptr;
    for (const auto& set : tilesets_) {
        if (set.firstGid <= gid) match = &set;
    }
    return match;
}

Vec2 TmxMap::positionAt(int column, int row, float contentScale) const {
    // A scale of zero or less counts as 1, which keeps the division below sound.
    if (contentScale <= 0) contentScale = 1;
    // With 10 rows of 32 pixels at scale 2, row 0 lies at 9 * 32 / 2 = 144 points.
    return {static_cast<float>(column * tileWidth_) / contentScale,
            static_cast<float>((height_ - 1 - row) * tileHeight_) / contentScale};
}

Size TmxMap::sizeInPoints(float contentScale) const {
    if (contentScale <= 0) contentScale = 1;
    return {static_cast<float>(width_ * tileWidth_) / contentScale,
            static_cast<float>(height_ * tileHeight_) / contentScale};
}

}  // namespace engine
