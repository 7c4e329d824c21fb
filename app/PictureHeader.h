#pragma once

#include <optional>
#include <string_view>

// What the first bytes of a downloaded picture say it is, read before anything is decoded: only PNG and
// JPEG count, and their width and height come from the header itself.
struct PictureHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // Nothing for bytes that are neither a PNG nor a JPEG with a readable size.
    static std::optional<PictureHeader> read(std::string_view bytes);
};
