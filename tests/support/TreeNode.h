#pragma once

#include <optional>
#include <string>
#include <vector>

// One node of the control mode's "tree" answer. Ids are the nodes' places in the answer, a parent before
// its children, so an id indexes the list the node came in.
struct TreeNode {
    int id = -1;
    int parent = -1;
    std::string kind;
    int tag = -1;
    std::string name;
    bool visible = false;
    bool touchable = false;
    double x = -1;
    double y = -1;
    double w = -1;
    double h = -1;
    std::string text;
    std::string picture;

    // Nothing when LINE is not a JSON object.
    static std::optional<TreeNode> fromLine(const std::string& line);
    // The nodes of an answer, which may end with its "ok"; other lines that are not nodes are passed over.
    static std::vector<TreeNode> fromLines(const std::vector<std::string>& lines);
    static bool hasAncestorTagged(const TreeNode& node, const std::vector<TreeNode>& nodes, int tag);
};
