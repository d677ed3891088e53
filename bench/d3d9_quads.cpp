// 2,000 textured 64 by 64 quads a frame through the Direct3D 9 style device, against the
// same quads drawn by the minimal OpenGL program (bench/support) in the same run. Each
// iteration draws one frame each way (the order alternates) and finishes it on the GPU; the
// "ratio" counter is the median over the frames of device time over OpenGL time. Two shapes of drawing, as the engine uses them:
// - batched: one dynamic vertex buffer, a discard lock, one draw (the sprite batch);
// - per quad: one draw from memory per quad (picture drawing).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "bench/support/AlternatingFrames.h"
#include "bench/support/GlReference.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/d3d9/Texture.h"
#include "platform/d3d9/VertexBuffer.h"

namespace {

using namespace platform::d3d9;

// Every quad is kSize pixels square inside a kWidth by kHeight back buffer; positions are drawn
// from [0, kWidth - kSize) and [0, kHeight - kSize), so no quad leaves the frame.
constexpr int kWidth = 1024, kHeight = 768, kQuads = 2000, kSize = 64;
// Position, diffuse colour and one texture coordinate set, the order in which the Vertex
// initializers below fill their fields.
constexpr uint32_t kFvf = kFvfXyz | kFvfDiffuse | kFvfTex1;

using Vertex = benchsupport::GlReference::Vertex;

// Quads at seeded positions: as triangle lists (6 vertices) and strips (4 vertices), in the
// engine's world (x, -y) shifted by half a pixel, and the same in plain screen pixels.
struct Scene {
    // The device draws lists and strips; OpenGL draws the screen copies of the same quads.
    std::vector<Vertex> lists, strips, screenLists, screenStrips;
    Scene() {
        uint32_t seed = 12345;
        // A linear congruential generator with a fixed seed, so both sides and every run see the
        // same positions; the low 8 bits are dropped before the modulo.
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
        };
        for (int i = 0; i < kQuads; ++i) {
            float x = next(kWidth - kSize), y = next(kHeight - kSize);
            // The device's y grows upward, so y is negated and the quad grows down (down = -1).
            // For x = 100, y = 200 the device quad spans x 99.5 to 163.5 and y -199.5 to -263.5,
            // while the screen quad spans x 100 to 164 and y 200 to 264.
            add(lists, strips, x - 0.5f, -(y - 0.5f), -1.0f);
            add(screenLists, screenStrips, x, y, 1.0f);
        }
    }
    static void add(std::vector<Vertex>& list, std::vector<Vertex>& strip, float x, float y, float down) {
        // White with 0xC0 in the top byte, the alpha byte of a Direct3D colour, so every quad
        // blends over what lies beneath.
        const uint32_t color = 0xC0FFFFFFu;
        Vertex tl{x, y, 0, color, 0, 0}, tr{x + kSize, y, 0, color, 1, 0};
        Vertex bl{x, y + down * kSize, 0, color, 0, 1}, br{x + kSize, y + down * kSize, 0, color, 1, 1};
        // Two triangles per quad in the list (tl, tr, bl and tr, br, bl), and the four corners in
        // strip order.
        list.insert(list.end(), {tl, tr, bl, tr, br, bl});
        strip.insert(strip.end(), {tl, tr, bl, br});
    }
};

// Opaque gradient words in A8R8G8B8 layout: red grows with x, green with y, blue is fixed at 0x80.
// The largest value, 63 * 4 = 252, still fits in one byte.
std::vector<uint32_t> texels() {
    std::vector<uint32_t> out(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            out[y * kSize + x] = 0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | 0x80;
    return out;
}

// The device, set up as the engine's window does for 2D drawing.
class StandIn {
public:
    explicit StandIn(SDL_Window* window) {
        d3d_ = createDirect3D(kSdkVersion);
        PresentParameters params{};
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        params.backBufferFormat = Format::X8R8G8B8;
        params.backBufferCount = 1;
        params.windowed = true;
        // Immediate presentation does not wait for vertical sync, so the frame time is the drawing
        // alone.
        params.presentationInterval = PresentInterval::Immediate;
        if (!d3d_ || d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, window,
                                        kCreateHardwareVertexProcessing, &params, &device_) != kOk)
            return;
        // Fixed-function 2D state: no lighting, no culling, and source-alpha blending. The alpha
        // of each texel is multiplied by the diffuse alpha.
        device_->setRenderState(RenderState::Lighting, 0);
        device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(Cull::None));
        device_->setRenderState(RenderState::AlphaBlendEnable, 1);
        device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::SrcAlpha));
        device_->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(Blend::InvSrcAlpha));
        device_->setTextureStageState(0, TextureStageState::AlphaOp,
                                      static_cast<uint32_t>(TextureOp::Modulate));
        device_->setTextureStageState(0, TextureStageState::AlphaArg2,
                                      static_cast<uint32_t>(TextureArg::Diffuse));
        // Projection scales by 2 / size and the view moves the origin by (-kWidth / 2, +kHeight /
        // 2). So world (0, 0) lands on clip (-1, 1), the top left, and world (1024, -768) lands on
        // clip (1, -1), the bottom right.
        Matrix projection{}, view{}, world{};
        projection.m[0][0] = 2.0f / kWidth;
        projection.m[1][1] = 2.0f / kHeight;
        projection.m[2][2] = projection.m[3][3] = 1.0f;
        for (int i = 0; i < 4; ++i) view.m[i][i] = world.m[i][i] = 1.0f;
        view.m[3][0] = -kWidth / 2.0f;
        view.m[3][1] = kHeight / 2.0f;
        device_->setTransform(TransformType::Projection, &projection);
        device_->setTransform(TransformType::View, &view);
        device_->setTransform(TransformType::World, &world);
        device_->createTexture(kSize, kSize, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture_);
        LockedRect locked{};
        texture_->lockRect(0, &locked, nullptr, 0);
        std::vector<uint32_t> pixels = texels();
        // The copy goes row by row because the locked pitch can be wider than kSize * 4 bytes.
        for (int y = 0; y < kSize; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &pixels[y * kSize], kSize * 4);
        texture_->unlockRect(0);
        // Sized for every quad as a triangle list: 2,000 * 6 vertices.
        device_->createVertexBuffer(kQuads * 6 * sizeof(Vertex), kUsageDynamic | kUsageWriteOnly, kFvf,
                                    Pool::Default, &buffer_);
    }
    // Releases run in the reverse order of creation, and each is skipped when that object was
    // never made.
    ~StandIn() {
        if (buffer_) buffer_->release();
        if (texture_) texture_->release();
        if (device_) device_->release();
        if (d3d_) d3d_->release();
    }
    bool ok() const { return buffer_ != nullptr; }
    void makeCurrent() { device_->hooks().makeContextCurrent(); }

    void frame(const Scene& scene, bool batched) {
        device_->beginScene();
        device_->clear(0, nullptr, kClearTarget, 0xFF202020u, 1.0f, 0);
        device_->setFVF(kFvf);
        device_->setTexture(0, texture_);
        if (batched) {
            void* data = nullptr;
            // Offset 0 and size 0 lock the whole buffer. The discard flag gives up its old
            // contents, so the write need not wait for the previous frame's draw.
            buffer_->lock(0, 0, &data, kLockDiscard);
            std::memcpy(data, scene.lists.data(), scene.lists.size() * sizeof(Vertex));
            buffer_->unlock();
            device_->setStreamSource(0, buffer_, 0, sizeof(Vertex));
            // 2 triangles per quad: 4,000 triangles from the 12,000 vertices just copied.
            device_->drawPrimitive(PrimitiveType::TriangleList, 0, kQuads * 2);
        } else {
            for (int i = 0; i < kQuads; ++i) {
                device_->testCooperativeLevel();  // the engine asks before every draw
                device_->setTexture(0, texture_);
                // Each quad is drawn from client memory as a 4-vertex strip, 2 triangles.
                device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, &scene.strips[i * 4],
                                         sizeof(Vertex));
            }
        }
        device_->endScene();
        device_->present();
        // glFinish waits on the context made current beforehand, so the measured time covers the
        // GPU's work and not just its submission.
        glFinish();
    }

private:
    Direct3D* d3d_ = nullptr;
    Device* device_ = nullptr;
    Texture* texture_ = nullptr;
    VertexBuffer* buffer_ = nullptr;
};

// The same frame written directly against OpenGL's fixed function, into its own window.
class RawGl {
public:
    // The buffer entry points are looked up at run time through SDL rather than called through the
    // base GL header.
    explicit RawGl(SDL_Window* window) : gl_(window, kWidth, kHeight) {
        if (!gl_.ok()) return;
        genBuffers_ = reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
        bindBuffer_ = reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
        bufferData_ = reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
        bufferSubData_ = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(SDL_GL_GetProcAddress("glBufferSubData"));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        std::vector<uint32_t> pixels = texels();
        // GL_BGRA reads the same 32-bit words in the byte order the device's A8R8G8B8 texture
        // uses.
        benchsupport::GlReference::texture(pixels.data(), kSize, kSize, GL_BGRA, false);
        genBuffers_(1, &buffer_);
    }
    // A zero buffer name means glGenBuffers gave none.
    bool ok() const { return gl_.ok() && buffer_; }
    void makeCurrent() { gl_.makeCurrent(); }

    void frame(const Scene& scene, bool batched) {
        // 0x20 / 255 is about 0.125, the grey the device clears to.
        glClearColor(0.125f, 0.125f, 0.125f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (batched) {
            const GLsizeiptr bytes = static_cast<GLsizeiptr>(scene.screenLists.size() * sizeof(Vertex));
            bindBuffer_(GL_ARRAY_BUFFER, buffer_);
            // Storage is first replaced with a null pointer and then filled, the OpenGL
            // counterpart of the discard lock.
            bufferData_(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            bufferSubData_(GL_ARRAY_BUFFER, 0, bytes, scene.screenLists.data());
            // The vertex pointers are set while the buffer is bound, so null stands for the start
            // of the buffer.
            benchsupport::GlReference::pointers(nullptr);
            glDrawArrays(GL_TRIANGLES, 0, kQuads * 6);
            // Unbinding keeps later client-memory pointers, as in the per-quad path, reading from
            // memory.
            bindBuffer_(GL_ARRAY_BUFFER, 0);
        } else {
            for (int i = 0; i < kQuads; ++i) {
                // No buffer is bound here, so each quad's pointers address its 4 strip vertices in
                // the scene.
                benchsupport::GlReference::pointers(&scene.screenStrips[i * 4]);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
        }
        gl_.finishFrame();
    }

private:
    benchsupport::GlReference gl_;
    GLuint buffer_ = 0;
    PFNGLGENBUFFERSPROC genBuffers_ = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer_ = nullptr;
    PFNGLBUFFERDATAPROC bufferData_ = nullptr;
    PFNGLBUFFERSUBDATAPROC bufferSubData_ = nullptr;
};

// Each benchmark builds its own scene and its own pair of windows, so state does not carry from
// the batched run to the per-quad run.
void quads(benchmark::State& state, bool batched) {
    benchsupport::SdlVideo video;
    Scene scene;
    StandIn standIn(video.window("device", kWidth, kHeight));
    RawGl raw(video.window("opengl", kWidth, kHeight));
    benchsupport::alternateFrames(
        state, {"device", standIn.ok(), [&] { standIn.makeCurrent(); }, [&] { standIn.frame(scene, batched); }},
        {"opengl", raw.ok(), [&] { raw.makeCurrent(); }, [&] { raw.frame(scene, batched); }});
}

void BM_QuadsBatched(benchmark::State& state) { quads(state, true); }
void BM_QuadsPerDraw(benchmark::State& state) { quads(state, false); }

// Manual time: the iteration times come from alternateFrames, not from the loop's own clock.
BENCHMARK(BM_QuadsBatched)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QuadsPerDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
