/*
 * Reads a picture's texture state back from the GL context and sets up the fixture's window and
 * pictures. shapeOf and texels bind the slot's texture only for their queries, and then restore
 * the earlier binding. The fixture installs config_ before it opens the window. It makes pictures
 * and batches through the renderer factory and casts them to the OpenGL types. It reads the whole
 * drawable back, and mismatches compares a region of it against the position picture.
 */
#include "tests/opengl/OpenGLFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/KRendererFactory.h"

namespace opengltest {

namespace {

// The texture of the slot bound for a query; the binding before comes back afterwards, so
// that the drawing state's idea of what is bound stays true.
template <class F>
void withTexture(KGraphicGL& picture, int nSlot, F query) {
    // The slot's own target decides which binding query saves the current texture, so the restore
    // goes back to the texture of the same target.
    const GLenum target = static_cast<GLenum>(picture.getTextureTarget(nSlot));
    GLint previous = 0;
    // Any target other than GL_TEXTURE_2D is saved as a rectangle binding.
    glGetIntegerv(target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE_NV, &previous);
    glBindTexture(target, static_cast<GLuint>(picture.getTextureName(nSlot)));
    query(target);
    glBindTexture(target, static_cast<GLuint>(previous));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TextureShape& s) {
    return out << "target " << std::hex << s.target << std::dec << " " << s.width << "x" << s.height << " levels "
               << s.levels;
}

TextureShape shapeOf(KGraphicGL& picture, int nSlot) {
    TextureShape shape{0, 0, 0, 0};
    // A name of -1 marks an empty slot, which gets the all-zero shape without any GL call.
    if (picture.getTextureName(nSlot) == -1) return shape;
    shape.target = picture.getTextureTarget(nSlot);
    withTexture(picture, nSlot, [&](GLenum target) {
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &shape.width);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &shape.height);
        // Levels are counted by asking for the width of each next level until one reports 0, with
        // a cap of 20. For example, a 512 square with a full chain has widths 512 down to 1 on
        // levels 0 to 9, level 10 reports 0, and the count is 10.
        for (GLint w = shape.width; w > 0 && shape.levels < 20;) {
            ++shape.levels;
            // w is reset before each query, so a query that writes nothing ends the loop.
            w = 0;
            glGetTexLevelParameteriv(target, shape.levels, GL_TEXTURE_WIDTH, &w);
        }
    });
    return shape;
}

wgl::testing::Image texels(KGraphicGL& picture, int nSlot, int nLevel) {
    wgl::testing::Image image;
    if (picture.getTextureName(nSlot) == -1) return image;
    withTexture(picture, nSlot, [&](GLenum target) {
        glGetTexLevelParameteriv(target, nLevel, GL_TEXTURE_WIDTH, &image.width);
        glGetTexLevelParameteriv(target, nLevel, GL_TEXTURE_HEIGHT, &image.height);
        // One 32-bit value holds each RGBA texel. The product is taken in size_t.
        image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        // Rows of 4-byte texels come out without padding under this alignment, whatever the
        // alignment was before.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(target, nLevel, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    });
    return image;
}

wgl::SurfaceConfig pinnedDriver() {
    wgl::SurfaceConfig config;
    config.vendor = "Test Vendor";
    config.renderer = "Test Renderer";
    config.version = "2.1 Test";
    // GL_NV_texture_rectangle is on this list, so windows on this driver report non-square texture
    // support.
    config.extensions =
        "GL_ARB_multitexture GL_NV_texture_rectangle GL_EXT_swap_control GL_ARB_vertex_buffer_object "
        "GL_ARB_shading_language_100 GL_ARB_shader_objects";
    config.maxTextureSize = 4096;
    return config;
}

bool OpenGLTest::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, bool bAspectCorrection) {
    // The config is installed before the window opens, so the window's surface is made with it.
    wgl::setSurfaceConfig(config_);
    return openWindow("OpenGL test", bWindowed, desktop, bAspectCorrection);
}

std::unique_ptr<KGraphicGL> OpenGLTest::picture() {
    // The factory returns a base pointer. The cast relies on the fixture's constructor choosing
    // the OpenGL back-end.
    return std::unique_ptr<KGraphicGL>(static_cast<KGraphicGL*>(createRendererGraphic()));
}

std::unique_ptr<KBatchGL> OpenGLTest::batch() {
    return std::unique_ptr<KBatchGL>(static_cast<KBatchGL*>(createRendererBatch()));
}

std::unique_ptr<KGraphicGL> OpenGLTest::pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                                    bool bAlpha, bool bTiled) {
    auto p = picture();
    // EXPECT rather than ASSERT, so a failed upload is reported and the picture is still returned.
    EXPECT_TRUE(p->makePictureFromArray(pixels.data(), nWidth, nHeight, true, bAlpha, bTiled, nullptr));
    return p;
}

wgl::testing::Image OpenGLTest::readBack() { return wgl::testing::readDrawable(window_->getDC()); }

int OpenGLTest::mismatches(const wgl::testing::Image& image, int dx, int dy, int w, int h, int sx, int sy) {
    int nBad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.argb(dx + x, dy + y) != positionArgb(sx + x, sy + y)) ++nBad;
    return nBad;
}

}  // namespace opengltest
