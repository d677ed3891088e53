// Loading a full-screen (1024 by 768) background and showing it once through the Direct3D 9
// back-end, against the minimal OpenGL program (bench/support) doing the same in the same run:
// - from a PNG file image: KGraphic::loadPictureFromMemory (decode, tiles, textures, uploads),
//   one drawRegion, the flip; against libpng's simplified reader, one glTexImage2D, one quad;
// - from decoded pixels, so that the uploads stand alone: KGraphic::makePictureFromArray
//   against glTexImage2D of the same pixels.
// The picture is freed at the end of each frame on both sides. Each frame is finished on the
// GPU; "ratio" is the median over the frames of back-end time over OpenGL time.
// Argument at_unlock: 0 is the device as it is (each texture's changes sent once, when first
// drawn); 1 sends every unlock at once, as the device once did, for the comparison.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <png.h>

#include <memory>
#include <vector>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/GlReference.h"
#include "engine/core/KImageBuffer.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "platform/d3d9/Device.h"

namespace {

using benchsupport::GlReference;

constexpr int kWidth = 1024, kHeight = 768;

// A painted background: smooth gradients with a little noise; bytes R, G, B, A.
const std::vector<uint32_t>& picturePixels() {
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kWidth) * kHeight);
        uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1103515245u + 12345u;
                const auto noise = static_cast<uint8_t>((seed >> 16) & 7);
                p[static_cast<size_t>(y) * kWidth + x] =
                    KImageBuffer::packPixel(static_cast<uint8_t>(x / 4 + noise), static_cast<uint8_t>(y / 3 + noise),
                                            static_cast<uint8_t>((x + y) / 8), 255);
            }
        return p;
    }();
    return pixels;
}

const std::vector<unsigned char>& pngFile() {
    static const std::vector<unsigned char> file = [] {
        KImageBuffer buffer;
        const std::vector<uint32_t>& pixels = picturePixels();
        buffer.setPixels(kWidth, kHeight, false, new uint32_t[pixels.size()]);
        std::copy(pixels.begin(), pixels.end(), buffer.getPixels());
        unsigned char* lpData = nullptr;
        uint32_t nSize = 0;
        if (!buffer.encode(K_IMAGE_PNG, lpData, nSize, 90)) return std::vector<unsigned char>{};
        std::vector<unsigned char> bytes(lpData, lpData + nSize);
        delete[] lpData;
        return bytes;
    }();
    return file;
}

// The game window, a picture made and drawn whole each frame.
class BackEnd {
public:
    explicit BackEnd(bool bUploadsAtUnlock) {
        window_.reset(static_cast<KWindowD3D9*>(createRendererWindow(K_RENDERER_D3D9, false)));
        ok_ = window_->createGameWindow(kWidth, kHeight, 32, true, "picture load", nullptr);
        if (!ok_) return;
        window_->setMaxFrameRate(-1);  // no vertical sync, no pacing: the GPU's time only
        window_->getDevice()->hooks().setUploadsAtUnlock(bUploadsAtUnlock);
    }
    bool ok() const { return ok_; }
    void makeCurrent() { window_->getDevice()->hooks().makeContextCurrent(); }

    void frame(bool bFromPng) {
        std::unique_ptr<KGraphic> picture(createRendererGraphic());
        const bool bMade =
            bFromPng ? picture->loadPictureFromMemory(".png", pngFile().data(), static_cast<int>(pngFile().size()), true,
                                                      false, true, K_LOAD_FULL, nullptr)
                     : picture->makePictureFromArray(picturePixels().data(), kWidth, kHeight, true, false, true, nullptr);
        if (bMade) picture->drawRegion(0, 0, kWidth, kHeight, 0, 0, false, false);
        window_->flipBackBuffer(false);
        makeCurrent();
        glFinish();
        picture.reset();
    }

private:
    std::unique_ptr<KWindowD3D9> window_;
    bool ok_ = false;
};

// The same with OpenGL: one texture of the picture's size, one quad.
class RawGl {
public:
    explicit RawGl(SDL_Window* window) : gl_(window, kWidth, kHeight) {}
    bool ok() const { return gl_.ok(); }
    void makeCurrent() { gl_.makeCurrent(); }

    void frame(bool bFromPng) {
        std::vector<uint32_t> decoded;
        const uint32_t* pixels = picturePixels().data();
        if (bFromPng) {
            decoded = decodePng();
            pixels = decoded.data();
        }
        GLuint texture = GlReference::texture(pixels, kWidth, kHeight, GL_RGBA, false);
        GlReference::drawQuad(0, 0, kWidth, kHeight, 0xFFFFFFFFu);
        gl_.finishFrame();
        glDeleteTextures(1, &texture);
    }

private:
    static std::vector<uint32_t> decodePng() {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<uint32_t> pixels;
        if (!png_image_begin_read_from_memory(&image, pngFile().data(), pngFile().size())) return pixels;
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(static_cast<size_t>(image.width) * image.height);
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.assign(pixels.size(), 0);
        return pixels;
    }

    GlReference gl_;
};

void pictureLoad(benchmark::State& state, bool bFromPng) {
    benchsupport::SdlVideo video;
    BackEnd backEnd(state.range(0) != 0);
    RawGl raw(video.window("opengl", kWidth, kHeight));
    const bool bReady = backEnd.ok() && !pngFile().empty();
    benchsupport::alternateFrames(
        state, {"backend", bReady, [&] { backEnd.makeCurrent(); }, [&] { backEnd.frame(bFromPng); }},
        {"opengl", raw.ok(), [&] { raw.makeCurrent(); }, [&] { raw.frame(bFromPng); }});
}

void BM_PictureFromPng(benchmark::State& state) { pictureLoad(state, true); }
void BM_PictureFromPixels(benchmark::State& state) { pictureLoad(state, false); }

// Each case twice: uploads at every unlock (the device as it was), then the device as it is.
void oldAndNewUploads(benchmark::internal::Benchmark* b) {
    b->ArgName("at_unlock")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
}

BENCHMARK(BM_PictureFromPng)->Apply(oldAndNewUploads);
BENCHMARK(BM_PictureFromPixels)->Apply(oldAndNewUploads);

}  // namespace

BENCHMARK_MAIN();
