/*
 * Reads tree nodes from JSON lines and searches their parent links. fromLines keeps the lines that
 * fromLine accepts, in order, and hasAncestorTagged uses parent numbers as indexes into such a
 * list.
 */
#include "tests/support/TreeNode.h"

#include "tests/support/JsonFields.h"

std::optional<TreeNode> TreeNode::fromLine(const std::string& line) {
    const Json json = parseJson(line);
    if (!cJSON_IsObject(json.get())) return std::nullopt;
    const cJSON* object = json.get();
    TreeNode node;
    node.id = wholeNumberOf(object, "id");
    node.parent = wholeNumberOf(object, "parent");
    node.kind = textOf(object, "kind");
    node.tag = wholeNumberOf(object, "tag");
    node.name = textOf(object, "name");
    // A missing field, or any value but a JSON true, reads as false.
    node.visible = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(object, "visible"));
    node.touchable = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(object, "touchable"));
    node.x = numberOf(object, "x");
    node.y = numberOf(object, "y");
    node.w = numberOf(object, "w");
    node.h = numberOf(object, "h");
    node.text = textOf(object, "text");
    node.picture = textOf(object, "picture");
    return node;
}

std::vector<TreeNode> TreeNode::fromLines(const std::vector<std::string>& lines) {
    std::vector<TreeNode> nodes;
    for (const std::string& line : lines) {
        if (std::optional<TreeNode> node = fromLine(line)) nodes.push_back(std::move(*node));
    }
    return nodes;
}

bool TreeNode::hasAncestorTagged(const TreeNode& node, const std::vector<TreeNode>& nodes, int tag) {
    // Starts at the parent, so the node's own tag does not count. With tags 7, 5, 3 in a chain 0,
    // 1, 2, node 2 finds 7 by way of 1 and 0; asked for 3, it runs on to parent -1 and gives
    // false.
    for (int parent = node.parent; parent >= 0 && parent < static_cast<int>(nodes.size());
         parent = nodes[static_cast<size_t>(parent)].parent) {
        if (nodes[static_cast<size_t>(parent)].tag == tag) return true;
    }
    return false;
}
