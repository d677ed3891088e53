#pragma once
// The game's typical frame, shared by the frame benchmarks: one 1024 by 768 background (a tiled
// picture: four quads from four textures), 150 blended, rotated and zoomed 64 by 64 sprites,
// 600 particle quads in one batch and 20 lines of 40 text-sized (12 by 16) glyph quads in one
// batch. The scene is seeded, so both sides of a run draw the same quads; TypicalFrameGl is that
// frame written directly against OpenGL's fixed function.
#include <cstdint>
#include <vector>

#include "bench/support/GlReference.h"

namespace benchsupport {

constexpr int kFrameWidth = 1024, kFrameHeight = 768;
constexpr int kSprites = 150, kParticles = 600, kLines = 20, kGlyphsPerLine = 40;
constexpr int kSpriteSize = 64, kParticleSize = 16, kGlyphW = 12, kGlyphH = 16;

// Seeded positions, angles and zooms shared by both sides.
struct TypicalScene {
    struct Sprite {
        float x, y, angle, zoom, opacity;
    };
    std::vector<Sprite> sprites, particles;
    TypicalScene();
};

// A w by h test picture (RGBA bytes), different for each seed.
std::vector<uint32_t> framePixels(int w, int h, uint32_t nSeed);

class TypicalFrameGl {
public:
    explicit TypicalFrameGl(SDL_Window* window);
    bool ok() const { return gl_.ok(); }
    void makeCurrent() { gl_.makeCurrent(); }
    // The background covers the frame, so neither side clears.
    void frame(const TypicalScene& scene);

private:
    using Vertex = GlReference::Vertex;
    void addQuad(float x, float y, float w, float h, uint32_t c, float u1, float v1, float u2, float v2);
    void drawBatch();

    GlReference gl_;
    GLuint background_[4] = {}, sprite_ = 0, particle_ = 0, font_ = 0;
    std::vector<Vertex> batch_;
};

}  // namespace benchsupport
