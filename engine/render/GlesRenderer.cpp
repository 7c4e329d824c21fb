/*
 * Collects triangles in memory and sends them to OpenGL ES as indexed draws, with nested clips
 * kept in the stencil buffer. A frame runs from beginFrame, which sets the GL state and buffer
 * bindings that flush relies on, through the draw and clip calls to endFrame. Stencil, blend and
 * texture are applied only when a batch is flushed, from the clip list, the pass and the batch
 * fields. Whatever changes one of those must therefore flush the waiting triangles first. A clip
 * goes through beginClipMask, the draws that form its shape, endClipMask, the clipped content and
 * popClip.
 */
#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

namespace engine {
namespace {

// The projection is a scale in xy and an offset in zw rather than a matrix, since the view is flat
// and never rotated.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Indices are 16 bits wide. A full batch numbers its vertices 0 to 65534, so an index shifted to
// its place in the batch still fits.
constexpr size_t kMaxBatchVertices = 65535;
constexpr int kStencilLevels = 8;

unsigned levelBit(int level) {
    return 1u << level;
}

// Joins a relative name to the folder and makes the result absolute: "a.png" in folder "shots"
// under /tmp becomes /tmp/shots/a.png. An absolute name ignores the folder. If the absolute path
// cannot be worked out, the joined path is returned as it is.
std::string fullCapturePath(const std::string& folder, const std::string& fileName) {
    std::filesystem::path path(fileName);
    if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path.string() : absolute.lexically_normal().string();
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::create(std::string* error) {
    auto program = ShaderProgram::build(kVertexShader, kFragmentShader, error);
    if (!program) return nullptr;
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(std::move(program)));
}

GlesRenderer::GlesRenderer(std::unique_ptr<ShaderProgram> program)
    : program_(std::move(program)), white_(std::make_unique<Texture>(Image(1, 1, {255, 255, 255, 255}))) {
    positionAttribute_ = program_->attribute("a_position");
    uvAttribute_ = program_->attribute("a_uv");
    colorAttribute_ = program_->attribute("a_color");
    projectionUniform_ = program_->uniform("u_projection");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Room for 2048 quads at four vertices and six indices each; larger batches make the vectors
    // grow.
    vertices_.reserve(8192);
    indices_.reserve(12288);
}

GlesRenderer::~GlesRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlesRenderer::beginFrame(int pixelWidth, int pixelHeight, Rect visibleArea, Color4B clearColor) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    current_ = {};
    clips_.clear();
    pass_ = Pass::Content;
    vertices_.clear();
    indices_.clear();
    // Forces the first bindTexture of the frame to bind, whatever was bound between frames. The
    // stale boundTexture_ is not compared while this is false.
    anyTextureBound_ = false;

    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the colour mask, and a mask pass turns colour writes off, so they must be on
    // again before the clear below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    // Depth is never used, and each clip level clears its own stencil bit before it draws its mask.
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);

    glUseProgram(program_->name());
    // An area without width or height counts as 1 point, which keeps the divisions below from
    // dividing by zero.
    float width = visibleArea.size.width > 0 ? visibleArea.size.width : 1;
    float height = visibleArea.size.height > 0 ? visibleArea.size.height : 1;
    float sx = 2 / width;
    float sy = 2 / height;
    // Taken from the width alone: 900 pixels across 450 points gives 2. Only largestMagnification
    // uses it.
    pixelsPerPoint_ = static_cast<float>(pixelWidth) / width;
    // Maps the visible area to GL's -1 to 1. With origin x 100 and width 450, x = 100 gives -1 and
    // x = 550 gives 1.
    glUniform4f(projectionUniform_, sx, sy, -1 - visibleArea.origin.x * sx, -1 - visibleArea.origin.y * sy);
    glUniform1i(program_->uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(positionAttribute_);
    glEnableVertexAttribArray(uvAttribute_);
    glEnableVertexAttribArray(colorAttribute_);
    // An attribute pointer refers to the buffer bound at the time of this call, so the vertex
    // buffer has to be bound first. flush then only refills the same buffers.
    glVertexAttribPointer(positionAttribute_, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(uvAttribute_, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(colorAttribute_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

// The statistics are copied after the last draw so that they include it. A capture is read here
// too, before the caller swaps, because a swap leaves the back buffer undefined.
void GlesRenderer::endFrame() {
    flush();
    while (!clips_.empty()) popClip();
    glDisable(GL_STENCIL_TEST);
    last_ = current_;
    if (captureDone_) finishCapture();
}

void GlesRenderer::drawTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                                 std::span<const uint16_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (vertices.size() > kMaxBatchVertices) {
        SDL_Log("Renderer: a draw of %zu vertices is more than a batch holds; skipped", vertices.size());
        return;
    }
    // One bad index would make every later triangle of the call take the wrong corners, so the call
    // is drawn whole or not at all.
    const auto bad = std::find_if(indices.begin(), indices.end(),
                                  [&](uint16_t index) { return index >= vertices.size(); });
    if (bad != indices.end()) {
        SDL_Log("Renderer: a draw of %zu vertices names vertex %u; skipped", vertices.size(), unsigned{*bad});
        return;
    }
    // A mask only shapes the stencil, so all of its pieces share one untextured draw.
    if (pass_ == Pass::Mask) {
        texture = nullptr;
        blend = BlendMode::Alpha;
    }
    if (texture != nullptr && texture->storesSmaller())
        const_cast<Texture*>(texture)->noteDrawnAt(largestMagnification(*texture, vertices, indices));
    // Clip state need not be compared, because the clip methods flush on their own.
    bool sameState = texture == batchTexture_ && blend == batchBlend_;
    if (!sameState || vertices_.size() + vertices.size() > kMaxBatchVertices) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    // Indices count from the start of the caller's vertices. With 100 vertices already batched,
    // index 2 becomes 102. After a flush the base is 0.
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint16_t index : indices) indices_.push_back(static_cast<uint16_t>(base + index));
    // Six indices count as one quad, rounded down per call, so a lone triangle adds nothing.
    current_.quads += static_cast<int>(indices.size() / 6);
}

// Solves each triangle's map from picture to screen and keeps the longest column. A 100 x 100
// picture drawn over 50 x 50 points at 2 pixels per point has edges of 100 screen pixels over 100
// picture pixels, so the result is 1. The indices must already be checked against the vertices.
float GlesRenderer::largestMagnification(const Texture& texture, std::span<const Vertex> vertices,
                                         std::span<const uint16_t> indices) const {
    const auto width = static_cast<float>(texture.pixelWidth());
    const auto height = static_cast<float>(texture.pixelHeight());
    float largest = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        // The triangle's edges on the screen (pixels) and in the picture (its pixels) give the map from one
        // to the other; its columns are how far the screen moves for one picture pixel across and down.
        const float e1x = (b.x - a.x) * pixelsPerPoint_, e1y = (b.y - a.y) * pixelsPerPoint_;
        const float e2x = (c.x - a.x) * pixelsPerPoint_, e2y = (c.y - a.y) * pixelsPerPoint_;
        const float t1x = (b.u - a.u) * width, t1y = (b.v - a.v) * height;
        const float t2x = (c.u - a.u) * width, t2y = (c.v - a.v) * height;
        const float det = t1x * t2y - t2x * t1y;
        // A triangle whose corners lie on one line or point of the picture has no such map, and
        // dividing would blow up. If every triangle is like that, the result is 0.
        if (std::abs(det) < 1e-6f) continue;
        const float acrossX = (e1x * t2y - e2x * t1y) / det, acrossY = (e1y * t2y - e2y * t1y) / det;
        const float downX = (e2x * t1x - e1x * t2x) / det, downY = (e2y * t1x - e1y * t2x) / det;
        largest = std::max({largest, std::hypot(acrossX, acrossY), std::hypot(downX, downY)});
    }
    return largest;
}

void GlesRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    // These steps read pass_, clips_ and the batch fields as they are now, so callers change them
    // only after flushing.
    applyStencil();
    applyBlend(batchBlend_);
    bindTexture(batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void GlesRenderer::bindTexture(const Texture* texture) {
    // Untextured draws sample one white pixel, which the shader multiplies by 1, so the vertex
    // colour comes through unchanged and no second shader is needed.
    const Texture* wanted = texture != nullptr ? texture : white_.get();
    if (anyTextureBound_ && wanted == boundTexture_) return;
    // The GL name is refreshed through a mutable texture; the renderer never changes the picture itself.
    glBindTexture(GL_TEXTURE_2D, const_cast<Texture*>(wanted)->glName());
    boundTexture_ = wanted;
    anyTextureBound_ = true;
    ++current_.textureSwitches;
}

void GlesRenderer::applyBlend(BlendMode blend) {
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    } else {
        // Alpha has its own factors so that the source alpha is not multiplied by itself. Drawing
        // alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give
        // 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Active levels take stencil bits in order from 0, so this count is also the bit number of the
// next level.
int GlesRenderer::activeLevelCount() const {
    int count = 0;
    for (const auto& level : clips_) count += level.active ? 1 : 0;
    return count;
}

void GlesRenderer::applyStencil() {
    int levels = activeLevelCount();
    if (pass_ == Pass::Mask) {
        // Colour writes go off before the level is checked, so the shape of a level that is given
        // up does not show up as picture.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        if (!clips_.back().active) return;
        unsigned bit = levelBit(levels - 1);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        // The mask marks its bit wherever it draws, even outside the outer clips. Content is
        // tested against the bits of all active levels at once, and that makes nested clips
        // intersect.
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    unsigned mask = 0;
    unsigned expected = 0;
    int level = 0;
    // Builds one comparison for all levels. With three active levels, the second inverted, mask is
    // 7 and expected is 5: bits 0 and 2 must be set and bit 1 clear.
    for (const auto& clip : clips_) {
        if (!clip.active) continue;
        mask |= levelBit(level);
        if (!clip.inverted) expected |= levelBit(level);
        ++level;
    }
    glEnable(GL_STENCIL_TEST);
    // Content must not alter the bits that later draws are still tested against.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(expected), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlesRenderer::beginClipMask() {
    // Waiting triangles belong to the clip state before this level, so they go out before it is
    // pushed.
    flush();
    ClipLevel level;
    level.active = activeLevelCount() < kStencilLevels;
    if (!level.active)
        SDL_Log("Renderer: clips nested deeper than %d levels are not clipped", kStencilLevels);
    // A level that is given up is still pushed, so each popClip matches its beginClipMask.
    clips_.push_back(level);
    pass_ = Pass::Mask;
    if (level.active) {
        // Start this level's bit from nothing; glClear honours the stencil write mask.
        glStencilMask(levelBit(activeLevelCount() - 1));
        glClear(GL_STENCIL_BUFFER_BIT);
    }
}

void GlesRenderer::endClipMask(bool inverted) {
    if (clips_.empty() || pass_ != Pass::Mask) return;
    // The mask shape must be drawn while pass_ is still Mask, or it would come out as visible
    // content.
    flush();
    clips_.back().inverted = inverted;
    pass_ = Pass::Content;
}

void GlesRenderer::popClip() {
    if (clips_.empty()) return;
    if (pass_ == Pass::Mask) pass_ = Pass::Content;
    // The waiting content has to be drawn while this level is still in the list, or it would lose
    // its clip.
    flush();
    // The level's bit stays marked in the stencil buffer but is no longer tested; the next mask
    // that takes this bit clears it.
    clips_.pop_back();
}

// The callback doubles as the request flag, so an empty one captures nothing. A second call before
// the frame ends replaces the first, whose callback is then never run.
void GlesRenderer::captureNextFrame(std::string fileName, CaptureCallback done) {
    captureFile_ = std::move(fileName);
    captureDone_ = std::move(done);
}

// Reads only what has reached GL; triangles still waiting in the batch are missing.
Image GlesRenderer::readPixels() const {
    Image image = Image::uninitialized(pixelWidth_, pixelHeight_);
    if (image.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pixelWidth_, pixelHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL hands the bottom row first.
    image.flipVertically();
    return image;
}

void GlesRenderer::finishCapture() {
    // Moved out and cleared before it runs, so the callback may itself ask for another capture,
    // which then applies to the following frame.
    CaptureCallback done = std::move(captureDone_);
    captureDone_ = nullptr;
    std::string path = fullCapturePath(captureFolder_, captureFile_);
    Image frame = readPixels();
    bool written = frame.saveToFile(path);
    if (!written) SDL_Log("Renderer: capture to \"%s\" failed", path.c_str());
    done(written, path);
}

}  // namespace engine
