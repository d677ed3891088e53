// 2,000 textured 64 by 64 quads a frame through the Direct3D 9 style device, against the
// same quads drawn by a minimal OpenGL program in the same run. Each iteration draws one
// frame each way (the order alternates) and finishes it on the GPU; the "ratio" counter is
// the median over the frames of device time over OpenGL time. Two shapes of drawing, as the engine uses them:
// - batched: one dynamic vertex buffer, a discard lock, one draw (the sprite batch);
// - per quad: one draw from memory per quad (picture drawing).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/d3d9/Texture.h"
#include "platform/d3d9/VertexBuffer.h"

namespace {

using namespace platform::d3d9;

constexpr int kWidth = 1024, kHeight = 768, kQuads = 2000, kSize = 64;
constexpr uint32_t kFvf = kFvfXyz | kFvfDiffuse | kFvfTex1;

struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Quads at seeded positions: as triangle lists (6 vertices) and strips (4 vertices), in the
// engine's world (x, -y) shifted by half a pixel, and the same in plain screen pixels.
struct Scene {
    std::vector<Vertex> lists, strips, screenLists, screenStrips;
    Scene() {
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
        };
        for (int i = 0; i < kQuads; ++i) {
            float x = next(kWidth - kSize), y = next(kHeight - kSize);
            add(lists, strips, x - 0.5f, -(y - 0.5f), -1.0f);
            add(screenLists, screenStrips, x, y, 1.0f);
        }
    }
    static void add(std::vector<Vertex>& list, std::vector<Vertex>& strip, float x, float y, float down) {
        const uint32_t color = 0xC0FFFFFFu;
        Vertex tl{x, y, 0, color, 0, 0}, tr{x + kSize, y, 0, color, 1, 0};
        Vertex bl{x, y + down * kSize, 0, color, 0, 1}, br{x + kSize, y + down * kSize, 0, color, 1, 1};
        list.insert(list.end(), {tl, tr, bl, tr, br, bl});
        strip.insert(strip.end(), {tl, tr, bl, br});
    }
};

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
        params.presentationInterval = PresentInterval::Immediate;
        if (!d3d_ || d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, window,
                                        kCreateHardwareVertexProcessing, &params, &device_) != kOk)
            return;
        device_->setRenderState(RenderState::Lighting, 0);
        device_->setRenderState(RenderState::CullMode, static_cast<uint32_t>(Cull::None));
        device_->setRenderState(RenderState::AlphaBlendEnable, 1);
        device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::SrcAlpha));
        device_->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(Blend::InvSrcAlpha));
        device_->setTextureStageState(0, TextureStageState::AlphaOp,
                                      static_cast<uint32_t>(TextureOp::Modulate));
        device_->setTextureStageState(0, TextureStageState::AlphaArg2,
                                      static_cast<uint32_t>(TextureArg::Diffuse));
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
        for (int y = 0; y < kSize; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &pixels[y * kSize], kSize * 4);
        texture_->unlockRect(0);
        device_->createVertexBuffer(kQuads * 6 * sizeof(Vertex), kUsageDynamic | kUsageWriteOnly, kFvf,
                                    Pool::Default, &buffer_);
    }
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
            buffer_->lock(0, 0, &data, kLockDiscard);
            std::memcpy(data, scene.lists.data(), scene.lists.size() * sizeof(Vertex));
            buffer_->unlock();
            device_->setStreamSource(0, buffer_, 0, sizeof(Vertex));
            device_->drawPrimitive(PrimitiveType::TriangleList, 0, kQuads * 2);
        } else {
            for (int i = 0; i < kQuads; ++i) {
                device_->testCooperativeLevel();  // the engine asks before every draw
                device_->setTexture(0, texture_);
                device_->drawPrimitiveUP(PrimitiveType::TriangleStrip, 2, &scene.strips[i * 4],
                                         sizeof(Vertex));
            }
        }
        device_->endScene();
        device_->present();
        glFinish();
    }

private:
    Direct3D* d3d_ = nullptr;
    Device* device_ = nullptr;
    Texture* texture_ = nullptr;
    VertexBuffer* buffer_ = nullptr;
};

// The same frame written directly against OpenGL's fixed function, into the window.
class RawGl {
public:
    explicit RawGl(SDL_Window* window) : window_(window) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        SDL_GL_SetSwapInterval(0);
        genBuffers_ = reinterpret_cast<PFNGLGENBUFFERSPROC>(SDL_GL_GetProcAddress("glGenBuffers"));
        bindBuffer_ = reinterpret_cast<PFNGLBINDBUFFERPROC>(SDL_GL_GetProcAddress("glBindBuffer"));
        bufferData_ = reinterpret_cast<PFNGLBUFFERDATAPROC>(SDL_GL_GetProcAddress("glBufferData"));
        bufferSubData_ = reinterpret_cast<PFNGLBUFFERSUBDATAPROC>(SDL_GL_GetProcAddress("glBufferSubData"));
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        std::vector<uint32_t> pixels = texels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        genBuffers_(1, &buffer_);
    }
    ~RawGl() {
        if (context_) SDL_GL_DeleteContext(context_);
    }
    bool ok() const { return context_ && buffer_; }
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

    void frame(const Scene& scene, bool batched) {
        glClearColor(0.125f, 0.125f, 0.125f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (batched) {
            const GLsizeiptr bytes = static_cast<GLsizeiptr>(scene.screenLists.size() * sizeof(Vertex));
            bindBuffer_(GL_ARRAY_BUFFER, buffer_);
            bufferData_(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            bufferSubData_(GL_ARRAY_BUFFER, 0, bytes, scene.screenLists.data());
            pointers(nullptr);
            glDrawArrays(GL_TRIANGLES, 0, kQuads * 6);
            bindBuffer_(GL_ARRAY_BUFFER, 0);
        } else {
            for (int i = 0; i < kQuads; ++i) {
                pointers(&scene.screenStrips[i * 4]);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
        }
        SDL_GL_SwapWindow(window_);
        glFinish();
    }

private:
    static void pointers(const Vertex* base) {
        const char* b = reinterpret_cast<const char*>(base);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), b);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), b + offsetof(Vertex, color));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), b + offsetof(Vertex, u));
    }

    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    GLuint texture_ = 0, buffer_ = 0;
    PFNGLGENBUFFERSPROC genBuffers_ = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer_ = nullptr;
    PFNGLBUFFERDATAPROC bufferData_ = nullptr;
    PFNGLBUFFERSUBDATAPROC bufferSubData_ = nullptr;
};

template <typename F>
double timeMs(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void quads(benchmark::State& state, bool batched) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_Window* deviceWindow = SDL_CreateWindow("device", 0, 0, kWidth, kHeight, flags);
    SDL_Window* glWindow = SDL_CreateWindow("opengl", 0, 0, kWidth, kHeight, flags);
    {
        Scene scene;
        StandIn standIn(deviceWindow);
        RawGl raw(glWindow);
        if (!standIn.ok() || !raw.ok()) {
            state.SkipWithError("no OpenGL context");
        } else {
            double deviceMs = 0, glMs = 0;
            std::vector<double> ratios;
            bool deviceFirst = true;
            for (auto _ : state) {
                double d = 0, g = 0;
                auto runDevice = [&] {
                    standIn.makeCurrent();
                    d = timeMs([&] { standIn.frame(scene, batched); });
                };
                auto runGl = [&] {
                    raw.makeCurrent();
                    g = timeMs([&] { raw.frame(scene, batched); });
                };
                if (deviceFirst) {
                    runDevice();
                    runGl();
                } else {
                    runGl();
                    runDevice();
                }
                deviceFirst = !deviceFirst;
                deviceMs += d;
                glMs += g;
                ratios.push_back(g > 0 ? d / g : 0);
                state.SetIterationTime(d / 1000.0);
            }
            const double n = static_cast<double>(state.iterations());
            state.counters["device_ms"] = deviceMs / n;
            state.counters["opengl_ms"] = glMs / n;
            // The median of the per-frame ratios: a shared machine's load comes in bursts that
            // a mean of frame times would pass on.
            std::sort(ratios.begin(), ratios.end());
            state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
        }
    }
    SDL_DestroyWindow(glWindow);
    SDL_DestroyWindow(deviceWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_QuadsBatched(benchmark::State& state) { quads(state, true); }
void BM_QuadsPerDraw(benchmark::State& state) { quads(state, false); }

BENCHMARK(BM_QuadsBatched)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QuadsPerDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
