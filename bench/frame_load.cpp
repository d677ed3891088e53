// One frame of the game's typical load through the Direct3D 9 back-end (window, pictures,
// batches, flip), against the same quads drawn by the minimal OpenGL program (bench/support) in
// the same run:
// - one 1024 by 768 background (a tiled picture: four quads from four textures);
// - 150 blended, rotated and zoomed 64 by 64 sprites, one KGraphic draw each;
// - 600 particle quads in one sprite batch;
// - 20 lines of 40 text-sized (12 by 16) glyph quads in one sprite batch.
// Each iteration draws one frame each way (the order alternates), presents it and finishes it
// on the GPU; the "ratio" counter is the median over the frames of back-end time over OpenGL
// time.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/GlReference.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KBatchD3D9.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"

namespace {

// The frame is 1024 by 768 pixels.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 150, kParticles = 600, kLines = 20, kGlyphsPerLine = 40;
constexpr int kSpriteSize = 64, kParticleSize = 16, kGlyphW = 12, kGlyphH = 16;

// Seeded positions, angles and zooms shared by both sides.
struct Scene {
    // Particles reuse this record with angle 0; only their zoom and opacity vary.
    struct Sprite {
        float x, y, angle, zoom, opacity;
    };
    std::vector<Sprite> sprites, particles;
    Scene() {
        uint32_t seed = 2024;
        // The same kind of seeded generator as the quad benchmark. It keeps 16 bits of the state
        // after dropping the low 8 and scales them to [0, range).
        auto next = [&seed](float range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % 65536u) / 65536.0f * range;
        };
        // Sprite zoom lies in [0.5, 1.5) and opacity in [0.5, 1.0).
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({next(kWidth - kSpriteSize), next(kHeight - kSpriteSize), next(360), 0.5f + next(1),
                               0.5f + next(0.5f)});
        // Particle zoom lies in [0.5, 2.0) and opacity in [0.2, 1.0).
        for (int i = 0; i < kParticles; ++i)
            particles.push_back({next(kWidth - kParticleSize), next(kHeight - kParticleSize), 0, 0.5f + next(1.5f),
                                 0.2f + next(0.8f)});
    }
};

// Alpha is 0 wherever (x + y) % 4 == 0 and 255 elsewhere, so blended draws meet transparent
// texels; for x = 1, y = 3 the alpha is 0. The seed shifts only the low byte, so each picture
// differs.
std::vector<uint32_t> pixels(int w, int h, uint32_t nSeed) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = ((x * 7 + nSeed) & 0xFF) | ((y * 5) & 0xFF) << 8 |
                                                  ((x ^ y) & 0xFF) << 16 | (((x + y) & 3) ? 255u : 0u) << 24;
    return out;
}

// The frame through the engine.
class BackEnd {
public:
    BackEnd() {
        window_.reset(static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false)));
        // A failed window leaves ok_ false and makes nothing else.
        if (!window_->createGameWindow(kWidth, kHeight, 32, true, "frame load", nullptr)) return;
        window_->setMaxFrameRate(-1);  // no vertical sync, no pacing: the GPU's time only
        background_.reset(createRendererGraphic());
        sprite_.reset(createRendererGraphic());
        particle_.reset(createRendererGraphic());
        font_.reset(createRendererGraphic());
        particles_.reset(createRendererBatch());
        text_.reset(createRendererBatch());
        // The particle picture is 32 by 32 but only its top-left 16 by 16 region is drawn. The
        // font picture is a 256 by 256 atlas.
        const std::vector<uint32_t> bg = pixels(kWidth, kHeight, 1), sp = pixels(kSpriteSize, kSpriteSize, 2);
        const std::vector<uint32_t> pa = pixels(32, 32, 3), fo = pixels(256, 256, 4);
        // The && chain stops at the first failure, and ok_ is true only when all four pictures and
        // both batch allocations succeed.
        ok_ = background_->makePictureFromArray(bg.data(), kWidth, kHeight, true, false, true, nullptr) &&
              sprite_->makePictureFromArray(sp.data(), kSpriteSize, kSpriteSize, true, true, false, nullptr) &&
              particle_->makePictureFromArray(pa.data(), 32, 32, true, true, false, nullptr) &&
              font_->makePictureFromArray(fo.data(), 256, 256, true, true, false, nullptr) &&
              particles_->allocateQuads(kParticles) && text_->allocateQuads(kLines * kGlyphsPerLine);
        sprite_->setTextureFilter(true);
        particle_->setTextureFilter(true);
        // Additive blending, which the OpenGL side matches with GL_SRC_ALPHA, GL_ONE.
        particle_->setBlendMode(K_BLEND_ADDITIVE);
    }
    // This is the order member destruction would follow anyway, written out: every batch and
    // picture goes before the window.
    ~BackEnd() {
        text_.reset();
        particles_.reset();
        font_.reset();
        particle_.reset();
        sprite_.reset();
        background_.reset();
        window_.reset();
    }
    bool ok() const { return ok_; }
    void makeCurrent() { window_->getDevice()->hooks().makeContextCurrent(); }

    void frame(const Scene& scene) {
        background_->drawRegion(0, 0, kWidth, kHeight, 0, 0, false, false);
        // Each sprite is its own draw call, 150 in all.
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
                // The modulo keeps each atlas source inside 256 pixels. The largest sx is 239, and
                // 239 + 12 = 251. For i = 39, 39 * 13 = 507 gives 27.
                const float sx = static_cast<float>((i * 13) % 240), sy = static_cast<float>((line * 17) % 240);
                text_->addRegionScaled(sx, sy, sx + kGlyphW, sy + kGlyphH, 40.0f + i * kGlyphW, 60.0f + line * 30,
                                       1, 1, 0, 0);
            }
        text_->endBatch();
        window_->flipBackBuffer(false);
        // glFinish acts on the current context, so the back-end's own context is made current
        // before it.
        makeCurrent();
        glFinish();
    }

private:
    std::unique_ptr<KWindowD3D9> window_;
    std::unique_ptr<KGraphic> background_, sprite_, particle_, font_;
    std::unique_ptr<KBatch> particles_, text_;
    bool ok_ = false;
};

// The same frame written directly against OpenGL's fixed function.
class RawGl {
public:
    explicit RawGl(SDL_Window* window) : gl_(window, kWidth, kHeight) {
        if (!gl_.ok()) return;
        for (int i = 0; i < 4; ++i) {
            // Two 512 by 512 tiles on top and two 512 by 256 below cover 1024 by 768. Since 512 *
            // 7 and 512 * 5 are multiples of 256, each tile's pattern equals that part of the
            // back-end's single picture.
            const int h = i < 2 ? 512 : 256;
            background_[i] = GlReference::texture(pixels(512, h, 1).data(), 512, h, GL_RGBA, false);
        }
        // True is passed only for the sprite and particle textures, the two pictures the back-end
        // sets to filter.
        sprite_ = GlReference::texture(pixels(kSpriteSize, kSpriteSize, 2).data(), kSpriteSize, kSpriteSize, GL_RGBA,
                                       true);
        particle_ = GlReference::texture(pixels(32, 32, 3).data(), 32, 32, GL_RGBA, true);
        font_ = GlReference::texture(pixels(256, 256, 4).data(), 256, 256, GL_RGBA, false);
    }
    bool ok() const { return gl_.ok(); }
    void makeCurrent() { gl_.makeCurrent(); }

    // The background covers the frame, so neither side clears.
    void frame(const Scene& scene) {
        glDisable(GL_BLEND);
        for (int i = 0; i < 4; ++i) {
            glBindTexture(GL_TEXTURE_2D, background_[i]);
            // For i = 3 the tile is at (512, 512) and is 256 pixels high.
            const float x = (i % 2) * 512.0f, y = (i / 2) * 512.0f, h = i < 2 ? 512.0f : 256.0f;
            GlReference::drawQuad(x, y, 512, h, 0xFFFFFFFFu);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, sprite_);
        for (const Scene::Sprite& s : scene.sprites) {
            glPushMatrix();
            // Each sprite is drawn centred on the origin after being moved to its centre, rotated
            // by -angle and zoomed about that centre.
            glTranslatef(s.x + kSpriteSize / 2.0f, s.y + kSpriteSize / 2.0f, 0);
            glRotatef(-s.angle, 0, 0, 1);
            glScalef(s.zoom, s.zoom, 1);
            // Opacity becomes the top colour byte; 0.75 gives 191, that is 0xBF000000.
            const uint32_t alpha = static_cast<uint32_t>(s.opacity * 255) << 24;
            GlReference::drawQuad(-kSpriteSize / 2.0f, -kSpriteSize / 2.0f, kSpriteSize, kSpriteSize,
                                  alpha | 0xFFFFFF);
            glPopMatrix();
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, particle_);
        batch_.clear();
        for (const Scene::Sprite& p : scene.particles) {
            // Zoom acts about the particle's centre. With c = 8 and zoom 2 the quad is 32 pixels
            // wide and starts at p.x - 8. The UVs 0 to 0.5 pick the same 16 by 16 region the
            // back-end draws.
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
                // Atlas pixel positions are divided by the atlas size, 256, to make texture
                // coordinates.
                const float sx = static_cast<float>((i * 13) % 240) / 256, sy = static_cast<float>((line * 17) % 240) / 256;
                addQuad(40.0f + i * kGlyphW, 60.0f + line * 30, kGlyphW, kGlyphH, 0xFFFFFFFFu, sx, sy,
                        sx + kGlyphW / 256.0f, sy + kGlyphH / 256.0f);
            }
        drawBatch();
        gl_.finishFrame();
    }

private:
    using GlReference = benchsupport::GlReference;
    using Vertex = GlReference::Vertex;

    // Two triangles per quad, in the same corner order as the quad benchmark's lists.
    void addQuad(float x, float y, float w, float h, uint32_t c, float u1, float v1, float u2, float v2) {
        const Vertex tl{x, y, 0, c, u1, v1}, tr{x + w, y, 0, c, u2, v1}, bl{x, y + h, 0, c, u1, v2},
            br{x + w, y + h, 0, c, u2, v2};
        batch_.insert(batch_.end(), {tl, tr, bl, tr, br, bl});
    }
    void drawBatch() {
        // The batch is drawn from client memory, one draw for the whole vector.
        GlReference::pointers(batch_.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    }

    GlReference gl_;
    GLuint background_[4] = {}, sprite_ = 0, particle_ = 0, font_ = 0;
    std::vector<Vertex> batch_;
};

// The back-end creates its own window through the engine; only the OpenGL side uses an SDL window
// from video.
void BM_TypicalFrame(benchmark::State& state) {
    benchsupport::SdlVideo video;
    Scene scene;
    BackEnd backEnd;
    RawGl raw(video.window("opengl", kWidth, kHeight));
    benchsupport::alternateFrames(
        state, {"backend", backEnd.ok(), [&] { backEnd.makeCurrent(); }, [&] { backEnd.frame(scene); }},
        {"opengl", raw.ok(), [&] { raw.makeCurrent(); }, [&] { raw.frame(scene); }});
}

BENCHMARK(BM_TypicalFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
