// One frame of 2,000 sprites from one atlas plus 100 labels, drawn by our renderer and by SDL's own
// renderer (batching on), each on its own offscreen window and context of the same driver. The two
// alternate frame by frame within one benchmark, so both see the same load on the machine; the counters
// hold each side's median frame and their ratio. The one-pixel variant draws every quad one pixel wide,
// so the software rasteriser's fill does not hide the CPU side of either renderer.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Interleaved.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr int kSprites = 2000;
constexpr int kLabels = 100;
constexpr int kFrameSide = 32;
constexpr int kAtlasColumns = 8;  // 8 x 8 frames of 32 pixels in a 256 x 256 atlas

Image makeAtlas() {
    Image atlas(kAtlasColumns * kFrameSide, kAtlasColumns * kFrameSide);
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x) {
            int cell = (y / kFrameSide) * kAtlasColumns + x / kFrameSide;
            atlas.setPixel(x, y,
                           {static_cast<uint8_t>(cell * 4), static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                            static_cast<uint8_t>((x + y) % 2 ? 255 : 200)});
        }
    return atlas;
}

struct Placement {
    int frame;
    float x, y;
};

struct World {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<Stage> stage;
    std::vector<Placement> sprites;
    std::vector<Sprite*> spriteNodes;
    std::vector<Label*> labels;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdl = nullptr;
    float side = kFrameSide;  // the drawn size of a sprite: its frame's, or one pixel
    SDL_Texture* sdlAtlas = nullptr;
    SDL_Texture* sdlLabels = nullptr;
    bool ready = false;
    std::string problem;
};

World& world() {
    static World w;
    return w;
}

SDL_Texture* sdlTextureOf(SDL_Renderer* sdl, const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width(), image.height());
    SDL_UpdateTexture(texture, nullptr, image.data(), image.width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void setUp() {
    World& w = world();
    GlContext::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.surface = GlContext::Surface::Offscreen;
    w.context = GlContext::create(options, &w.problem);
    if (!w.context) return;
    w.context->makeCurrent();
    w.renderer = GlesRenderer::create(&w.problem);
    if (!w.renderer) return;
    w.stage = std::make_unique<Stage>();
    w.stage->setContentScaleFactor(1);
    Scene* scene = Scene::create();
    w.stage->runScene(scene);

    auto atlas = TextureCache::shared().addImage(makeAtlas(), "bench_atlas.png");
    for (int i = 0; i < kAtlasColumns * kAtlasColumns; ++i) {
        SpriteFrame frame;
        frame.texture = atlas;
        frame.rect = Rect(static_cast<float>((i % kAtlasColumns) * kFrameSide),
                          static_cast<float>((i / kAtlasColumns) * kFrameSide), kFrameSide, kFrameSide);
        frame.originalSize = Size(kFrameSide, kFrameSide);
        SpriteFrameCache::shared().addFrame("bench" + std::to_string(i) + ".png", frame);
    }
    for (int i = 0; i < kSprites; ++i) {
        Placement p{i % 64, static_cast<float>((i * 37) % (kWidth - kFrameSide)),
                    static_cast<float>((i * 53) % (kHeight - kFrameSide))};
        w.sprites.push_back(p);
        Sprite* sprite = Sprite::createWithSpriteFrameName("bench" + std::to_string(p.frame) + ".png");
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(p.x, p.y);
        scene->addChild(sprite);
        w.spriteNodes.push_back(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* label =
            Label::create("Player " + std::to_string(i) + " 25K", FontLibrary::defaultFontPath(), 14);
        label->setAnchorPoint({0, 0});
        label->setPosition(static_cast<float>((i % 4) * 120), static_cast<float>((i / 4) * 30));
        scene->addChild(label);
        w.labels.push_back(label);
    }

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Linear filtering, as our textures draw.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL's renderer keeps its GL state from frame to frame, so it gets a window and context of its own.
    w.sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w.sdlWindow) {
        w.problem = std::string("no second window: ") + SDL_GetError();
        return;
    }
    w.sdl = SDL_CreateRenderer(w.sdlWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!w.sdl) {
        w.problem = std::string("no SDL renderer: ") + SDL_GetError();
        return;
    }
    w.sdlAtlas = sdlTextureOf(w.sdl, atlas->image());
    // The labels' own atlas page, so SDL draws the very same pixels from one texture too.
    w.sdlLabels = sdlTextureOf(w.sdl, w.labels.front()->atlasSlot()->texture()->image());
    w.ready = true;
}

// In order: SDL's renderer lives on our window and goes first, the window and its context last.
void tearDown() {
    World& w = world();
    if (w.sdlAtlas) SDL_DestroyTexture(w.sdlAtlas);
    if (w.sdlLabels) SDL_DestroyTexture(w.sdlLabels);
    if (w.sdl) SDL_DestroyRenderer(w.sdl);
    if (w.sdlWindow) SDL_DestroyWindow(w.sdlWindow);
    w.labels.clear();
    w.spriteNodes.clear();
    w.stage.reset();
    if (w.context) w.context->makeCurrent();
    w.renderer.reset();
    w.context.reset();
}

void drawOurs() {
    World& w = world();
    w.context->makeCurrent();
    w.renderer->beginFrame(kWidth, kHeight, Rect(0, 0, kWidth, kHeight));
    w.stage->drawRunningScene(*w.renderer);
    w.renderer->endFrame();
    glFinish();
}

void drawSdl() {
    World& w = world();
    SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
    SDL_RenderClear(w.sdl);
    for (const auto& p : w.sprites) {
        SDL_Rect source{(p.frame % kAtlasColumns) * kFrameSide, (p.frame / kAtlasColumns) * kFrameSide,
                        kFrameSide, kFrameSide};
        // SDL counts y from the top.
        SDL_FRect target{p.x, kHeight - p.y - w.side, w.side, w.side};
        SDL_RenderCopyF(w.sdl, w.sdlAtlas, &source, &target);
    }
    for (size_t i = 0; i < w.labels.size(); ++i) {
        Size size = w.labels[i]->contentSize();
        if (w.side < kFrameSide) size = {1, 1};
        const TextureAtlas::Slot* slot = w.labels[i]->atlasSlot();
        SDL_Rect source{slot->x(), slot->y(), slot->width(), slot->height()};
        SDL_FRect target{w.labels[i]->position().x, kHeight - w.labels[i]->position().y - size.height,
                         size.width, size.height};
        SDL_RenderCopyF(w.sdl, w.sdlLabels, &source, &target);
    }
    SDL_RenderFlush(w.sdl);
    glFinish();
}

// Every sprite and label at its own size, or one pixel wide.
void setQuadSize(bool onePixel) {
    World& w = world();
    w.side = onePixel ? 1.0f : static_cast<float>(kFrameSide);
    for (Sprite* sprite : w.spriteNodes) sprite->setScale(w.side / kFrameSide);
    for (Label* label : w.labels) {
        Size size = label->contentSize();
        label->setScaleX(onePixel ? 1 / std::max(size.width, 1.0f) : 1);
        label->setScaleY(onePixel ? 1 / std::max(size.height, 1.0f) : 1);
    }
}

double secondsOf(void (*draw)()) {
    auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our frame and SDL's, alternating; the benchmark's own time is ours.
void drawBoth(benchmark::State& state, bool onePixel) {
    if (!world().ready) {
        state.SkipWithError(world().problem.c_str());
        return;
    }
    setQuadSize(onePixel);
    std::vector<double> ours;
    std::vector<double> sdl;
    for (auto _ : state) {
        ours.push_back(secondsOf(drawOurs));
        sdl.push_back(secondsOf(drawSdl));
        state.SetIterationTime(ours.back());
    }
    const FrameStats& stats = world().renderer->lastFrameStats();
    state.counters["ours_us"] = bench_support::medianOf(ours) * 1e6;
    state.counters["sdl_us"] = bench_support::medianOf(sdl) * 1e6;
    state.counters["ratio"] =
        bench_support::medianOf(sdl) > 0 ? bench_support::medianOf(ours) / bench_support::medianOf(sdl) : 0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}

void BM_Frame_OursAgainstSdl(benchmark::State& state) {
    drawBoth(state, false);
}

void BM_Frame_OursAgainstSdl_OnePixelQuads(benchmark::State& state) {
    drawBoth(state, true);
}

BENCHMARK(BM_Frame_OursAgainstSdl)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Frame_OursAgainstSdl_OnePixelQuads)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setUp();
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    benchmark::Shutdown();
    return 0;
}
