#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The number of colour components a baseline or progressive JPEG declares in its frame header, or 0 for a
// file that is not one (3 for RGB, 1 for grey).
inline int jpegComponents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
    for (size_t i = 2; i + 9 < bytes.size();) {
        if (bytes[i] != 0xFF) return 0;
        const unsigned char marker = bytes[i + 1];
        if (marker == 0xC0 || marker == 0xC2) return bytes[i + 9];
        i += 2 + (static_cast<size_t>(bytes[i + 2]) << 8 | bytes[i + 3]);
    }
    return 0;
}
