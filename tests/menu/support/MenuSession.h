#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/HostProcess.h"

// The game program in control mode on a fresh data folder, driven the way a newcomer plays: it reads the
// screen through "tree", taps nodes found by their tags and reads the store.
class MenuSession {
  public:
    struct Record {
        int id = 0;
        int parent = -1;
        std::string kind;
        int tag = -1;
        bool visible = false;
        bool touchable = false;
        std::string text;
    };

    explicit MenuSession(unsigned seed = 5)
        : folder_(makeFolder()),
          game_(std::vector<std::string>{"--headless", "--no-gl", "--control", "--data", folder_, "--seed",
                                         std::to_string(seed), "--journal", journalPath()}) {}
    ~MenuSession() {
        game_.command("quit");
        // A clean end also means no sanitizer report from the program.
        EXPECT_EQ(game_.wait(), 0);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool started() const { return game_.started(); }

    // The answer's lines without the final "ok"; a test failure for an error.
    std::vector<std::string> run(const std::string& command) {
        std::vector<std::string> lines = game_.command(command);
        EXPECT_FALSE(lines.empty()) << command;
        if (lines.empty()) return lines;
        EXPECT_EQ(lines.back(), "ok") << command;
        lines.pop_back();
        return lines;
    }

    // Past the splash, onto the main menu of a player whose login and profile are done.
    void openMainMenu() {
        run("set isLogin bool true");
        run("set isFirstLaunch bool true");
        run("advance 1.2");
    }

    std::string get(const std::string& key) {
        const std::vector<std::string> lines = run("get " + key);
        return lines.empty() ? std::string() : lines.front();
    }

    std::vector<Record> tree() {
        std::vector<Record> records;
        for (const std::string& line : run("tree")) {
            std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(line.c_str()), cJSON_Delete);
            if (!json) continue;
            Record record;
            record.id = cJSON_GetObjectItem(json.get(), "id")->valueint;
            record.parent = cJSON_GetObjectItem(json.get(), "parent")->valueint;
            record.kind = cJSON_GetObjectItem(json.get(), "kind")->valuestring;
            record.tag = cJSON_GetObjectItem(json.get(), "tag")->valueint;
            record.visible = cJSON_IsTrue(cJSON_GetObjectItem(json.get(), "visible"));
            record.touchable = cJSON_IsTrue(cJSON_GetObjectItem(json.get(), "touchable"));
            record.text = cJSON_GetObjectItem(json.get(), "text")->valuestring;
            records.push_back(record);
        }
        return records;
    }

    // The visible nodes tagged TAG, with an ancestor tagged WITHIN when that is not -1.
    std::vector<Record> find(int tag, int within = -1) {
        const std::vector<Record> records = tree();
        std::vector<Record> found;
        for (const Record& record : records) {
            if (record.tag != tag || !record.visible) continue;
            if (within == -1 || hasAncestorTagged(records, record, within)) found.push_back(record);
        }
        return found;
    }
    bool hasKind(const std::string& kind) {
        for (const Record& record : tree()) {
            if (record.kind == kind) return true;
        }
        return false;
    }

    // Taps the first visible node tagged TAG (below a node tagged WITHIN); false when there is none or
    // the tap did not reach it.
    bool tap(int tag, int within = -1) {
        const std::vector<Record> found = find(tag, within);
        if (found.empty()) return false;
        const std::vector<std::string> answer = game_.command("tap " + std::to_string(found.front().id));
        return !answer.empty() && answer.back() == "ok";
    }

    // Taps the first visible node that shows TEXT.
    bool tapText(const std::string& text) {
        for (const Record& record : tree()) {
            if (!record.visible || record.text != text) continue;
            const std::vector<std::string> answer = game_.command("tap " + std::to_string(record.id));
            return !answer.empty() && answer.back() == "ok";
        }
        return false;
    }

    // What the journal holds for WHAT: the first argument of each entry.
    std::vector<std::string> journalled(const std::string& what) {
        std::vector<std::string> firsts;
        std::ifstream file(journalPath());
        for (std::string line; std::getline(file, line);) {
            std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(line.c_str()), cJSON_Delete);
            if (!json) continue;
            const cJSON* name = cJSON_GetObjectItem(json.get(), "what");
            if (!cJSON_IsString(name) || what != name->valuestring) continue;
            const cJSON* args = cJSON_GetObjectItem(json.get(), "args");
            const cJSON* first = cJSON_IsArray(args) ? cJSON_GetArrayItem(args, 0) : nullptr;
            firsts.push_back(cJSON_IsString(first) ? first->valuestring : std::string());
        }
        return firsts;
    }

  private:
    static std::string makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-menu-run-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }
    std::string journalPath() const { return folder_ + "/journal.jsonl"; }
    static bool hasAncestorTagged(const std::vector<Record>& records, const Record& record, int tag) {
        for (int parent = record.parent; parent >= 0 && parent < static_cast<int>(records.size());
             parent = records[static_cast<size_t>(parent)].parent) {
            if (records[static_cast<size_t>(parent)].tag == tag) return true;
        }
        return false;
    }

    std::string folder_;
    HostProcess game_;
};
