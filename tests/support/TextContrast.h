#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"

// How well words read where a frame shows them, measured from its pixels: the words' own colour against
// what borders it (an outline, a shadow, or the backdrop itself), as the WCAG contrast ratio, 1 to 21.
// Large bold words read from 3 on, ordinary text from 4.5.
struct TextReading {
    double fillShare = 0;  // the share of the box drawn in the words' colour
    double contrast = 0;
};

// A box of frame pixels, rows counted from the top; right and bottom exclusive.
struct PixelBox {
    int left, top, right, bottom;
};

inline double relativeLuminance(engine::Color4B c) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The pixels of BOX within TOLERANCE (summed over the channels; a cream backdrop is 30 from white) of FILL
// are the words; those that are not
// but lie within two pixels of them border the words. The ratio is the one of their median luminances.
inline TextReading readText(const engine::Image& frame, PixelBox box, engine::Color4B fill,
                            int tolerance = 24) {
    box.left = std::clamp(box.left, 0, frame.width());
    box.right = std::clamp(box.right, 0, frame.width());
    box.top = std::clamp(box.top, 0, frame.height());
    box.bottom = std::clamp(box.bottom, 0, frame.height());
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) return {};
    std::vector<char> words(static_cast<size_t>(w * h), 0);
    const auto at = [&](int x, int y) { return static_cast<size_t>((y - box.top) * w + (x - box.left)); };
    std::vector<double> fillLight, borderLight;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const engine::Color4B c = frame.pixel(x, y);
            if (std::abs(c.r - fill.r) + std::abs(c.g - fill.g) + std::abs(c.b - fill.b) > tolerance)
                continue;
            words[at(x, y)] = 1;
            fillLight.push_back(relativeLuminance(c));
        }
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (words[at(x, y)]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= box.left && nx < box.right && ny >= box.top && ny < box.bottom &&
                           words[at(nx, ny)];
                }
            if (near) borderLight.push_back(relativeLuminance(frame.pixel(x, y)));
        }
    if (fillLight.empty() || borderLight.empty()) return {};
    const auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    TextReading reading;
    reading.fillShare = static_cast<double>(fillLight.size()) / (w * h);
    reading.contrast = contrastRatio(median(fillLight), median(borderLight));
    return reading;
}
