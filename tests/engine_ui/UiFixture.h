#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

// A running scene on a fresh stage, and a resources folder of pictures with known sizes:
// "wide.png" 100 x 40, "square.png" 30 x 30, "mask.png" 60 x 24, "on.png" and "off.png" 60 x 24,
// "thumb.png" 24 x 24. Fonts come from the game's resources.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : previousRoot_(engine::Resources::root()) {
        // A name of its own: a test killed by its timeout leaves its folder behind, and a later process
        // given the same id must not find it.
        std::string pattern = (std::filesystem::temp_directory_path() / "pawnloom-ui-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", pattern, {errno, std::generic_category()});
        folder_ = pattern;
        std::filesystem::create_directory_symlink(std::filesystem::path(PAWNLOOM_RESOURCES_DIR) / "fonts",
                                                  folder_ / "fonts");
        writePicture("wide.png", 100, 40);
        writePicture("square.png", 30, 30);
        writePicture("mask.png", 60, 24);
        writePicture("on.png", 60, 24);
        writePicture("off.png", 60, 24);
        writePicture("thumb.png", 24, 24);
        engine::Resources::setRoot(folder_.string());
        engine::TextureCache::shared().clear();
        scene = engine::Scene::create();
        stage.runScene(scene);
    }
    ~UiFixture() override {
        engine::TextureCache::shared().clear();
        engine::Resources::setRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void tapAt(engine::Vec2 point, int id = 1) {
        stage.touchBegan(id, point);
        stage.touchEnded(id, point);
    }
    // A finger put down at `from` and moved to `to` in `steps` even moves, then lifted there.
    void dragFromTo(engine::Vec2 from, engine::Vec2 to, int steps = 4, int id = 1) {
        stage.touchBegan(id, from);
        for (int i = 1; i <= steps; ++i) stage.touchMoved(id, from + (to - from) * (float(i) / float(steps)));
        stage.touchEnded(id, to);
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        engine::Rect box = node->worldBoundingBox();
        return {box.midX(), box.midY()};
    }

    engine::Stage stage;
    engine::Scene* scene = nullptr;

    // A one-colour picture in the resources folder.
    void writePicture(const std::string& name, int width, int height, engine::Color4B color = kPictureColor) {
        ASSERT_TRUE(engine::Image(width, height, color).saveToFile((folder_ / name).string()));
    }
    static constexpr engine::Color4B kPictureColor{200, 100, 50, 255};

  private:
    std::string previousRoot_;
    std::filesystem::path folder_;
};
