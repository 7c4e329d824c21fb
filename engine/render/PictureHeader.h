#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the first bytes of a picture say it is, read before anything is decoded: only PNG and JPEG count,
// and their width and height come from the header itself.
struct PictureHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // Nothing for bytes that are neither a PNG nor a JPEG with a readable size.
    static std::optional<PictureHeader> read(std::string_view bytes);
    // The same from the start of a file; nothing when it cannot be read.
    static std::optional<PictureHeader> readFile(const std::string& path);
};

}  // namespace engine
