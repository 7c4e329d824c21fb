#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::optional<PictureHeader> readPng(std::string_view bytes) {
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = bigEndian(bytes, 16, 4);
    const std::uint32_t height = bigEndian(bytes, 20, 4);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(width), static_cast<int>(height)};
}

// Start-of-frame markers, which carry the size; C4 (Huffman tables), C8 and CC (arithmetic tables) are not.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

std::optional<PictureHeader> readJpeg(std::string_view bytes) {
    size_t at = 2;
    while (at < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) == 0xFF) ++at;
        if (at >= bytes.size()) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at++]);
        if (standsAlone(marker)) continue;
        // The image data or its end before any frame header: no size to be had.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) return std::nullopt;
        const std::uint32_t length = bigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size()) return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (length < 7) return std::nullopt;
            const std::uint32_t height = bigEndian(bytes, at + 3, 2);
            const std::uint32_t width = bigEndian(bytes, at + 5, 2);
            if (width == 0 || height == 0) return std::nullopt;
            return PictureHeader{PictureHeader::Format::Jpeg, static_cast<int>(width),
                                 static_cast<int>(height)};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::read(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return readPng(bytes);
    if (bytes.size() >= 3 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
        static_cast<std::uint8_t>(bytes[1]) == 0xD8 && static_cast<std::uint8_t>(bytes[2]) == 0xFF) {
        return readJpeg(bytes);
    }
    return std::nullopt;
}

std::optional<PictureHeader> PictureHeader::readFile(const std::string& path) {
    // A PNG says its size in its first 24 bytes; a JPEG's frame header follows its metadata blocks, and one
    // whose size lies further in than this is decoded to learn it instead.
    constexpr size_t kPngBytes = 24;
    constexpr size_t kJpegBytes = 64 * 1024;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string head(kPngBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    if (head.starts_with(kPngSignature) || head.size() < kPngBytes) return read(head);
    head.resize(kJpegBytes);
    file.read(head.data() + kPngBytes, static_cast<std::streamsize>(kJpegBytes - kPngBytes));
    head.resize(kPngBytes + static_cast<size_t>(file.gcount()));
    return read(head);
}

}  // namespace engine
