// One frame of the game's typical load through each back-end, OpenGL (code 1), Direct3D 9
// (code 3) and Direct3D 8 (code 0), each against the same quads drawn by a minimal OpenGL program
// in the same run:
// - one 1024 by 768 background (a tiled picture: four quads from four textures);
// - 150 blended, rotated and zoomed 64 by 64 sprites, one KGraphic draw each;
// - 600 particle quads in one sprite batch;
// - 20 lines of 40 text-sized (12 by 16) glyph quads in one sprite batch.
// Each iteration draws one frame each way (the order alternates), presents it and finishes it
// on the GPU; the "ratio" counter of each back-end's run is the median over the frames of its
// time over the minimal program's time in the same iteration.
// (The minimal program and the scene are those of frame_load.cpp, in bench/support.)
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/TypicalFrame.h"
#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/d3d9/Device.h"

namespace {

using namespace benchsupport;  // the typical frame's sizes, scene and OpenGL reference
constexpr int kWidth = kFrameWidth, kHeight = kFrameHeight;

// The frame through the engine, with the back-end of a renderer code.
class BackEnd {
public:
    explicit BackEnd(int nRenderer) : renderer_(nRenderer) {
        window_.reset(createRendererWindow(nRenderer, false));
        if (!window_ || !window_->createGameWindow(kWidth, kHeight, 32, true, "frame load", nullptr)) return;
        window_->setMaxFrameRate(-1);  // no vertical sync, no pacing: the GPU's time only
        background_.reset(createRendererGraphic());
        sprite_.reset(createRendererGraphic());
        particle_.reset(createRendererGraphic());
        font_.reset(createRendererGraphic());
        particles_.reset(createRendererBatch());
        text_.reset(createRendererBatch());
        ok_ = background_->makePictureFromArray(bg_.data(), kWidth, kHeight, true, false, true, nullptr) &&
              sprite_->makePictureFromArray(sp_.data(), kSpriteSize, kSpriteSize, true, true, false, nullptr) &&
              particle_->makePictureFromArray(pa_.data(), 32, 32, true, true, false, nullptr) &&
              font_->makePictureFromArray(fo_.data(), 256, 256, true, true, false, nullptr) &&
              particles_->allocateQuads(kParticles) && text_->allocateQuads(kLines * kGlyphsPerLine);
        sprite_->setTextureFilter(true);
        particle_->setTextureFilter(true);
        particle_->setBlendMode(K_BLEND_ADDITIVE);
    }
    ~BackEnd() {
        makeCurrent();
        text_.reset();
        particles_.reset();
        font_.reset();
        particle_.reset();
        sprite_.reset();
        background_.reset();
        window_.reset();
    }
    bool ok() const { return ok_; }
    // Pictures and batches follow the factory's code: this back-end's, while it draws.
    void makeCurrent() {
        g_nRenderer = renderer_;
        if (renderer_ == K_RENDERER_D3D9 || renderer_ == K_RENDERER_D3D8)
            static_cast<KWindowD3D9*>(window_.get())->getDevice()->hooks().makeContextCurrent();
        else if (window_)
            static_cast<KWindowGL*>(window_.get())->makeContextCurrent();
    }

    void frame(const TypicalScene& scene) {
        background_->drawRegion(0, 0, kWidth, kHeight, 0, 0, false, false);
        for (const TypicalScene::Sprite& s : scene.sprites)
            sprite_->drawRegionBlendedRotatedFloat(0, 0, kSpriteSize, kSpriteSize, s.x, s.y, s.angle, s.zoom,
                                                   s.opacity, false, false, 0, 0);
        particles_->beginBatch(particle_.get());
        for (const TypicalScene::Sprite& p : scene.particles)
            particles_->addRegionScaled(0, 0, kParticleSize, kParticleSize, p.x, p.y, p.zoom, p.opacity, 0, 0);
        particles_->endBatch();
        text_->beginBatch(font_.get());
        for (int line = 0; line < kLines; ++line)
            for (int i = 0; i < kGlyphsPerLine; ++i) {
                const float sx = static_cast<float>((i * 13) % 240), sy = static_cast<float>((line * 17) % 240);
                text_->addRegionScaled(sx, sy, sx + kGlyphW, sy + kGlyphH, 40.0f + i * kGlyphW, 60.0f + line * 30,
                                       1, 1, 0, 0);
            }
        text_->endBatch();
        window_->flipBackBuffer(false);
        makeCurrent();
        glFinish();
    }

private:
    int renderer_;
    // An array picture may be read again: its pixels live as long as it.
    std::vector<uint32_t> bg_ = framePixels(kWidth, kHeight, 1), sp_ = framePixels(kSpriteSize, kSpriteSize, 2);
    std::vector<uint32_t> pa_ = framePixels(32, 32, 3), fo_ = framePixels(256, 256, 4);
    std::unique_ptr<KWindow> window_;
    std::unique_ptr<KGraphic> background_, sprite_, particle_, font_;
    std::unique_ptr<KBatch> particles_, text_;
    bool ok_ = false;
};

// One back-end (the argument: its renderer code) and the minimal program, frame by frame.
// The game window's class admits one window at a time, so each back-end has its own run.
void BM_Frame(benchmark::State& state) {
    const int nRenderer = static_cast<int>(state.range(0));
    state.SetLabel(nRenderer == K_RENDERER_OPENGL ? "OpenGL (code 1)"
                   : nRenderer == K_RENDERER_D3D8 ? "Direct3D 8 (code 0)"
                                                  : "Direct3D 9 (code 3)");
    SdlVideo video;
    if (!video.ok()) {
        state.SkipWithError("no SDL video");
        return;
    }
    TypicalScene scene;
    BackEnd backEnd(nRenderer);
    TypicalFrameGl raw(video.window("opengl", kWidth, kHeight));
    alternateFrames(state, {"backend", backEnd.ok(), [&] { backEnd.makeCurrent(); }, [&] { backEnd.frame(scene); }},
                    {"opengl", raw.ok(), [&] { raw.makeCurrent(); }, [&] { raw.frame(scene); }});
    backEnd.makeCurrent();
}

BENCHMARK(BM_Frame)
    ->ArgName("renderer")
    ->Arg(K_RENDERER_OPENGL)
    ->Arg(K_RENDERER_D3D9)
    ->Arg(K_RENDERER_D3D8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
