#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Stage.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/ScratchDir.h"

// Draws the running scene offscreen at the desktop window's size and keeps the frame as a test artifact
// under "online-screen/" of the artifacts folder.
class FrameCapture {
  public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 800;

    FrameCapture() {
        engine::GlContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.surface = engine::GlContext::Surface::Offscreen;
        context_ = engine::GlContext::create(options, &error_);
        if (context_) renderer_ = engine::GlesRenderer::create(&error_);
        folder_ = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "online-screen";
        std::filesystem::create_directories(folder_);
        if (renderer_) renderer_->setCaptureFolder(folder_.string());
    }
    ~FrameCapture() { engine::ScreenCapture::setRenderer(nullptr); }

    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::GlesRenderer* renderer() const { return renderer_.get(); }
    // Lets the game's own screen capture draw through this renderer, into a folder of this capture's own:
    // the game names its capture file alike every time, and tests run side by side.
    void serveScreenCaptures() {
        renderer_->setCaptureFolder(captures_.path());
        engine::ScreenCapture::setRenderer(renderer_.get());
    }

    // One frame of STAGE written to FILE; the path, or empty when nothing was written.
    std::string shoot(engine::Stage& stage, const std::string& file) {
        std::string written;
        renderer_->captureNextFrame((folder_ / file).string(), [&](bool ok, const std::string& path) {
            if (ok) written = path;
        });
        draw(stage);
        return written;
    }
    void draw(engine::Stage& stage) {
        const engine::Size visible = stage.visibleSize();
        renderer_->beginFrame(kWidth, kHeight, engine::Rect(0, 0, visible.width, visible.height));
        stage.drawRunningScene(*renderer_);
        renderer_->endFrame();
    }

  private:
    std::string error_;
    std::unique_ptr<engine::GlContext> context_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::filesystem::path folder_;
    ScratchDir captures_;
};
