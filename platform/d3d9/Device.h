#pragma once
// A Direct3D 9 style device over OpenGL (compatibility profile) through SDL.
//
// It draws with Direct3D's conventions (pixel centres at integer coordinates, row 0 at the
// top, unbound textures white, ARGB vertex colours, X8 formats reading destination alpha as
// 1). The back buffer is the window's own framebuffer when that can hold it exactly (same
// size, X8R8G8B8, no depth buffer); otherwise an off-screen framebuffer copied into the
// window once per present, scaled with bars when the window's size differs.
//
// Every call must come from the thread that made the device; calls from another thread are
// reported to the violation handler (fatal by default) and fail with kInvalidCall.
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/d3d9/AdapterConfig.h"
#include "platform/d3d9/DeviceHooks.h"
#include "platform/d3d9/DeviceState.h"
#include "platform/d3d9/Pacer.h"
#include "platform/d3d9/RefCounted.h"
#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

class GlContext;
class Pipeline;
struct GlFunctions;
class Surface;
class Texture;
class VertexBuffer;
class PixelShader;
class Query;
class StorageThread;

class Device final : public RefCounted {
public:
    // Lifecycle.
    // kOk, kDeviceLost, or kDeviceNotReset (a reset may be tried now).
    Result testCooperativeLevel();
    // Refused with kInvalidCall while any default-pool object, or a reference to the back
    // buffer or depth buffer, lives; the device then waits for a reset (kDeviceNotReset).
    // Resets every state to its default.
    Result reset(PresentParameters* params);
    Result getCreationParameters(DeviceCreationParameters* out);
    Result getDeviceCaps(Caps* out);
    uint32_t getAvailableTextureMem();

    // Frame.
    Result beginScene();  // a second begin fails and changes nothing
    Result endScene();
    // Copies the back buffer into the window and shows it; kDeviceLost while lost.
    Result present();
    // Clears the viewport, or the given rectangles inside it. Depth or stencil flags without
    // such a buffer fail with kInvalidCall, as in Direct3D.
    Result clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t argb, float z, uint32_t stencil);
    // Must lie inside the render target.
    Result setViewport(const Viewport* viewport);
    Result getViewport(Viewport* out);
    Result setTransform(TransformType type, const Matrix* matrix);
    Result getTransform(TransformType type, Matrix* out);
    Result setRenderState(RenderState state, uint32_t value);
    Result getRenderState(RenderState state, uint32_t* out);
    Result setTextureStageState(uint32_t stage, TextureStageState state, uint32_t value);
    Result setSamplerState(uint32_t sampler, SamplerState state, uint32_t value);
    Result setTexture(uint32_t stage, Texture* texture);

    // Resources.
    // levels 0: the whole chain. Default pool only with render-target usage.
    Result createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         Pool pool, Texture** out);
    Result createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, VertexBuffer** out);
    Result createDepthStencilSurface(uint32_t width, uint32_t height, Format format, uint32_t multiSample,
                                     uint32_t quality, bool discard, Surface** out);
    Result getBackBuffer(uint32_t swapChain, uint32_t index, BackBufferType type, Surface** out);
    // kNotAvailable when the device has no automatic depth buffer.
    Result getDepthStencilSurface(Surface** out);
    // Resets the viewport to the whole target.
    Result setRenderTarget(uint32_t index, Surface* surface);
    Result getRenderTarget(uint32_t index, Surface** out);
    Result setDepthStencilSurface(Surface* surface);
    // Copies a render target into a system-memory surface of the same size and format.
    Result getRenderTargetData(Surface* renderTarget, Surface* destination);

    // Drawing. Draws need a begun scene.
    Result setFVF(uint32_t fvf);
    Result setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride);
    Result drawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride);
    Result drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count);

    // Fixed-function lighting.
    Result setLight(uint32_t index, const Light* light);
    Result lightEnable(uint32_t index, bool enable);
    Result setMaterial(const Material* material);

    // Pixel shaders are kept and selected but never executed.
    Result createPixelShader(const uint32_t* tokens, PixelShader** out);
    Result setPixelShader(PixelShader* shader);
    Result setPixelShaderConstantF(uint32_t firstRegister, const float* values, uint32_t count);

    Result createQuery(QueryType type, Query** out);

    // Test hooks: fault injection, call recording, read-back, thread checks, pacing.
    DeviceHooks& hooks() { return hooks_; }

    // Not in Direct3D: the program is on its way out. The storage thread drops the orders it
    // has not begun and takes no more (it finishes the one it is making, which nothing waits
    // for here); textures then make their storage themselves, as without the thread.
    void stopBackgroundWork();

    // For the Direct3D object.
    static Result create(const AdapterConfig& config, SDL_Window* window, uint32_t behaviorFlags,
                         const PresentParameters& params, Device** out);

private:
    friend class DeviceChild;
    friend class DeviceHooks;
    friend class Texture;
    friend class Surface;
    friend class VertexBuffer;
    friend class PixelShader;
    friend class Query;

    Device(const AdapterConfig& config, uint32_t behaviorFlags);
    ~Device() override;
    Result open(SDL_Window* window, const PresentParameters& params);
    Result makeSwapChain(const PresentParameters& params);
    void dropSwapChain();
    void restoreDefaults();

    // Entry of every call: thread check, then this device's context made current.
    bool enter(const char* call);
    template <typename... A>
    void record(const char* name, const A&... args) {
        hooks_.recorder().record(name, args...);
    }
    bool lost() const { return cooperativeLevel() != kOk; }
    // Rasterizing off skips what is drawn into the back buffer, and into render targets when
    // the hooks say so (see DeviceHooks).
    bool skipsRasterizing() const { return !hooks_.rasterizing() && state_.renderTarget == backBuffer_; }
    bool skipsTargetDraws() const { return !hooks_.rasterizing() && hooks_.skippingTargets(); }
    // Whether a texture the current draw samples misses skipped draws.
    bool samplesUnrasterized() const;
    void noteRead(const Surface* surface);
    // The injected level, or lost for good once the window is gone (see windowGone_).
    Result cooperativeLevel() const;

    // Video memory and default-pool bookkeeping.
    Result reserveVideoMemory(uint64_t bytes, Pool pool);
    void releaseVideoMemory(uint64_t bytes, Pool pool);
    void forget(Texture* texture);
    void forget(Surface* surface);
    void forget(VertexBuffer* buffer);
    void forget(PixelShader* shader);
    // Managed textures with changes OpenGL has not seen: sent before a draw samples them, and
    // all of them when the frame is presented.
    void uploadAtFrameEnd(Texture* texture);
    void uploadSampledTextures();
    void uploadQueuedTextures();
    uint64_t videoMemoryLimit() const;
    uint32_t maxTextureSize() const;
    // The thread that makes textures' storage ahead, started at the first order; null when
    // the driver gives it no context, or the window is gone.
    StorageThread* storageThread();

    // OpenGL helpers for the objects.
    const GlFunctions& gl() const;
    void bindTextureForUpload(uint32_t texture);
    void bindBufferForUpload(uint32_t buffer);
    void bindTarget();
    // Where the back buffer lives for the draws to come (true: the window's framebuffer).
    bool placeBackBuffer();
    void copyBackBufferToWindow(int windowWidth, int windowHeight);
    void copyToWindow(unsigned source, int width, int height, int windowWidth, int windowHeight);
    void targetChanged() { targetDirty_ = true; }
    Result draw(PrimitiveType type, uint32_t count, const uint8_t* vertices, uint32_t buffer,
                uint32_t bufferOffset, uint32_t stride);
    bool readSurface(Surface* surface, Image* out);
    bool readTextureLevel(Texture* texture, uint32_t level, Image* out);
    void readFramebuffer(Surface* surface, uint8_t* bytes);
    void captureWindow(int width, int height);

    AdapterConfig config_;
    uint32_t behaviorFlags_;
    SDL_Window* focusWindow_ = nullptr;
    // The picture on screen, kept while a message box covers the window (see MessageBoxes.h).
    SDL_Window* coveredWindow_ = nullptr;
    unsigned keptFramebuffer_ = 0, keptColor_ = 0;
    int keptWidth_ = 0, keptHeight_ = 0;
    bool keptInWindow_ = false;
    void keepPicture();
    void repaintPicture();
    void releasePicture();
    std::thread::id owner_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Pipeline> pipeline_;
    std::unique_ptr<StorageThread> storageThread_;
    bool storageThreadTried_ = false;
    DeviceHooks hooks_;
    Pacer pacer_;
    DeviceState state_{};
    PresentParameters params_{};
    Surface* backBuffer_ = nullptr;
    Surface* autoDepth_ = nullptr;
    bool inScene_ = false;
    bool targetDirty_ = true;
    bool backBufferInWindow_ = false;
    bool driverSyncs_ = false;
    // The window's display is gone, or another program destroyed the window: nothing reaches
    // it any more, and nothing is drawn into it (the driver would size its framebuffer from a
    // server's answer that never comes). Kept once seen.
    mutable bool windowGone_ = false;
    uint64_t videoBytes_ = 0;
    uint32_t defaultPoolObjects_ = 0;
    std::vector<uint8_t> scratch_;  // screen-space vertices rewritten for OpenGL
    std::vector<Texture*> uploadQueue_;
};

}  // namespace platform::d3d9
