#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menu/CountryPicker.h"
#include "menu/InitialScene.h"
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

    // The row of country NUMBER in the open country list, where a tap can reach it.
    static Match countryRow(int number) {
        return [number](const TreeNode& node, const std::vector<TreeNode>& nodes) {
            return node.kind == "Button" && node.tag == number && node.touchable &&
                   TreeNode::hasAncestorTagged(node, nodes, menu::CountryPicker::kTag);
        };
    }

    // Scrolls the open country list the way a player does, a drag at a time (at most DRAGS), until the
    // row of country NUMBER can be tapped.
    void scrollToCountry(int number, int drags) {
        const Match row = countryRow(number);
        for (int drag = 0; drag < drags; ++drag) {
            const std::vector<TreeNode> nodes = tree();
            if (std::any_of(nodes.begin(), nodes.end(), [&](const TreeNode& n) { return row(n, nodes); }))
                return;
            const auto list = std::find_if(nodes.begin(), nodes.end(), [&](const TreeNode& n) {
                return n.kind == "ListView" &&
                       TreeNode::hasAncestorTagged(n, nodes, menu::CountryPicker::kTag);
            });
            ASSERT_NE(list, nodes.end());
            const double cx = list->x + list->w / 2;
            run("drag " + std::to_string(cx) + " " + std::to_string(list->y + 0.2 * list->h) + " " +
                std::to_string(cx) + " " + std::to_string(list->y + 0.7 * list->h));
        }
    }
};
