/*
 * Compares two captured frames inside a node's box, counting the pixels that lie on the frame; a
 * box wholly outside it gives 0.
 */
#pragma once

#include <cstdlib>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "tests/online_screen/support/FrameCapture.h"

// The share of NODE's world box whose pixels differ between two frames of VISIBLE_WIDTH design points.
inline double changedShare(const engine::Image& with, const engine::Image& without, const engine::Node* node,
                           float visibleWidth) {
    const engine::Rect box = node->worldBoundingBox();
    // With 480 design points across, a point is 450 / 480 = 0.9375 pixels; the same factor serves
    // both axes.
    const float perPoint = static_cast<float>(FrameCapture::kWidth) / visibleWidth;
    int changed = 0;
    int total = 0;
    for (int y = static_cast<int>(box.minY() * perPoint); y < static_cast<int>(box.maxY() * perPoint); ++y)
        for (int x = static_cast<int>(box.minX() * perPoint); x < static_cast<int>(box.maxX() * perPoint);
             ++x) {
            if (x < 0 || y < 0 || x >= FrameCapture::kWidth || y >= FrameCapture::kHeight) continue;
            ++total;
            // World y grows upwards and image rows downwards, so y 0 reads row 799.
            const auto a = with.pixel(x, FrameCapture::kHeight - 1 - y);
            const auto b = without.pixel(x, FrameCapture::kHeight - 1 - y);
            // Channel differences of 10, 10 and 10 sum to 30 and do not count; 11, 10 and 10 do.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        }
    return total ? static_cast<double>(changed) / total : 0;
}
