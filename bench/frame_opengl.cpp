// One frame of the game's typical load through the OpenGL back-end (code 1) beside the
// Direct3D 9 back-end (code 3), each against the same quads drawn by a minimal OpenGL program
// in the same run:
// - one 1024 by 768 background (a tiled picture: four quads from four textures);
// - 150 blended, rotated and zoomed 64 by 64 sprites, one KGraphic draw each;
// - 600 particle quads in one sprite batch;
// - 20 lines of 40 text-sized (12 by 16) glyph quads in one sprite batch.
// Each iteration draws one frame each way (the order alternates), presents it and finishes it
// on the GPU; the "ratio" counter of each back-end's run is the median over the frames of its
// time over the minimal program's time in the same iteration.
// (The minimal program and the scene are those of frame_load.cpp.)
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "engine/render/opengl/KWindowGL.h"
#include "platform/d3d9/Device.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 150, kParticles = 600, kLines = 20, kGlyphsPerLine = 40;
constexpr int kSpriteSize = 64, kParticleSize = 16, kGlyphW = 12, kGlyphH = 16;

// Seeded positions, angles and zooms shared by both sides.
struct Scene {
    struct Sprite {
        float x, y, angle, zoom, opacity;
    };
    std::vector<Sprite> sprites, particles;
    Scene() {
        uint32_t seed = 2024;
        auto next = [&seed](float range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % 65536u) / 65536.0f * range;
        };
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({next(kWidth - kSpriteSize), next(kHeight - kSpriteSize), next(360), 0.5f + next(1),
                               0.5f + next(0.5f)});
        for (int i = 0; i < kParticles; ++i)
            particles.push_back({next(kWidth - kParticleSize), next(kHeight - kParticleSize), 0, 0.5f + next(1.5f),
                                 0.2f + next(0.8f)});
    }
};

std::vector<uint32_t> pixels(int w, int h, uint32_t nSeed) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = ((x * 7 + nSeed) & 0xFF) | ((y * 5) & 0xFF) << 8 |
                                                  ((x ^ y) & 0xFF) << 16 | (((x + y) & 3) ? 255u : 0u) << 24;
    return out;
}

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
        if (renderer_ == K_RENDERER_D3D9)
            static_cast<KWindowD3D9*>(window_.get())->getDevice()->hooks().makeContextCurrent();
        else if (window_)
            static_cast<KWindowGL*>(window_.get())->makeContextCurrent();
    }

    void frame(const Scene& scene) {
        background_->drawRegion(0, 0, kWidth, kHeight, 0, 0, false, false);
        for (const Scene::Sprite& s : scene.sprites)
            sprite_->drawRegionBlendedRotatedFloat(0, 0, kSpriteSize, kSpriteSize, s.x, s.y, s.angle, s.zoom,
                                                   s.opacity, false, false, 0, 0);
        particles_->beginBatch(particle_.get());
        for (const Scene::Sprite& p : scene.particles)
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
    std::vector<uint32_t> bg_ = pixels(kWidth, kHeight, 1), sp_ = pixels(kSpriteSize, kSpriteSize, 2);
    std::vector<uint32_t> pa_ = pixels(32, 32, 3), fo_ = pixels(256, 256, 4);
    std::unique_ptr<KWindow> window_;
    std::unique_ptr<KGraphic> background_, sprite_, particle_, font_;
    std::unique_ptr<KBatch> particles_, text_;
    bool ok_ = false;
};

// The same frame written directly against OpenGL's fixed function.
class RawGl {
public:
    explicit RawGl(SDL_Window* window) : window_(window) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        SDL_GL_SetSwapInterval(0);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (int i = 0; i < 4; ++i) background_[i] = texture(pixels(512, i < 2 ? 512 : 256, 1), 512, i < 2 ? 512 : 256, false);
        sprite_ = texture(pixels(kSpriteSize, kSpriteSize, 2), kSpriteSize, kSpriteSize, true);
        particle_ = texture(pixels(32, 32, 3), 32, 32, true);
        font_ = texture(pixels(256, 256, 4), 256, 256, false);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ~RawGl() {
        if (context_) SDL_GL_DeleteContext(context_);
    }
    bool ok() const { return context_ != nullptr; }
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

    // The background covers the frame, so neither side clears.
    void frame(const Scene& scene) {
        glDisable(GL_BLEND);
        for (int i = 0; i < 4; ++i) {
            glBindTexture(GL_TEXTURE_2D, background_[i]);
            const float x = (i % 2) * 512.0f, y = (i / 2) * 512.0f, h = i < 2 ? 512.0f : 256.0f;
            quadStrip(x, y, 512, h, 0xFFFFFFFFu, 0, 0, 1, 1);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, sprite_);
        for (const Scene::Sprite& s : scene.sprites) {
            glPushMatrix();
            glTranslatef(s.x + kSpriteSize / 2.0f, s.y + kSpriteSize / 2.0f, 0);
            glRotatef(-s.angle, 0, 0, 1);
            glScalef(s.zoom, s.zoom, 1);
            const uint32_t alpha = static_cast<uint32_t>(s.opacity * 255) << 24;
            quadStrip(-kSpriteSize / 2.0f, -kSpriteSize / 2.0f, kSpriteSize, kSpriteSize, alpha | 0xFFFFFF, 0, 0, 1, 1);
            glPopMatrix();
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, particle_);
        batch_.clear();
        for (const Scene::Sprite& p : scene.particles) {
            const float size = kParticleSize * p.zoom, c = kParticleSize / 2.0f;
            addQuad(p.x + c - p.zoom * c, p.y + c - p.zoom * c, size, size,
                    static_cast<uint32_t>(p.opacity * 255) << 24 | 0xFFFFFF, 0, 0, 0.5f, 0.5f);
        }
        drawBatch();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, font_);
        batch_.clear();
        for (int line = 0; line < kLines; ++line)
            for (int i = 0; i < kGlyphsPerLine; ++i) {
                const float sx = static_cast<float>((i * 13) % 240) / 256, sy = static_cast<float>((line * 17) % 240) / 256;
                addQuad(40.0f + i * kGlyphW, 60.0f + line * 30, kGlyphW, kGlyphH, 0xFFFFFFFFu, sx, sy,
                        sx + kGlyphW / 256.0f, sy + kGlyphH / 256.0f);
            }
        drawBatch();
        SDL_GL_SwapWindow(window_);
        glFinish();
    }

private:
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    static GLuint texture(const std::vector<uint32_t>& rgba, int w, int h, bool bLinear) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bLinear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bLinear ? GL_LINEAR : GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return t;
    }
    static void pointers(const Vertex* v) {
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &v->x);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), &v->color);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
    }
    static void quadStrip(float x, float y, float w, float h, uint32_t c, float u1, float v1, float u2, float v2) {
        const Vertex strip[4] = {{x, y, 0, c, u1, v1}, {x + w, y, 0, c, u2, v1}, {x, y + h, 0, c, u1, v2},
                                 {x + w, y + h, 0, c, u2, v2}};
        pointers(strip);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    void addQuad(float x, float y, float w, float h, uint32_t c, float u1, float v1, float u2, float v2) {
        const Vertex tl{x, y, 0, c, u1, v1}, tr{x + w, y, 0, c, u2, v1}, bl{x, y + h, 0, c, u1, v2},
            br{x + w, y + h, 0, c, u2, v2};
        batch_.insert(batch_.end(), {tl, tr, bl, tr, br, bl});
    }
    void drawBatch() {
        pointers(batch_.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    }

    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    GLuint background_[4] = {}, sprite_ = 0, particle_ = 0, font_ = 0;
    std::vector<Vertex> batch_;
};

template <typename F>
double timeMs(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One back-end (the argument: its renderer code) and the minimal program, frame by frame.
// The game window's class admits one window at a time, so each back-end has its own run.
void BM_Frame(benchmark::State& state) {
    const int nRenderer = static_cast<int>(state.range(0));
    state.SetLabel(nRenderer == K_RENDERER_OPENGL ? "OpenGL (code 1)" : "Direct3D 9 (code 3)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_Window* glWindow =
        SDL_CreateWindow("opengl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    {
        Scene scene;
        BackEnd backEnd(nRenderer);
        RawGl raw(glWindow);
        if (!backEnd.ok() || !raw.ok()) {
            state.SkipWithError("no OpenGL context or no game window");
        } else {
            double backEndMs = 0, glMs = 0;
            std::vector<double> ratios;
            bool bBackEndFirst = true;
            for (auto _ : state) {
                double d = 0, g = 0;
                auto runBackEnd = [&] {
                    backEnd.makeCurrent();
                    d = timeMs([&] { backEnd.frame(scene); });
                };
                auto runGl = [&] {
                    raw.makeCurrent();
                    g = timeMs([&] { raw.frame(scene); });
                };
                if (bBackEndFirst) {
                    runBackEnd();
                    runGl();
                } else {
                    runGl();
                    runBackEnd();
                }
                bBackEndFirst = !bBackEndFirst;
                backEndMs += d;
                glMs += g;
                ratios.push_back(g > 0 ? d / g : 0);
                state.SetIterationTime(d / 1000.0);
            }
            const double n = static_cast<double>(state.iterations());
            state.counters["backend_ms"] = backEndMs / n;
            state.counters["opengl_ms"] = glMs / n;
            state.counters["ratio"] = median(ratios);
        }
        backEnd.makeCurrent();
    }
    SDL_DestroyWindow(glWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_Frame)
    ->ArgName("renderer")
    ->Arg(K_RENDERER_OPENGL)
    ->Arg(K_RENDERER_D3D9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
