#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/HostProcess.h"

// One run of the game program in control mode on a data folder that the test keeps, so that a second run
// sees what the first one stored. Without drawing by default; with it, screen captures work.
class PagesSession {
  public:
    struct Node {
        int id = 0;
        int parent = -1;
        std::string kind;
        int tag = -1;
        std::string name;
        bool visible = false;
        bool touchable = false;
        std::string text;
        std::string picture;
    };
    using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

    PagesSession(const std::string& folder, bool drawing = false)
        : folder_(folder), game_(launch(folder, drawing)) {}
    ~PagesSession() {
        game_.command("quit");
        EXPECT_EQ(game_.wait(), 0);
    }

    bool started() const { return game_.started(); }

    std::vector<std::string> run(const std::string& command) {
        std::vector<std::string> lines = game_.command(command);
        EXPECT_FALSE(lines.empty()) << command;
        if (lines.empty()) return lines;
        EXPECT_EQ(lines.back(), "ok") << command;
        lines.pop_back();
        return lines;
    }

    std::string get(const std::string& key) {
        const std::vector<std::string> lines = run("get " + key);
        return lines.empty() ? std::string() : lines.front();
    }

    std::vector<Node> tree() {
        std::vector<Node> nodes;
        for (const std::string& line : run("tree")) {
            Json json(cJSON_Parse(line.c_str()), cJSON_Delete);
            if (!json) continue;
            Node node;
            node.id = number(json.get(), "id");
            node.parent = number(json.get(), "parent");
            node.kind = text(json.get(), "kind");
            node.tag = number(json.get(), "tag");
            node.name = text(json.get(), "name");
            node.visible = cJSON_IsTrue(cJSON_GetObjectItem(json.get(), "visible"));
            node.touchable = cJSON_IsTrue(cJSON_GetObjectItem(json.get(), "touchable"));
            node.text = text(json.get(), "text");
            node.picture = text(json.get(), "picture");
            nodes.push_back(node);
        }
        return nodes;
    }

    // Whether a visible node shows TEXT.
    bool shows(const std::string& shown) {
        for (const Node& node : tree()) {
            if (node.visible && node.text == shown) return true;
        }
        return false;
    }
    bool showsTag(int tag) {
        for (const Node& node : tree()) {
            if (node.visible && node.tag == tag) return true;
        }
        return false;
    }

    // Taps the first visible node that MATCHES; false when there is none or the tap did not reach it.
    bool tap(const std::function<bool(const Node&, const std::vector<Node>&)>& matches) {
        const std::vector<Node> nodes = tree();
        for (const Node& node : nodes) {
            if (!node.visible || !matches(node, nodes)) continue;
            const std::vector<std::string> answer = game_.command("tap " + std::to_string(node.id));
            return !answer.empty() && answer.back() == "ok";
        }
        return false;
    }
    bool tapText(const std::string& shown) {
        return tap([&](const Node& node, const std::vector<Node>&) { return node.text == shown; });
    }

    static bool hasAncestorTagged(const Node& node, const std::vector<Node>& nodes, int tag) {
        for (int parent = node.parent; parent >= 0 && parent < static_cast<int>(nodes.size());
             parent = nodes[static_cast<size_t>(parent)].parent) {
            if (nodes[static_cast<size_t>(parent)].tag == tag) return true;
        }
        return false;
    }

    // The journal's entries for WHAT, each as its list of arguments.
    std::vector<Json> journalled(const std::string& what) const {
        std::vector<Json> found;
        std::ifstream file(journalPath());
        for (std::string line; std::getline(file, line);) {
            Json json(cJSON_Parse(line.c_str()), cJSON_Delete);
            if (!json || text(json.get(), "what") != what) continue;
            found.emplace_back(cJSON_DetachItemFromObject(json.get(), "args"), cJSON_Delete);
        }
        return found;
    }

    static std::string text(const cJSON* object, const char* member) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, member);
        return cJSON_IsString(item) ? item->valuestring : "";
    }
    static int number(const cJSON* object, const char* member) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, member);
        return cJSON_IsNumber(item) ? item->valueint : -1;
    }

  private:
    std::string journalPath() const { return folder_ + "/journal.jsonl"; }
    static HostProcess::Launch launch(const std::string& folder, bool drawing) {
        HostProcess::Launch how;
        how.args = {"--headless", "--control", "--data", folder, "--journal", folder + "/journal.jsonl"};
        if (!drawing) how.args.insert(how.args.begin() + 1, "--no-gl");
        how.stderrFile = folder + "/stderr.txt";
        return how;
    }

    std::string folder_;
    HostProcess game_;
};
