/*
 * Implements a Direct3D 9 style device on an OpenGL context. Every public call first refuses any
 * thread but the creating one and makes the context current. It then records itself when recording
 * is on and checks its arguments as Direct3D does. Most calls only change the device state and
 * mark the parts of the pipeline they touch as dirty; the GL work happens in clear, draw and
 * present, which bind the render target and bring the pipeline up to date first. Resources reserve
 * bytes from a video memory budget, and the device forgets them when they go. When a box covers
 * the window, the last picture is kept and painted back.
 */
#include "platform/d3d9/Device.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/Formats.h"
#include "platform/d3d9/GlContext.h"
#include "platform/d3d9/GlFunctions.h"
#include "platform/d3d9/Letterbox.h"
#include "platform/d3d9/Pipeline.h"
#include "platform/d3d9/PixelShader.h"
#include "platform/d3d9/Query.h"
#include "platform/d3d9/StorageThread.h"
#include "platform/d3d9/Surface.h"
#include "platform/d3d9/Texture.h"
#include "platform/d3d9/VertexBuffer.h"
#include "platform/window/Display.h"
#include "platform/window/MessageBoxes.h"

namespace platform::d3d9 {
namespace {

bool contains(const std::vector<Format>& list, Format format) {
    return std::find(list.begin(), list.end(), format) != list.end();
}

// The number of vertices a draw of that many primitives needs. Three triangles need 9 as a list
// and 5 as a strip or fan; two lines need 4 as a list and 3 as a strip. An unknown type gives 0.
uint32_t vertexCount(PrimitiveType type, uint32_t primitives) {
    switch (type) {
        case PrimitiveType::PointList: return primitives;
        case PrimitiveType::LineList: return primitives * 2;
        case PrimitiveType::LineStrip: return primitives + 1;
        case PrimitiveType::TriangleList: return primitives * 3;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan: return primitives + 2;
    }
    return 0;
}

// An unknown type maps to points.
GLenum glMode(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::PointList: return GL_POINTS;
        case PrimitiveType::LineList: return GL_LINES;
        case PrimitiveType::LineStrip: return GL_LINE_STRIP;
        case PrimitiveType::TriangleList: return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_POINTS;
}

// Counts levels from the larger side down to 1: for 256x64 the side goes 256, 128, 64, 32, 16, 8,
// 4, 2, 1, which gives 9 levels.
uint32_t mipLevels(uint32_t width, uint32_t height) {
    uint32_t levels = 1, size = std::max(width, height);
    while (size > 1) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

// Adds up each level's pitch times its rows. Both sides halve at each level but never drop below
// 1, so a 4x1 texture's third level is 1x1, not 1x0.
uint64_t textureBytes(uint32_t width, uint32_t height, uint32_t levels, Format format) {
    uint64_t bytes = 0;
    for (uint32_t level = 0; level < levels; ++level)
        bytes += static_cast<uint64_t>(pitchOf(format, std::max(width >> level, 1u))) *
                 std::max(height >> level, 1u);
    return bytes;
}

// Screen-space vertices carry 1/w: OpenGL wants (x, y, z) x w with w itself, so that the
// division restores the position and texturing stays perspective-correct.
void rewriteScreenPositions(uint8_t* vertices, uint32_t count, uint32_t stride) {
    for (uint32_t i = 0; i < count; ++i) {
        float p[4];
        uint8_t* v = vertices + static_cast<size_t>(i) * stride;
        std::memcpy(p, v, sizeof p);
        // A zero rhw is taken as 1, so nothing divides by zero. The vertex (10, 20, 0.5, 0.25)
        // becomes (40, 80, 2, 4), and GL's divide by 4 gives back (10, 20, 0.5).
        float w = p[3] != 0.0f ? 1.0f / p[3] : 1.0f;
        p[0] *= w;
        p[1] *= w;
        p[2] *= w;
        p[3] = w;
        std::memcpy(v, p, sizeof p);
    }
}

// The index of an enum value in the state arrays.
template <typename E>
constexpr size_t position(E value) {
    return static_cast<size_t>(value);
}

}  // namespace

// ---------------------------------------------------------------- creation and lifetime

Result Device::create(const AdapterConfig& config, SDL_Window* window, uint32_t behaviorFlags,
                      const PresentParameters& params, Device** out) {
    *out = nullptr;
    // A device that fails to open is given up through release, and out stays null. Only a fully
    // opened device is handed to the caller.
    Device* device = new Device(config, behaviorFlags);
    Result result = device->open(window, params);
    if (failed(result)) {
        device->release();
        return result;
    }
    *out = device;
    return kOk;
}

// owner_ is the creating thread; enter refuses calls from any other thread.
Device::Device(const AdapterConfig& config, uint32_t behaviorFlags)
    : config_(config), behaviorFlags_(behaviorFlags), owner_(std::this_thread::get_id()), hooks_(*this) {}

Device::~Device() {
    // A device whose context was never made has no GL objects and no box cover to undo.
    if (!context_) return;
    // The window's box callbacks are replaced with empty ones first. They call into this device,
    // so none of them may run while it is torn down.
    if (coveredWindow_) platform::window::setBoxCover(coveredWindow_, {});
    // GL objects can only be deleted while their context is current. The kept picture, storage
    // thread, swap chain and pipeline all go before the context itself.
    context_->makeCurrent();
    releasePicture();
    storageThread_.reset();
    dropSwapChain();
    if (pipeline_) pipeline_->destroy();
    pipeline_.reset();
    context_.reset();
}

Result Device::open(SDL_Window* window, const PresentParameters& params) {
    focusWindow_ = window;
    // A separate device window, when one is given, is the one drawn into. The focus window is
    // still the one reported in the creation parameters.
    SDL_Window* target = params.deviceWindow ? params.deviceWindow : window;
    context_ = GlContext::create(target, static_cast<int>(params.backBufferWidth),
                                 static_cast<int>(params.backBufferHeight));
    if (!context_) return kNotAvailable;
    pipeline_ = std::make_unique<Pipeline>(context_->gl());
    pipeline_->init();
    // The pacer runs at the display's refresh rate. present uses it to hold frames when the driver
    // cannot wait for vertical sync.
    pacer_.setRate(context_->refreshRate());
    Result result = makeSwapChain(params);
    if (failed(result)) return result;
    restoreDefaults();
    // The window gets the callbacks that keep, repaint and free the picture only once a working
    // swap chain exists.
    coveredWindow_ = target;
    platform::window::setBoxCover(target, {[this] { keepPicture(); }, [this] { repaintPicture(); },
                                           [this] { releasePicture(); }});
    return kOk;
}

// The picture the player sees, copied aside as a box comes over it: the off-screen back buffer
// when there is one (boxes come between frames, after a present), else the window's own back
// buffer, which keeps the frame last swapped on the drivers this runs on (its front buffer
// cannot always be read back).
void Device::keepPicture() {
    // There is nothing to keep while the device is lost or not rasterizing. Any earlier kept
    // picture is freed first, so at most one exists.
    if (!context_ || lost() || !hooks_.rasterizing()) return;
    context_->makeCurrent();
    releasePicture();
    const GlFunctions& g = gl();
    // The source is remembered, so repaintPicture can put the copy back the same way.
    keptInWindow_ = backBufferInWindow_;
    if (keptInWindow_) {
        context_->drawableSize(&keptWidth_, &keptHeight_);
    } else {
        keptWidth_ = static_cast<int>(backBuffer_->width());
        keptHeight_ = static_cast<int>(backBuffer_->height());
    }
    g.genRenderbuffers(1, &keptColor_);
    g.bindRenderbuffer(GL_RENDERBUFFER, keptColor_);
    g.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, keptWidth_, keptHeight_);
    g.genFramebuffers(1, &keptFramebuffer_);
    g.bindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFramebuffer_);
    g.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor_);
    // Framebuffer 0 is the window's own; otherwise the off-screen back buffer is read.
    g.bindFramebuffer(GL_READ_FRAMEBUFFER, keptInWindow_ ? 0 : backBuffer_->framebuffer());
    // Scissoring is turned off so the blit copies the whole picture, then turned back on.
    glDisable(GL_SCISSOR_TEST);
    g.blitFramebuffer(0, 0, keptWidth_, keptHeight_, 0, 0, keptWidth_, keptHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    // The framebuffer bindings have changed, so the next draw must bind its target again.
    targetDirty_ = true;
}

// The kept picture shown again where the box uncovered the window.
void Device::repaintPicture() {
    if (!keptFramebuffer_ || lost()) return;
    context_->makeCurrent();
    const GlFunctions& g = gl();
    // A picture taken from the window is copied back 1:1, since it was taken at the window's
    // drawable size. An off-screen one goes through the same letterboxed copy a present uses.
    if (keptInWindow_) {
        g.bindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_);
        g.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        g.blitFramebuffer(0, 0, keptWidth_, keptHeight_, 0, 0, keptWidth_, keptHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glEnable(GL_SCISSOR_TEST);
    } else {
        int windowWidth = 1, windowHeight = 1;
        context_->drawableSize(&windowWidth, &windowHeight);
        copyToWindow(keptFramebuffer_, keptWidth_, keptHeight_, windowWidth, windowHeight);
    }
    glFlush();
    // The repaint is swapped to the screen at once, without waiting for the game's next present.
    context_->swap();
    targetDirty_ = true;
}

void Device::releasePicture() {
    if (!keptFramebuffer_) return;
    context_->makeCurrent();
    gl().deleteFramebuffers(1, &keptFramebuffer_);
    gl().deleteRenderbuffers(1, &keptColor_);
    keptFramebuffer_ = keptColor_ = 0;
    targetDirty_ = true;
}

Result Device::makeSwapChain(const PresentParameters& given) {
    PresentParameters params = given;
    // A zero width or height takes the window's drawable size, at least 1 on each side.
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0) {
        int width = 1, height = 1;
        context_->drawableSize(&width, &height);
        params.backBufferWidth = static_cast<uint32_t>(std::max(width, 1));
        params.backBufferHeight = static_cast<uint32_t>(std::max(height, 1));
    }
    // An Unknown format takes the configuration's desktop format.
    if (params.backBufferFormat == Format::Unknown) params.backBufferFormat = config_.desktopFormat;
    uint32_t maxSize = static_cast<uint32_t>(context_->maxTextureSize());
    // Refused with kInvalidCall: any multisampling, a back buffer format or depth format missing
    // from the configuration's lists, or a side over GL's texture limit. Nothing has been made or
    // changed yet at this point.
    if (params.multiSampleType != 0 || !contains(config_.backBufferFormats, params.backBufferFormat) ||
        params.backBufferWidth > maxSize || params.backBufferHeight > maxSize ||
        (params.enableAutoDepthStencil && !contains(config_.depthFormats, params.autoDepthStencilFormat)))
        return kInvalidCall;
    // A count of 0 means one. Only one back buffer surface is made, whatever the count.
    if (params.backBufferCount == 0) params.backBufferCount = 1;
    backBuffer_ = Surface::makeBackBuffer(this, params.backBufferWidth, params.backBufferHeight,
                                          params.backBufferFormat);
    if (params.enableAutoDepthStencil)
        autoDepth_ = Surface::makeDepthStencil(this, params.backBufferWidth, params.backBufferHeight,
                                               params.autoDepthStencilFormat, true);
    // params_ keeps the filled-in size, format and count, so later reads and resets see the real
    // values.
    params_ = params;
    bool immediate = params.presentationInterval == PresentInterval::Immediate;
    // Immediate asks for swap interval 0 and every other interval asks for 1. driverSyncs_ records
    // whether the driver took it; if not, present paces the frames itself.
    driverSyncs_ = context_->setSwapInterval(immediate ? 0 : 1);
    pacer_.restart();
    context_->resizeOwnWindow(static_cast<int>(params.backBufferWidth),
                              static_cast<int>(params.backBufferHeight));
    return kOk;
}

void Device::dropSwapChain() {
    delete backBuffer_;
    delete autoDepth_;
    backBuffer_ = autoDepth_ = nullptr;
}

void Device::restoreDefaults() {
    // The state returns to its defaults, given whether there is an automatic depth buffer and the
    // back buffer's size.
    state_.setDefaults(autoDepth_ != nullptr, backBuffer_->width(), backBuffer_->height());
    state_.renderTarget = backBuffer_;
    state_.depthStencil = autoDepth_;
    // Every part of the pipeline is marked dirty, so the next draw sets the whole GL state again.
    pipeline_->markDirty(Pipeline::kAll);
    targetDirty_ = true;
    backBufferInWindow_ = false;  // a new back buffer starts off-screen, zero-filled
    // A reset ends any scene in progress.
    inScene_ = false;
}

bool Device::enter(const char* call) {
    // A call from another thread is reported to the hooks and refused without touching the
    // context.
    if (std::this_thread::get_id() != owner_) {
        hooks_.reportViolation(call);
        return false;
    }
    // The context is made current on every call, so the GL calls that follow go to this device's
    // context.
    context_->makeCurrent();
    return true;
}

const GlFunctions& Device::gl() const { return context_->gl(); }

// ---------------------------------------------------------------- lifecycle

Result Device::cooperativeLevel() const {
    // Once the window is seen lost, windowGone_ stays set. From then on the device reports
    // kDeviceLost whatever the hooks say, and a const method can set it only because the member is
    // mutable.
    if (!windowGone_ && context_ && platform::window::isWindowLost(context_->window())) windowGone_ = true;
    return windowGone_ ? kDeviceLost : hooks_.cooperativeLevel();
}

Result Device::testCooperativeLevel() {
    // Unlike the other calls, this one does not make the context current; it only reads state.
    if (std::this_thread::get_id() != owner_) {
        hooks_.reportViolation("testCooperativeLevel");
        return kInvalidCall;
    }
    return cooperativeLevel();
}

Result Device::reset(PresentParameters* params) {
    if (!enter("reset")) return kInvalidCall;
    // Recorded before any check, so a refused reset still shows up in the record.
    record("reset", static_cast<const PresentParameters*>(params));
    if (!params) return kInvalidCall;
    // While the device is lost, reset fails with kDeviceLost and changes nothing.
    if (cooperativeLevel() == kDeviceLost) return kDeviceLost;
    // A reset needs every default-pool object released and nobody but the device holding the back
    // or depth buffer. A getBackBuffer whose surface was not released leaves two references, so
    // the reset fails and the device waits in kDeviceNotReset.
    bool held = defaultPoolObjects_ > 0 || backBuffer_->references() > 1 ||
                (autoDepth_ && autoDepth_->references() > 1);
    if (held) {
        hooks_.setCooperativeLevel(kDeviceNotReset);
        return kInvalidCall;
    }
    Surface* oldBack = backBuffer_;
    Surface* oldDepth = autoDepth_;
    PresentParameters oldParams = params_;
    // Cleared so makeSwapChain builds fresh surfaces. The old ones and their parameters are kept,
    // to be put back if it fails.
    backBuffer_ = autoDepth_ = nullptr;
    Result result = makeSwapChain(*params);
    if (failed(result)) {
        backBuffer_ = oldBack;
        autoDepth_ = oldDepth;
        params_ = oldParams;
        hooks_.setCooperativeLevel(kDeviceNotReset);
        return result;
    }
    // The old surfaces are deleted only after the new chain exists.
    delete oldBack;
    delete oldDepth;
    restoreDefaults();
    // The device is usable again only after the state is back at its defaults.
    hooks_.setCooperativeLevel(kOk);
    return kOk;
}

Result Device::getCreationParameters(DeviceCreationParameters* out) {
    if (!enter("getCreationParameters")) return kInvalidCall;
    record("getCreationParameters");
    if (!out) return kInvalidCall;
    *out = DeviceCreationParameters{kDefaultAdapter, DeviceType::Hardware, focusWindow_, behaviorFlags_};
    return kOk;
}

Result Device::getDeviceCaps(Caps* out) {
    if (!enter("getDeviceCaps")) return kInvalidCall;
    record("getDeviceCaps");
    if (!out) return kInvalidCall;
    // Both maximum texture sides report the same limit.
    uint32_t size = maxTextureSize();
    *out = Caps{config_.hardwareVertexProcessing ? kVertexProcessingTransformAndLight : 0u,
                config_.squareTexturesOnly ? kTextureCapsSquareOnly : 0u,
                size,
                size,
                kMaxTextureStages,
                kMaxTextureStages,
                kMaxLights};
    return kOk;
}

uint32_t Device::maxTextureSize() const {
    uint32_t gl = static_cast<uint32_t>(context_->maxTextureSize());
    // A configured limit of 0 means GL's own limit; otherwise the smaller of the two wins. 1024
    // configured on a GL limit of 16384 gives 1024.
    return config_.maxTextureSize ? std::min(config_.maxTextureSize, gl) : gl;
}

uint64_t Device::videoMemoryLimit() const {
    // A limit set through the hooks overrides the configured one.
    if (hooks_.videoMemoryLimit()) return hooks_.videoMemoryLimit();
    return config_.textureMemoryBytes;  // resolved by the Direct3D object
}

uint32_t Device::getAvailableTextureMem() {
    if (!enter("getAvailableTextureMem")) return 0;
    record("getAvailableTextureMem");
    uint64_t limit = videoMemoryLimit();
    // Clamped at zero when more is in use than the limit allows, and at 0xFFFFFFFF because the
    // answer has 32 bits: 6 GB left reads as just under 4 GB.
    uint64_t left = limit > videoBytes_ ? limit - videoBytes_ : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(left, 0xFFFFFFFFu));
}

Result Device::reserveVideoMemory(uint64_t bytes, Pool pool) {
    // System memory costs nothing. Any other pool but Default adds its bytes to the total, but can
    // never fail and is not counted as an object.
    if (pool == Pool::SystemMem) return kOk;
    if (pool == Pool::Default) {
        // Only the default pool is held to the limit, and a failure asked for by the hooks comes
        // first. Each default-pool object is counted, because reset refuses while any exists.
        if (hooks_.consumeVideoMemoryFailure() || videoBytes_ + bytes > videoMemoryLimit())
            return kOutOfVideoMemory;
        ++defaultPoolObjects_;
    }
    videoBytes_ += bytes;
    return kOk;
}

void Device::releaseVideoMemory(uint64_t bytes, Pool pool) {
    if (pool == Pool::SystemMem) return;
    if (pool == Pool::Default) --defaultPoolObjects_;
    // Clamped so the total never wraps below zero.
    videoBytes_ -= std::min(bytes, videoBytes_);
}

// Objects the device points at without holding them are forgotten when they go.
void Device::forget(Texture* texture) {
    // The queue is searched only when the texture is flagged as queued.
    if (texture->queuedForUpload())
        uploadQueue_.erase(std::remove(uploadQueue_.begin(), uploadQueue_.end(), texture), uploadQueue_.end());
    for (Texture*& bound : state_.textures) {
        if (bound == texture) {
            bound = nullptr;
            // The stage number is the slot's position in the array, so only that stage's texture
            // binding is marked dirty.
            pipeline_->markDirty(Pipeline::textureBit(static_cast<uint32_t>(&bound - state_.textures)));
        }
    }
}

void Device::stopBackgroundWork() {
    // Marking it as tried stops storageThread from starting one afterwards.
    storageThreadTried_ = true;  // none is started from now on
    if (storageThread_) storageThread_->stop();
}

StorageThread* Device::storageThread() {
    // Started on the first request and tried only once: a failed start is not retried, and a lost
    // device never starts one.
    if (!storageThreadTried_ && !lost()) {
        storageThreadTried_ = true;
        storageThread_ = StorageThread::start(*context_);
    }
    return storageThread_.get();
}

void Device::uploadAtFrameEnd(Texture* texture) {
    uploadQueue_.push_back(texture);
    // The flag lets forget skip the queue search for textures that were never queued.
    texture->setQueuedForUpload(true);
}

void Device::uploadSampledTextures() {
    // Before each draw, every texture bound at any stage sends its pending uploads.
    for (Texture* texture : state_.textures)
        if (texture) texture->flushUploads();
}

// A texture no draw has sampled yet stays in memory until one does; so does the rest of one
// a preload in rows has begun, until its next piece or a draw.
void Device::uploadQueuedTextures() {
    for (Texture* texture : uploadQueue_) {
        // Each queued texture leaves the queue and has its flag cleared, whether or not it was
        // uploaded.
        if (texture->glTexture() && !texture->partlyLoaded()) texture->flushUploads();
        texture->setQueuedForUpload(false);
    }
    uploadQueue_.clear();
}

void Device::forget(Surface* surface) {
    if (state_.renderTarget == surface) {
        // When the render target goes, the back buffer becomes the target again with a full-size
        // viewport. When the back buffer itself goes, no target is left.
        state_.renderTarget = backBuffer_ != surface ? backBuffer_ : nullptr;
        if (state_.renderTarget) {
            state_.viewport = Viewport{0, 0, backBuffer_->width(), backBuffer_->height(), 0.0f, 1.0f};
            pipeline_->markDirty(Pipeline::kViewport | Pipeline::kTransform);
        }
        targetDirty_ = true;
    }
    if (state_.depthStencil == surface) {
        state_.depthStencil = nullptr;
        targetDirty_ = true;
    }
}

void Device::forget(VertexBuffer* buffer) {
    if (state_.stream == buffer) state_.stream = nullptr;
}

void Device::forget(PixelShader* shader) {
    if (state_.pixelShader == shader) state_.pixelShader = nullptr;
}

// ---------------------------------------------------------------- frame

Result Device::beginScene() {
    if (!enter("beginScene")) return kInvalidCall;
    record("beginScene");
    // Scenes do not nest: a second beginScene before endScene is refused.
    if (inScene_) return kInvalidCall;
    inScene_ = true;
    return kOk;
}

Result Device::endScene() {
    if (!enter("endScene")) return kInvalidCall;
    record("endScene");
    if (!inScene_) return kInvalidCall;
    inScene_ = false;
    return kOk;
}

Result Device::present() {
    if (!enter("present")) return kInvalidCall;
    record("present");
    // Queued uploads run before the lost check, so even a lost device's present empties the queue.
    uploadQueuedTextures();
    if (lost()) return kDeviceLost;
    backBuffer_->setUnrasterized(false);  // a discarded back buffer starts the next frame anew
    // Without rasterizing, present succeeds without touching the window.
    if (!hooks_.rasterizing()) return kOk;
    int windowWidth = 1, windowHeight = 1;
    context_->drawableSize(&windowWidth, &windowHeight);
    // When the back buffer is the window itself, nothing needs copying; the swap shows it.
    if (!backBufferInWindow_) copyBackBufferToWindow(windowWidth, windowHeight);
    if (hooks_.capturePresents()) captureWindow(windowWidth, windowHeight);
    // The frame goes to the GPU now, even where the swap does nothing (an off-screen surface):
    // frames drawn straight into the window would otherwise pile up in the driver's queue.
    glFlush();
    context_->swap();
    // After the swap, framebuffer 0 holds a new buffer, so the target is bound again before the
    // next draw.
    targetDirty_ = true;
    // present paces the frame itself only when it asked for vertical sync and the driver could not
    // give it.
    if (params_.presentationInterval != PresentInterval::Immediate && !driverSyncs_) pacer_.wait();
    return kOk;
}

// Scaled with black bars when the window's size differs.
void Device::copyBackBufferToWindow(int windowWidth, int windowHeight) {
    copyToWindow(backBuffer_->framebuffer(), static_cast<int>(backBuffer_->width()),
                 static_cast<int>(backBuffer_->height()), windowWidth, windowHeight);
}

void Device::copyToWindow(unsigned source, int width, int height, int windowWidth, int windowHeight) {
    const GlFunctions& g = gl();
    // The fit gives where the picture lands in the window, and whether bars and scaling are
    // needed.
    Letterbox box = Letterbox::fit(width, height, windowWidth, windowHeight);
    g.bindFramebuffer(GL_READ_FRAMEBUFFER, source);
    g.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    if (box.bars) {
        // With bars, the whole window is cleared to opaque black first, so the bars come out
        // black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The window's rows run bottom-up, the back buffer's top-down: flip while copying.
    int bottom = windowHeight - box.y - box.height;
    g.blitFramebuffer(0, 0, width, height, box.x, bottom + box.height, box.x + box.width, bottom,
                      GL_COLOR_BUFFER_BIT, box.scaled ? GL_LINEAR : GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
}

// The back buffer is drawn straight into the window when the window's framebuffer can stand
// for it exactly (X8R8G8B8, the same size, no depth buffer with it): a present then only
// swaps. Otherwise it is an off-screen framebuffer copied into the window at each present.
// A move from one to the other carries the picture along, so nothing drawn is lost.
bool Device::placeBackBuffer() {
    int width = static_cast<int>(backBuffer_->width()), height = static_cast<int>(backBuffer_->height());
    // Drawing into the window needs all of these: an X8R8G8B8 back buffer, no depth-stencil
    // surface bound, clip control in GL, the hooks allowing it and a window framebuffer of the
    // same size.
    bool window = backBuffer_->format() == Format::X8R8G8B8 && !state_.depthStencil && gl().clipControl &&
                  hooks_.backBufferInWindowAllowed() && context_->windowHolds(width, height);
    // The picture stays where it is when its place does not change.
    if (window == backBufferInWindow_) return window;
    const GlFunctions& g = gl();
    GLuint offscreen = backBuffer_->framebuffer();
    g.bindFramebuffer(GL_READ_FRAMEBUFFER, window ? offscreen : 0);
    g.bindFramebuffer(GL_DRAW_FRAMEBUFFER, window ? 0 : offscreen);
    glDisable(GL_SCISSOR_TEST);
    // The blit flips vertically in either direction, since the window's rows run bottom-up and the
    // off-screen buffer's rows run top-down.
    g.blitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    backBufferInWindow_ = window;
    return window;
}

void Device::captureWindow(int width, int height) {
    // The capture replaces any earlier image held by the hooks.
    Image& image = hooks_.presentedImage();
    image = Image{static_cast<uint32_t>(width),
                  static_cast<uint32_t>(height),
                  static_cast<uint32_t>(width) * 4,
                  Format::X8R8G8B8,
                  {}};
    std::vector<uint8_t> rows(static_cast<size_t>(image.pitch) * image.height);
    gl().bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // BGRA bytes match X8R8G8B8's byte order in little-endian memory.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    image.bytes.resize(rows.size());
    for (uint32_t y = 0; y < image.height; ++y)  // the window's rows run bottom-up
        std::memcpy(image.bytes.data() + static_cast<size_t>(y) * image.pitch,
                    rows.data() + static_cast<size_t>(image.height - 1 - y) * image.pitch, image.pitch);
}

void Device::bindTarget() {
    // Skipped unless something has changed the target or the framebuffer bindings since the last
    // bind.
    if (!targetDirty_) return;
    Surface* target = state_.renderTarget;
    // Only the back buffer can live in the window, and placeBackBuffer may move it there or back
    // first.
    bool window = target == backBuffer_ && placeBackBuffer();
    if (window)
        gl().bindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        target->bindAsTarget(state_.depthStencil);
    // The pipeline is told whether it draws into the window and how tall the target is.
    pipeline_->setTarget(window, target->height());
    targetDirty_ = false;
}

Result Device::clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t argb, float z,
                     uint32_t stencil) {
    if (!enter("clear")) return kInvalidCall;
    record("clear", count, static_cast<const Rect*>(rects), flags, argb, z, stencil);
    const FormatInfo* depth = state_.depthStencil ? formatInfo(state_.depthStencil->format()) : nullptr;
    // Refused: a count with no rects, a depth or stencil clear with no depth surface, a stencil
    // clear on a depth format without stencil, or no clear flag at all.
    if ((count && !rects) || ((flags & (kClearZBuffer | kClearStencil)) && !depth) ||
        ((flags & kClearStencil) && !depth->stencil) ||
        !(flags & (kClearTarget | kClearZBuffer | kClearStencil)))
        return kInvalidCall;
    // A lost or non-rasterizing device accepts the clear and does nothing.
    if (lost() || skipsRasterizing()) return kOk;
    // A clear of the whole target leaves nothing of what was skipped before.
    if ((flags & kClearTarget) && count == 0 && state_.viewport.x == 0 && state_.viewport.y == 0 &&
        state_.viewport.width == state_.renderTarget->width() &&
        state_.viewport.height == state_.renderTarget->height())
        state_.renderTarget->setUnrasterized(false);
    bindTarget();
    GLbitfield bits = 0;
    if (flags & kClearTarget) {
        bits |= GL_COLOR_BUFFER_BIT;
        // The ARGB value is split into channels from 0 to 1: 0x80FF0000 gives red 1, green 0, blue
        // 0 and alpha 128/255.
        glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
    }
    if (flags & kClearZBuffer) {
        bits |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);  // a clear ignores the depth-write state
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        // The depth mask was changed outside the pipeline, so its depth part is set again before
        // the next draw.
        pipeline_->markDirty(Pipeline::kDepth);
    }
    if (flags & kClearStencil) {
        bits |= GL_STENCIL_BUFFER_BIT;
        // All stencil bits are made writable for the clear.
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil));
    }
    const Viewport& vp = state_.viewport;
    if (count == 0) {
        // With no rects the scissor is the viewport, so even a full clear covers only the
        // viewport.
        pipeline_->restoreScissor(vp);
        glClear(bits);
        return kOk;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Each rect is cut to the viewport and empty results are skipped. A rect (-10, 0, 50, 40)
        // in a 32x32 viewport at 0, 0 clears (0, 0, 32, 32).
        int32_t left = std::max<int32_t>(rects[i].left, static_cast<int32_t>(vp.x));
        int32_t top = std::max<int32_t>(rects[i].top, static_cast<int32_t>(vp.y));
        int32_t right = std::min<int32_t>(rects[i].right, static_cast<int32_t>(vp.x + vp.width));
        int32_t bottom = std::min<int32_t>(rects[i].bottom, static_cast<int32_t>(vp.y + vp.height));
        if (right <= left || bottom <= top) continue;
        pipeline_->scissor(left, top, right - left, bottom - top);
        glClear(bits);
    }
    // The scissor returns to the viewport for the draws that follow.
    pipeline_->restoreScissor(vp);
    return kOk;
}

Result Device::setViewport(const Viewport* viewport) {
    if (!enter("setViewport")) return kInvalidCall;
    record("setViewport", viewport);
    if (!viewport || !state_.renderTarget) return kInvalidCall;
    // Computed in 64 bits, so x plus width cannot wrap below the target's size.
    uint64_t right = static_cast<uint64_t>(viewport->x) + viewport->width;
    uint64_t bottom = static_cast<uint64_t>(viewport->y) + viewport->height;
    if (right > state_.renderTarget->width() || bottom > state_.renderTarget->height() ||
        viewport->minZ < 0.0f || viewport->maxZ > 1.0f || viewport->minZ > viewport->maxZ)
        return kInvalidCall;
    state_.viewport = *viewport;
    pipeline_->markDirty(Pipeline::kViewport | Pipeline::kTransform);
    return kOk;
}

Result Device::getViewport(Viewport* out) {
    if (!enter("getViewport")) return kInvalidCall;
    record("getViewport");
    if (!out) return kInvalidCall;
    *out = state_.viewport;
    return kOk;
}

Result Device::setTransform(TransformType type, const Matrix* matrix) {
    if (!enter("setTransform")) return kInvalidCall;
    record("setTransform", type, matrix);
    // Only the slots up to World are stored; any later transform type is refused.
    if (!matrix || position(type) > position(TransformType::World)) return kInvalidCall;
    state_.transforms[position(type)] = *matrix;
    // A change of view also marks the lights for rebuilding.
    pipeline_->markDirty(Pipeline::kTransform | (type == TransformType::View ? Pipeline::kLights : 0u));
    return kOk;
}

Result Device::getTransform(TransformType type, Matrix* out) {
    if (!enter("getTransform")) return kInvalidCall;
    record("getTransform", type);
    if (!out || position(type) > position(TransformType::World)) return kInvalidCall;
    *out = state_.transforms[position(type)];
    return kOk;
}

Result Device::setRenderState(RenderState state, uint32_t value) {
    if (!enter("setRenderState")) return kInvalidCall;
    record("setRenderState", state, value);
    if (position(state) >= DeviceState::kRenderStates) return kInvalidCall;
    uint32_t& slot = state_.renderStates[position(state)];
    // A value equal to the stored one changes nothing, so the pipeline stays clean.
    if (slot == value) return kOk;
    slot = value;
    switch (state) {
        case RenderState::AlphaBlendEnable:
        case RenderState::SrcBlend:
        case RenderState::DestBlend: pipeline_->markDirty(Pipeline::kBlend); break;
        case RenderState::DitherEnable:
        case RenderState::CullMode: pipeline_->markDirty(Pipeline::kRaster); break;
        case RenderState::ZEnable:
        case RenderState::ZWriteEnable: pipeline_->markDirty(Pipeline::kDepth); break;
        // Any state not named above marks the lighting part.
        default: pipeline_->markDirty(Pipeline::kLighting); break;
    }
    return kOk;
}

Result Device::getRenderState(RenderState state, uint32_t* out) {
    if (!enter("getRenderState")) return kInvalidCall;
    record("getRenderState", state);
    if (!out || position(state) >= DeviceState::kRenderStates) return kInvalidCall;
    *out = state_.renderStates[position(state)];
    return kOk;
}

Result Device::setTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
    if (!enter("setTextureStageState")) return kInvalidCall;
    record("setTextureStageState", stage, state, value);
    // Stage and state are checked against the fixed sizes of the arrays.
    if (stage >= kMaxTextureStages || position(state) >= DeviceState::kStageStates) return kInvalidCall;
    uint32_t& slot = state_.stages[stage][position(state)];
    if (slot == value) return kOk;
    slot = value;
    // Disabling a stage disables every later one: their set-up depends on it.
    if (state == TextureStageState::ColorOp)
        pipeline_->markDirty(Pipeline::envBits(stage));
    else if (state != TextureStageState::TexCoordIndex)
        pipeline_->markDirty(Pipeline::kEnv0 << stage);
    return kOk;
}

Result Device::setSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    if (!enter("setSamplerState")) return kInvalidCall;
    record("setSamplerState", sampler, state, value);
    if (sampler >= kMaxTextureStages || position(state) >= DeviceState::kSamplerStates) return kInvalidCall;
    uint32_t& slot = state_.samplers[sampler][position(state)];
    if (slot == value) return kOk;
    slot = value;
    pipeline_->markDirty(Pipeline::samplerBit(sampler));
    return kOk;
}

Result Device::setTexture(uint32_t stage, Texture* texture) {
    if (!enter("setTexture")) return kInvalidCall;
    record("setTexture", stage, static_cast<const Texture*>(texture));
    // A texture from another device is refused; null unbinds the stage.
    if (stage >= kMaxTextureStages || (texture && texture->device() != this)) return kInvalidCall;
    if (state_.textures[stage] == texture) return kOk;
    state_.textures[stage] = texture;
    pipeline_->markDirty(Pipeline::textureBit(stage));
    return kOk;
}

// ---------------------------------------------------------------- resources

Result Device::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                             Pool pool, Texture** out) {
    if (!enter("createTexture")) return kInvalidCall;
    record("createTexture", width, height, levels, usage, format, pool);
    if (!out) return kInvalidCall;
    *out = nullptr;
    uint32_t maxSize = maxTextureSize();
    // A render-target texture needs a render-target format and the default pool. A plain texture
    // may use a texture format, or in system memory a render-target format too, which
    // getRenderTargetData needs as its destination.
    bool target = usage & kUsageRenderTarget;
    bool supported = target ? contains(config_.renderTargetFormats, format)
                            : contains(config_.textureFormats, format) ||
                                  (pool == Pool::SystemMem && contains(config_.renderTargetFormats, format));
    uint32_t chain = mipLevels(width, height);
    // levels above the full chain are refused, and 0 asks for the whole chain: 256x64 with 0
    // levels gets 9.
    if (width == 0 || height == 0 || width > maxSize || height > maxSize ||
        (config_.squareTexturesOnly && width != height) || !supported || (target && pool != Pool::Default) ||
        (usage & kUsageDepthStencil) || levels > chain)
        return kInvalidCall;
    if (levels == 0) levels = chain;
    // Memory for every level is reserved before the texture is made. If the budget refuses,
    // nothing is made and out stays null.
    Result result = reserveVideoMemory(textureBytes(width, height, levels, format), pool);
    if (failed(result)) return result;
    *out = new Texture(this, width, height, levels, usage, format, pool);
    return kOk;
}

Result Device::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                  VertexBuffer** out) {
    if (!enter("createVertexBuffer")) return kInvalidCall;
    record("createVertexBuffer", length, usage, fvf, pool);
    if (!out) return kInvalidCall;
    *out = nullptr;
    VertexLayout layout;
    // An fvf of 0 is allowed; a nonzero one must decode. Buffers cannot be render targets or depth
    // surfaces.
    if (length == 0 || (fvf && !VertexLayout::decode(fvf, &layout)) ||
        (usage & (kUsageRenderTarget | kUsageDepthStencil)))
        return kInvalidCall;
    Result result = reserveVideoMemory(length, pool);
    if (failed(result)) return result;
    *out = new VertexBuffer(this, length, usage, fvf, pool);
    return kOk;
}

Result Device::createDepthStencilSurface(uint32_t width, uint32_t height, Format format, uint32_t multiSample,
                                         uint32_t quality, bool discard, Surface** out) {
    if (!enter("createDepthStencilSurface")) return kInvalidCall;
    record("createDepthStencilSurface", width, height, format, multiSample, quality, discard);
    if (!out) return kInvalidCall;
    *out = nullptr;
    uint32_t maxSize = static_cast<uint32_t>(context_->maxTextureSize());
    if (width == 0 || height == 0 || width > maxSize || height > maxSize || multiSample != 0 ||
        !contains(config_.depthFormats, format))
        return kInvalidCall;
    // Counted as 4 bytes a pixel in the default pool, whatever the format.
    Result result = reserveVideoMemory(static_cast<uint64_t>(width) * height * 4, Pool::Default);
    if (failed(result)) return result;
    *out = Surface::makeDepthStencil(this, width, height, format, false);
    return kOk;
}

Result Device::getBackBuffer(uint32_t swapChain, uint32_t index, BackBufferType type, Surface** out) {
    if (!enter("getBackBuffer")) return kInvalidCall;
    record("getBackBuffer", swapChain, index, type);
    if (!out) return kInvalidCall;
    *out = nullptr;
    // Only swap chain 0 and back buffer 0 exist.
    if (swapChain != 0 || index != 0) return kInvalidCall;
    // The caller gets a new reference and must release it; while it holds it, reset refuses.
    backBuffer_->addRef();
    *out = backBuffer_;
    return kOk;
}

Result Device::getDepthStencilSurface(Surface** out) {
    if (!enter("getDepthStencilSurface")) return kInvalidCall;
    record("getDepthStencilSurface");
    if (!out) return kInvalidCall;
    *out = state_.depthStencil;
    // With no depth surface bound, out is null and the call fails with kNotAvailable.
    if (!*out) return kNotAvailable;
    (*out)->addRef();
    return kOk;
}

Result Device::setRenderTarget(uint32_t index, Surface* surface) {
    if (!enter("setRenderTarget")) return kInvalidCall;
    record("setRenderTarget", index, static_cast<const Surface*>(surface));
    if (index != 0 || !surface || surface->device() != this || !surface->isRenderTarget())
        return kInvalidCall;
    state_.renderTarget = surface;
    // Setting a target resets the viewport to the target's whole size.
    state_.viewport = Viewport{0, 0, surface->width(), surface->height(), 0.0f, 1.0f};
    pipeline_->markDirty(Pipeline::kViewport | Pipeline::kTransform);
    targetDirty_ = true;
    return kOk;
}

Result Device::getRenderTarget(uint32_t index, Surface** out) {
    if (!enter("getRenderTarget")) return kInvalidCall;
    record("getRenderTarget", index);
    if (!out || index != 0 || !state_.renderTarget) return kInvalidCall;
    state_.renderTarget->addRef();
    *out = state_.renderTarget;
    return kOk;
}

Result Device::setDepthStencilSurface(Surface* surface) {
    if (!enter("setDepthStencilSurface")) return kInvalidCall;
    record("setDepthStencilSurface", static_cast<const Surface*>(surface));
    if (surface && (surface->device() != this || surface->kind() != Surface::Kind::DepthStencil))
        return kInvalidCall;
    // A null surface detaches the depth buffer.
    state_.depthStencil = surface;
    targetDirty_ = true;
    return kOk;
}

Result Device::getRenderTargetData(Surface* renderTarget, Surface* destination) {
    if (!enter("getRenderTargetData")) return kInvalidCall;
    record("getRenderTargetData", static_cast<const Surface*>(renderTarget),
           static_cast<const Surface*>(destination));
    // The copy needs a render target and a system-memory texture level of the same size and
    // format, both from this device.
    if (!renderTarget || !destination || renderTarget->device() != this || destination->device() != this ||
        !renderTarget->isRenderTarget() || destination->kind() != Surface::Kind::TextureLevel ||
        destination->texture()->pool() != Pool::SystemMem || renderTarget->width() != destination->width() ||
        renderTarget->height() != destination->height() || renderTarget->format() != destination->format())
        return kInvalidCall;
    if (lost()) return kDeviceLost;
    // A read of a surface that holds skipped draws is counted by the hooks.
    noteRead(renderTarget);
    readFramebuffer(renderTarget, destination->texture()->levelBytes(destination->level()).data());
    return kOk;
}

bool Device::samplesUnrasterized() const {
    // Stops at the first disabled stage, since no later stage takes part.
    for (uint32_t stage = 0; stage < kMaxTextureStages && state_.stageEnabled(stage); stage++) {
        Texture* texture = state_.textures[stage];
        // Only default-pool textures can be render targets, so only they can hold skipped draws.
        if (texture && texture->pool() == Pool::Default && texture->levelSurface(0)->unrasterized()) return true;
    }
    return false;
}

void Device::noteRead(const Surface* surface) {
    if (surface->unrasterized()) hooks_.countUnrasterizedRead();
}

void Device::readFramebuffer(Surface* surface, uint8_t* bytes) {
    const FormatInfo* info = formatInfo(surface->format());
    bool window = surface == backBuffer_ && backBufferInWindow_;
    gl().bindFramebuffer(GL_READ_FRAMEBUFFER, window ? 0 : surface->framebuffer());
    glReadPixels(0, 0, static_cast<GLsizei>(surface->width()), static_cast<GLsizei>(surface->height()),
                 info->glFormat, info->glType, bytes);
    targetDirty_ = true;
    if (!window) return;
    // The window's rows run bottom-up.
    size_t pitch = pitchOf(surface->format(), surface->width());
    std::vector<uint8_t> row(pitch);
    // Swaps rows from the outside in, and the middle row of an odd height stays put: 5 rows swap 0
    // with 4 and 1 with 3.
    for (uint32_t top = 0, bottom = surface->height() - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = bytes + top * pitch;
        uint8_t* b = bytes + bottom * pitch;
        std::memcpy(row.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, row.data(), pitch);
    }
}

bool Device::readSurface(Surface* surface, Image* out) {
    if (!surface || !out || surface->device() != this) return false;
    if (surface->kind() == Surface::Kind::TextureLevel)
        return readTextureLevel(surface->texture(), surface->level(), out);
    // Apart from texture levels, only the back buffer can be read back.
    if (surface->kind() != Surface::Kind::BackBuffer || !enter("readBack")) return false;
    *out = Image{surface->width(),
                 surface->height(),
                 pitchOf(surface->format(), surface->width()),
                 surface->format(),
                 {}};
    out->bytes.resize(static_cast<size_t>(out->pitch) * out->height);
    noteRead(surface);
    readFramebuffer(surface, out->bytes.data());
    return true;
}

bool Device::readTextureLevel(Texture* texture, uint32_t level, Image* out) {
    if (!texture || !out || texture->device() != this || level >= texture->getLevelCount() ||
        !enter("readBack"))
        return false;
    *out = Image{texture->width(level), texture->height(level), texture->pitch(level), texture->format(), {}};
    // A texture that keeps a memory copy is read from it without any GL call.
    if (texture->hasMemoryCopy()) {
        texture->readLevel(level, out->bytes);
        return true;
    }
    out->bytes.resize(static_cast<size_t>(out->pitch) * out->height);
    noteRead(texture->levelSurface(level));
    readFramebuffer(texture->levelSurface(level), out->bytes.data());
    return true;
}

void Device::bindTextureForUpload(uint32_t texture) {
    // Binding a texture outside the pipeline means it no longer knows which texture is bound, so
    // it is told to bind again.
    pipeline_->textureBindingLost();
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Device::bindBufferForUpload(uint32_t buffer) {
    gl().bindBuffer(GL_ARRAY_BUFFER, buffer);
    // The pipeline is told of the new binding.
    pipeline_->bufferBound(buffer);
}

// ---------------------------------------------------------------- drawing

Result Device::setFVF(uint32_t fvf) {
    if (!enter("setFVF")) return kInvalidCall;
    record("setFVF", fvf);
    VertexLayout layout;
    // An fvf that fails to decode leaves the layout as it was.
    if (!VertexLayout::decode(fvf, &layout)) return kInvalidCall;
    state_.layout = layout;
    return kOk;
}

Result Device::setStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (!enter("setStreamSource")) return kInvalidCall;
    record("setStreamSource", stream, static_cast<const VertexBuffer*>(buffer), offset, stride);
    // There is only stream 0; a null buffer unbinds it.
    if (stream != 0 || (buffer && buffer->device() != this)) return kInvalidCall;
    state_.stream = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return kOk;
}

Result Device::drawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride) {
    if (!enter("drawPrimitiveUP")) return kInvalidCall;
    uint32_t n = vertexCount(type, count);
    // Recorded before the checks. The recorded bytes are those the primitive count implies, and
    // none when vertices is null.
    hooks_.recorder().recordDraw("drawPrimitiveUP", vertices, vertices ? static_cast<size_t>(n) * stride : 0,
                                 type, count, stride);
    // Refused without vertices, primitives or an FVF, with a stride below the layout's, or outside
    // a scene.
    if (!vertices || count == 0 || state_.layout.fvf == 0 || stride < state_.layout.stride || !inScene_)
        return kInvalidCall;
    // A lost device accepts the draw and drops it.
    if (lost()) return kOk;
    return draw(type, n, static_cast<const uint8_t*>(vertices), 0, 0, stride);
}

Result Device::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) {
    if (!enter("drawPrimitive")) return kInvalidCall;
    uint32_t n = vertexCount(type, count);
    VertexBuffer* buffer = state_.stream;
    uint32_t stride = state_.streamStride;
    // The byte range is worked out in 64 bits: with stride 32, start vertex 10, offset 0 and two
    // triangles in a list, it runs from byte 320 to byte 512.
    uint64_t begin = state_.streamOffset + static_cast<uint64_t>(startVertex) * stride;
    uint64_t bytes = static_cast<uint64_t>(n) * stride;
    // The draw must lie inside the buffer. Otherwise no bytes are recorded and the call fails.
    bool inside = buffer && begin + bytes <= buffer->size();
    hooks_.recorder().recordDraw("drawPrimitive", inside ? buffer->memory() + begin : nullptr,
                                 inside ? bytes : 0, type, startVertex, count);
    if (!inside || count == 0 || state_.layout.fvf == 0 || stride < state_.layout.stride || !inScene_ ||
        buffer->isLocked())
        return kInvalidCall;
    if (lost()) return kOk;
    if (state_.layout.rhw)  // rewritten from the memory copy
        return draw(type, n, buffer->memory() + begin, 0, 0, stride);
    // Otherwise GL reads the vertices from the buffer object, starting at the byte offset.
    return draw(type, n, nullptr, buffer->glBuffer(), static_cast<uint32_t>(begin), stride);
}

Result Device::draw(PrimitiveType type, uint32_t count, const uint8_t* vertices, uint32_t buffer,
                    uint32_t bufferOffset, uint32_t stride) {
    uploadSampledTextures();
    if (skipsRasterizing()) return kOk;
    // A draw that is skipped, or that samples a texture holding skipped draws, marks the target as
    // holding skipped work too.
    if (skipsTargetDraws() || samplesUnrasterized()) state_.renderTarget->setUnrasterized(true);
    if (skipsTargetDraws()) return kOk;
    bindTarget();
    VertexLayout layout = state_.layout;
    // The layout uses the stride the call gives, which may be larger than the FVF's own.
    layout.stride = stride;
    pipeline_->prepareDraw(state_, layout, state_.renderTarget->width(), state_.renderTarget->height());
    const uint8_t* base = vertices;
    if (layout.rhw) {
        // Pre-transformed vertices are copied into scratch_ and rewritten there, so the caller's
        // memory and the buffer's copy stay untouched.
        scratch_.assign(vertices, vertices + static_cast<size_t>(count) * stride);
        rewriteScreenPositions(scratch_.data(), count, stride);
        base = scratch_.data();
    } else if (buffer) {
        // With a buffer object bound, the byte offset is passed to GL as a pointer value, as GL
        // takes vertex offsets.
        base = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(bufferOffset));
    }
    pipeline_->bindVertices(state_, layout, buffer, base);
    // The draw always starts at vertex 0, since the base already points at the first vertex.
    glDrawArrays(glMode(type), 0, static_cast<GLsizei>(count));
    return kOk;
}

// ---------------------------------------------------------------- lighting

Result Device::setLight(uint32_t index, const Light* light) {
    if (!enter("setLight")) return kInvalidCall;
    record("setLight", index, light);
    if (index >= kMaxLights || !light) return kInvalidCall;
    state_.lights[index] = *light;
    pipeline_->markDirty(Pipeline::kLights);
    return kOk;
}

Result Device::lightEnable(uint32_t index, bool enable) {
    if (!enter("lightEnable")) return kInvalidCall;
    record("lightEnable", index, enable);
    if (index >= kMaxLights) return kInvalidCall;
    state_.lightEnabled[index] = enable;
    pipeline_->markDirty(Pipeline::kLights);
    return kOk;
}

Result Device::setMaterial(const Material* material) {
    if (!enter("setMaterial")) return kInvalidCall;
    record("setMaterial", material);
    if (!material) return kInvalidCall;
    state_.material = *material;
    pipeline_->markDirty(Pipeline::kLighting);
    return kOk;
}

// ---------------------------------------------------------------- shaders and queries

Result Device::createPixelShader(const uint32_t* tokens, PixelShader** out) {
    if (!enter("createPixelShader")) return kInvalidCall;
    // The tokens are not read; any non-null token stream makes a shader.
    record("createPixelShader", tokens);
    if (!out) return kInvalidCall;
    *out = nullptr;
    if (!tokens) return kInvalidCall;
    *out = new PixelShader(this);
    return kOk;
}

Result Device::setPixelShader(PixelShader* shader) {
    if (!enter("setPixelShader")) return kInvalidCall;
    record("setPixelShader", static_cast<const PixelShader*>(shader));
    if (shader && shader->device() != this) return kInvalidCall;
    state_.pixelShader = shader;
    return kOk;
}

Result Device::setPixelShaderConstantF(uint32_t firstRegister, const float* values, uint32_t count) {
    if (!enter("setPixelShaderConstantF")) return kInvalidCall;
    record("setPixelShaderConstantF", firstRegister, values, count);
    // Constants are accepted and not stored.
    return values ? kOk : kInvalidCall;
}

Result Device::createQuery(QueryType type, Query** out) {
    if (!enter("createQuery")) return kInvalidCall;
    record("createQuery", type);
    // Only event queries exist; any other type reports kNotAvailable.
    if (type != QueryType::Event) return kNotAvailable;
    if (!out) return kOk;  // asks whether the type is supported
    *out = new Query(this);
    return kOk;
}

}  // namespace platform::d3d9
