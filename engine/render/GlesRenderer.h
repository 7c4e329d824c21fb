#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

// The OpenGL ES 2 renderer. Consecutive draws that share texture, blend mode and clip state go out as one
// draw call; clips live in the stencil buffer, one bit per nesting level (eight levels).
class GlesRenderer final : public Renderer {
  public:
    using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

    // Needs the GL context current; nothing, with the reason in `error`, when the shaders do not build.
    static std::unique_ptr<GlesRenderer> create(std::string* error = nullptr);
    ~GlesRenderer() override;

    // Starts a frame on the current framebuffer of `pixelWidth` x `pixelHeight` pixels that shows
    // `visibleArea` (design points) and is cleared to `clearColor`.
    void beginFrame(int pixelWidth, int pixelHeight, Rect visibleArea, Color4B clearColor = {0, 0, 0, 255});
    // Sends what is still batched and, when a capture was asked for, writes it and calls back.
    void endFrame();

    const FrameStats& currentFrameStats() const { return current_; }
    const FrameStats& lastFrameStats() const { return last_; }

    // The next frame, once drawn, goes to the PNG file `fileName` (inside the capture folder unless it is an
    // absolute path); `done` gets whether it worked and the file's full path.
    void captureNextFrame(std::string fileName, CaptureCallback done);
    void setCaptureFolder(std::string folder) { captureFolder_ = std::move(folder); }
    bool hasPendingCapture() const { return static_cast<bool>(captureDone_); }
    // The framebuffer as it stands, rows from the top.
    Image readPixels() const;

    void drawTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void beginClipMask() override;
    void endClipMask(bool inverted) override;
    void popClip() override;

  private:
    struct ClipLevel {
        bool inverted = false;
        bool active = true;  // false past the eighth level, where clipping is given up
    };
    enum class Pass { Content, Mask };

    GlesRenderer(std::unique_ptr<ShaderProgram> program);
    void flush();
    // Screen pixels per picture pixel where the draw magnifies TEXTURE the most.
    float largestMagnification(const Texture& texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices) const;
    void bindTexture(const Texture* texture);
    void applyBlend(BlendMode blend);
    void applyStencil();
    void finishCapture();
    int activeLevelCount() const;

    std::unique_ptr<ShaderProgram> program_;
    int positionAttribute_ = -1;
    int uvAttribute_ = -1;
    int colorAttribute_ = -1;
    int projectionUniform_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::unique_ptr<Texture> white_;

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    const Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    const Texture* boundTexture_ = nullptr;
    bool anyTextureBound_ = false;

    std::vector<ClipLevel> clips_;
    Pass pass_ = Pass::Content;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pixelsPerPoint_ = 1;

    FrameStats current_;
    FrameStats last_;
    std::string captureFolder_;
    std::string captureFile_;
    CaptureCallback captureDone_;
};

}  // namespace engine
