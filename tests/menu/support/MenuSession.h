#pragma once

#include <string>
#include <vector>

#include "tests/support/ControlModeSession.h"

// The game program on a fresh data folder with a fixed seed, as a newcomer plays it: nodes are found by
// their tags, and the journal is read by the first argument of each entry.
class MenuSession : public ControlModeSession {
  public:
    explicit MenuSession(unsigned seed = 5) : ControlModeSession(Options{.seed = seed}) {}
    explicit MenuSession(const Options& options) : ControlModeSession(options) {}

    // Past the splash, onto the main menu of a player whose login and profile are done and who has taken
    // today's daily bonus (15 June 2024, day 166 of the year).
    void openMainMenu() {
        run("clock 2024-06-15 12:00:00");
        run("set isLogin bool true");
        run("set isFirstLaunch bool true");
        run("set isSetDailyBonusData bool true");
        run("set bonusId int 1000");
        run("set dailyBonustime int 166");
        run("set dailyBonusyear int 2024");
        run("advance 1.2");
    }

    // The visible nodes tagged TAG, with an ancestor tagged WITHIN when that is not -1.
    std::vector<TreeNode> find(int tag, int within = -1) {
        const std::vector<TreeNode> nodes = tree();
        std::vector<TreeNode> found;
        for (const TreeNode& node : nodes) {
            if (isTagged(node, nodes, tag, within)) found.push_back(node);
        }
        return found;
    }

    using ControlModeSession::tap;
    // Taps the first visible node tagged TAG (below a node tagged WITHIN).
    bool tap(int tag, int within = -1) {
        return ControlModeSession::tap([&](const TreeNode& node, const std::vector<TreeNode>& nodes) {
            return isTagged(node, nodes, tag, within);
        });
    }

    // What the journal holds for WHAT: the first argument of each entry.
    std::vector<std::string> journalled(const std::string& what) const {
        std::vector<std::string> firsts;
        for (const Json& entry : journal().entries(what)) {
            const cJSON* args = cJSON_GetObjectItemCaseSensitive(entry.get(), "args");
            const cJSON* first = cJSON_IsArray(args) ? cJSON_GetArrayItem(args, 0) : nullptr;
            firsts.push_back(cJSON_IsString(first) ? first->valuestring : std::string());
        }
        return firsts;
    }

  private:
    static bool isTagged(const TreeNode& node, const std::vector<TreeNode>& nodes, int tag, int within) {
        return node.visible && node.tag == tag &&
               (within == -1 || TreeNode::hasAncestorTagged(node, nodes, within));
    }
};
