#include "tests/opengl/OpenGLFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/KRendererFactory.h"
#include "platform/window/TestHooks.h"
#include "tests/support/TestSupport.h"

namespace opengltest {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

uint32_t positionPixel(int x, int y) {
    return rgba(x & 0xFF, y & 0xFF, (x >> 8 & 0xF) | (y >> 8 & 0xF) << 4, 255);
}

uint32_t positionArgb(int x, int y) {
    return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x >> 8 & 0xF) | (y >> 8 & 0xF) << 4);
}

std::vector<uint32_t> positionPicture(int nWidth, int nHeight) {
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) pixels[static_cast<size_t>(y) * nWidth + x] = positionPixel(x, y);
    return pixels;
}

std::vector<KEvent>& events() {
    static std::vector<KEvent> recorded;
    return recorded;
}

bool recordEvent(KEvent* lpEvent) {
    events().push_back(*lpEvent);
    return true;
}

std::vector<KEventType> eventTypes() {
    std::vector<KEventType> types;
    for (const KEvent& event : events()) types.push_back(event.nType);
    return types;
}

namespace {

// The texture of the slot bound for a query; the binding before comes back afterwards, so
// that the drawing state's idea of what is bound stays true.
template <class F>
void withTexture(KGraphicGL& picture, int nSlot, F query) {
    const GLenum target = static_cast<GLenum>(picture.getTextureTarget(nSlot));
    GLint previous = 0;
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
    if (picture.getTextureName(nSlot) == -1) return shape;
    shape.target = picture.getTextureTarget(nSlot);
    withTexture(picture, nSlot, [&](GLenum target) {
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &shape.width);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &shape.height);
        for (GLint w = shape.width; w > 0 && shape.levels < 20;) {
            ++shape.levels;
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
        image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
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
    config.extensions =
        "GL_ARB_multitexture GL_NV_texture_rectangle GL_EXT_swap_control GL_ARB_vertex_buffer_object "
        "GL_ARB_shading_language_100 GL_ARB_shader_objects";
    config.maxTextureSize = 4096;
    return config;
}

void OpenGLTest::SetUp() {
    pw::testing::reset();
    wgl::testing::reset();
    clock_.install();
    KWindowGL::setSleeper([this](uint32_t nMs) {
        slept_.push_back(nMs);
        clock_.advanceMs(nMs);
    });
    wgl::testing::setPacingSleeper([](uint64_t) {});
    events().clear();
    testsupport::clearLog();
}

void OpenGLTest::TearDown() {
    delete window_;
    window_ = nullptr;
    KWindowGL::setSleeper(nullptr);
    wgl::testing::reset();
    pw::testing::reset();
    platform::clock::setOverride(nullptr);
}

bool OpenGLTest::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, bool bAspectCorrection) {
    if (desktop) pw::testing::setSimulatedDesktop(desktop);
    wgl::setSurfaceConfig(config_);
    wgl::testing::setPacingSleeper([](uint64_t) {});
    window_ = static_cast<KWindowGL*>(createRendererWindow(K_RENDERER_OPENGL, false));
    window_->setAspectCorrection(bAspectCorrection);
    return window_->createGameWindow(1024, 768, 32, bWindowed, "OpenGL test", nullptr);
}

std::vector<std::string> OpenGLTest::glLog() {
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::logMessages())
        if (line.rfind("OpenGL:", 0) == 0) lines.push_back(line);
    return lines;
}

std::unique_ptr<KGraphicGL> OpenGLTest::picture() {
    return std::unique_ptr<KGraphicGL>(static_cast<KGraphicGL*>(createRendererGraphic()));
}

std::unique_ptr<KBatchGL> OpenGLTest::batch() {
    return std::unique_ptr<KBatchGL>(static_cast<KBatchGL*>(createRendererBatch()));
}

std::unique_ptr<KGraphicGL> OpenGLTest::pictureFrom(const std::vector<uint32_t>& pixels, int nWidth, int nHeight,
                                                    bool bAlpha, bool bTiled) {
    auto p = picture();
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

void OpenGLTest::clearTo(uint32_t nArgb) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor((nArgb >> 16 & 0xFF) / 255.0f, (nArgb >> 8 & 0xFF) / 255.0f, (nArgb & 0xFF) / 255.0f,
                 (nArgb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace opengltest
