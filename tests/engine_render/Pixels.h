/*
 * Lets pixel tests compare two colours with a small allowance for each channel and prints both
 * colours as numbers when they differ.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/core/Geometry.h"

namespace engine {

// The int casts make the channels print as numbers, not as characters.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace engine

// Colours compared with a little room for filtering and rounding; alpha is not compared.
inline ::testing::AssertionResult colorNear(const char* actualText, const char* expectedText,
                                            engine::Color4B actual, engine::Color4B expected) {
    constexpr int kTolerance = 6;
    // Each channel is judged alone and the limit is included: against 255, a value of 249 passes
    // and 248 fails.
    if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
        std::abs(actual.b - expected.b) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is " << actual << ", expected " << expectedText << " " << expected;
}

#define EXPECT_COLOR(actual, expected) EXPECT_PRED_FORMAT2(colorNear, actual, expected)
