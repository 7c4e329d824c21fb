#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Image.h"

// A fresh resources folder for one test: files written into it are what the engine finds by name.
class FixtureFolder {
  public:
    FixtureFolder() : previousRoot_(engine::Resources::root()) {
        // A name of its own: a test killed by its timeout leaves its folder behind, and a later process
        // given the same id must not find its files.
        std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-render-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", pattern, {errno, std::generic_category()});
        path_ = pattern;
        engine::Resources::setRoot(path_.string());
    }
    ~FixtureFolder() {
        engine::Resources::setRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    void write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    bool writeImage(const std::string& name, const engine::Image& image) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        return image.saveToFile((path_ / name).string());
    }
    std::string pathOf(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::string previousRoot_;
    std::filesystem::path path_;
};
