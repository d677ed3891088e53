/*
 * Builds the typical frame's data and draws it with plain OpenGL. TypicalScene fills its sprites
 * and particles from a fixed-seed generator, so every instance holds the same values. The
 * TypicalFrameGl constructor makes the textures from framePixels test pictures. frame draws the
 * layers in a fixed order: opaque background, blended sprites, additive particles, then text.
 * Particles and text are both built in the reused batch_ buffer and end with a wait for the GPU.
 */
#include "bench/support/TypicalFrame.h"

namespace benchsupport {

TypicalScene::TypicalScene() {
    uint32_t seed = 2024;
    auto next = [&seed](float range) {
        // A linear congruential step; bits 8 to 23 are scaled into [0, range).
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 65536u) / 65536.0f * range;
    };
    // A braced list is evaluated left to right, so the call order is fixed. x lies in [0, 960), y
    // in [0, 704), zoom in [0.5, 1.5) and opacity in [0.5, 1).
    for (int i = 0; i < kSprites; ++i)
        sprites.push_back({next(kFrameWidth - kSpriteSize), next(kFrameHeight - kSpriteSize), next(360),
                           0.5f + next(1), 0.5f + next(0.5f)});
    for (int i = 0; i < kParticles; ++i)
        particles.push_back({next(kFrameWidth - kParticleSize), next(kFrameHeight - kParticleSize), 0,
                             0.5f + next(1.5f), 0.2f + next(0.8f)});
}

std::vector<uint32_t> framePixels(int w, int h, uint32_t nSeed) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = ((x * 7 + nSeed) & 0xFF) | ((y * 5) & 0xFF) << 8 |
                                                  ((x ^ y) & 0xFF) << 16 | (((x + y) & 3) ? 255u : 0u) << 24;
    return out;
}

TypicalFrameGl::TypicalFrameGl(SDL_Window* window) : gl_(window, kFrameWidth, kFrameHeight) {
    if (!gl_.ok()) return;
    for (int i = 0; i < 4; ++i) {
        // The two 512 by 512 top tiles and the two 512 by 256 bottom tiles together cover 1024 by
        // 768.
        const int h = i < 2 ? 512 : 256;
        background_[i] = GlReference::texture(framePixels(512, h, 1).data(), 512, h, GL_RGBA, false);
    }
    sprite_ = GlReference::texture(framePixels(kSpriteSize, kSpriteSize, 2).data(), kSpriteSize, kSpriteSize,
                                   GL_RGBA, true);
    particle_ = GlReference::texture(framePixels(32, 32, 3).data(), 32, 32, GL_RGBA, true);
    font_ = GlReference::texture(framePixels(256, 256, 4).data(), 256, 256, GL_RGBA, false);
}

void TypicalFrameGl::frame(const TypicalScene& scene) {
    // With blending off, transparent texels still overwrite the frame.
    glDisable(GL_BLEND);
    for (int i = 0; i < 4; ++i) {
        glBindTexture(GL_TEXTURE_2D, background_[i]);
        const float x = (i % 2) * 512.0f, y = (i / 2) * 512.0f, h = i < 2 ? 512.0f : 256.0f;
        GlReference::drawQuad(x, y, 512, h, 0xFFFFFFFFu);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, sprite_);
    for (const TypicalScene::Sprite& s : scene.sprites) {
        glPushMatrix();
        // Translating to the centre before rotating and scaling turns and zooms each sprite about
        // its centre.
        glTranslatef(s.x + kSpriteSize / 2.0f, s.y + kSpriteSize / 2.0f, 0);
        glRotatef(-s.angle, 0, 0, 1);
        glScalef(s.zoom, s.zoom, 1);
        // Opacity 0.75 gives alpha 191, so the colour is 0xBFFFFFFF.
        const uint32_t alpha = static_cast<uint32_t>(s.opacity * 255) << 24;
        GlReference::drawQuad(-kSpriteSize / 2.0f, -kSpriteSize / 2.0f, kSpriteSize, kSpriteSize, alpha | 0xFFFFFF);
        glPopMatrix();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, particle_);
    batch_.clear();
    for (const TypicalScene::Sprite& p : scene.particles) {
        const float size = kParticleSize * p.zoom, c = kParticleSize / 2.0f;
        // The particle stays centred on its 16-pixel square. With zoom 2, it starts 8 pixels up
        // and left and is 32 pixels wide. It uses only the texture's top-left quarter.
        addQuad(p.x + c - p.zoom * c, p.y + c - p.zoom * c, size, size,
                static_cast<uint32_t>(p.opacity * 255) << 24 | 0xFFFFFF, 0, 0, 0.5f, 0.5f);
    }
    drawBatch();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, font_);
    batch_.clear();
    for (int line = 0; line < kLines; ++line)
        for (int i = 0; i < kGlyphsPerLine; ++i) {
            // (i * 13) % 240 is at most 239, and adding a glyph's 12 or 16 texels stays within the
            // 256-texel font.
            const float sx = static_cast<float>((i * 13) % 240) / 256, sy = static_cast<float>((line * 17) % 240) / 256;
            addQuad(40.0f + i * kGlyphW, 60.0f + line * 30, kGlyphW, kGlyphH, 0xFFFFFFFFu, sx, sy,
                    sx + kGlyphW / 256.0f, sy + kGlyphH / 256.0f);
        }
    drawBatch();
    gl_.finishFrame();
}

void TypicalFrameGl::addQuad(float x, float y, float w, float h, uint32_t c, float u1, float v1, float u2, float v2) {
    const Vertex tl{x, y, 0, c, u1, v1}, tr{x + w, y, 0, c, u2, v1}, bl{x, y + h, 0, c, u1, v2},
        br{x + w, y + h, 0, c, u2, v2};
    // Each quad adds six vertices, two triangles sharing the top-right and bottom-left corners, so
    // 600 particles make 3600 vertices.
    batch_.insert(batch_.end(), {tl, tr, bl, tr, br, bl});
}

void TypicalFrameGl::drawBatch() {
    GlReference::pointers(batch_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
}

}  // namespace benchsupport
