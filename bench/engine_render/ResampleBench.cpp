// What a picture loaded on the main thread costs to make the screen's size: the splash and menu backgrounds
// (1024 x 1822) at the default window's 0.44 screen pixels per picture pixel.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/render/Texture.h"

namespace {

engine::Image background() {
    engine::Image image(1024, 1822);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A clear margin, as many pictures have, so the transparent pixels' colouring is timed too.
            const bool clear = x < 64 || y < 64;
            image.setPixel(x, y,
                           {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                            static_cast<uint8_t>(clear ? 0 : 255)});
        }
    return image;
}

void BM_StoredImage_Background1024x1822_At044(benchmark::State& state) {
    const engine::Image full = background();
    const float scale = engine::Texture::storedScaleFor(450.0f / 480 / 2.1333f);
    for (auto _ : state) {
        engine::Image stored = engine::Texture::storedImage(full, scale);
        benchmark::DoNotOptimize(stored.data());
    }
}

}  // namespace

BENCHMARK(BM_StoredImage_Background1024x1822_At044)->Unit(benchmark::kMillisecond);
