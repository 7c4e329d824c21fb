#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/ControlModeSession.h"

// One run of the game program on a data folder that the test keeps, so that a second run sees what the
// first one stored. Without drawing by default; with it, screen captures work.
class PagesSession : public ControlModeSession {
  public:
    explicit PagesSession(const std::string& folder, bool drawing = false, std::optional<unsigned> seed = {})
        : ControlModeSession(
              Options{.dataFolder = folder, .drawing = drawing, .seed = seed, .keepStderr = true}) {}

    // The journal's entries for WHAT, each as its list of arguments.
    std::vector<Json> journalled(const std::string& what) const {
        std::vector<Json> arguments;
        for (Json& entry : journal().entries(what)) {
            arguments.emplace_back(cJSON_DetachItemFromObject(entry.get(), "args"), cJSON_Delete);
        }
        return arguments;
    }
};
