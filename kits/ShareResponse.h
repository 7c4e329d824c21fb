#pragma once

#include <string>

namespace kits {

// The native share sheet's report: a state, an error text (for a failure) and a number (for the
// panel states).
struct ShareResponse {
    static constexpr int kNone = 0;
    static constexpr int kUnrecognised = 1;
    static constexpr int kBegin = 2;
    static constexpr int kSuccess = 3;
    static constexpr int kFailure = 4;
    static constexpr int kCancelled = 5;
    static constexpr int kPanelShown = 6;
    static constexpr int kPanelItemSelected = 7;
    static constexpr int kPanelCancelled = 8;

    int state = kNone;
    std::string error;
    int number = 0;
};

}  // namespace kits
