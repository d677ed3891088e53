// Pbuffers emulated with framebuffer objects, and the render-texture functions that copy
// them into textures.
#include <algorithm>

#include "platform/wgl/PixelFormats.h"
#include "platform/wgl/Pbuffers.h"
#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"

namespace platform::wgl {
namespace {

constexpr int kDefaultMaxSide = 16384;  // when no context can say

// Scans name/value pairs up to a zero name. A null list or a missing name gives the fallback, and
// the first match wins over any later duplicate.
int attribute(const int* attributes, int name, int fallback) {
    for (const int* a = attributes; a && a[0]; a += 2)
        if (a[0] == name) return a[1];
    return fallback;
}

GLenum textureTarget(const Pbuffer& pbuffer) {
    return pbuffer.textureTarget == attr::kTextureRectangle ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
}

GLenum bindingOf(GLenum target) {
    return target == GL_TEXTURE_RECTANGLE ? GL_TEXTURE_BINDING_RECTANGLE : GL_TEXTURE_BINDING_2D;
}

// Without a current context the driver cannot be asked, and a non-positive reply is ignored;
// either way 16384 is the limit.
int maxSide() {
    if (!currentContext()) return kDefaultMaxSide;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : kDefaultMaxSide;
}

}  // namespace

bool choosePixelFormatArb(DeviceContext* dc, const int* intAttributes, const float*, unsigned maxFormats,
                          int* formats, unsigned* formatCount) {
    // Zeroed first, so every failure below leaves the count at zero.
    if (formatCount) *formatCount = 0;
    if (!isLive(dc) || !formats || !formatCount || surfaceConfig().refusePbufferFormat) return false;
    const std::vector<int> found = chooseFormats(intAttributes);
    // At most maxFormats are copied. For example, 5 found with room for 2 gives 2, and room for 0
    // gives 0 with success.
    const unsigned n = std::min<unsigned>(maxFormats, static_cast<unsigned>(found.size()));
    std::copy_n(found.begin(), n, formats);
    *formatCount = n;
    return true;
}

Pbuffer* createPbufferArb(DeviceContext* dc, int format, int width, int height, const int* attributes) {
    WglState& s = state();
    const PixelFormat* chosen = pixelFormat(format);
    // Only formats without window support serve pbuffers, the opposite of what setPixelFormat
    // accepts.
    if (!isLive(dc) || !chosen || chosen->window || surfaceConfig().refusePbuffer) return nullptr;
    if (width <= 0 || height <= 0 || width > maxSide() || height > maxSide()) return nullptr;
    auto pbuffer = std::make_unique<Pbuffer>();
    pbuffer->width = width;
    pbuffer->height = height;
    // Without these attributes, the pbuffer has no texture binding and a 2D target.
    pbuffer->textureFormat = attribute(attributes, attr::kTextureFormat, attr::kNoTexture);
    pbuffer->textureTarget = attribute(attributes, attr::kTextureTarget, attr::kTexture2D);
    // The pbuffer's own device context reuses the given window's SDL window for makeCurrent. Its
    // pbuffer field marks it so that swaps and pixel-format changes refuse it.
    pbuffer->dc.window = dc->window;
    pbuffer->dc.sdl = dc->sdl;
    pbuffer->dc.format = format;
    pbuffer->dc.pbuffer = pbuffer.get();
    s.pbuffers.push_back(std::move(pbuffer));
    return s.pbuffers.back().get();
}

DeviceContext* getPbufferDcArb(Pbuffer* pbuffer) {
    if (!isLive(pbuffer)) return nullptr;
    // The flag stays set while any reference is out, and the last release clears it.
    pbuffer->dcTaken = true;
    ++pbuffer->dc.references;
    return &pbuffer->dc;
}

int releasePbufferDcArb(Pbuffer* pbuffer, DeviceContext* dc) {
    if (!isLive(pbuffer) || dc != &pbuffer->dc || pbuffer->dc.references <= 0) return 0;
    if (--pbuffer->dc.references == 0) pbuffer->dcTaken = false;
    return 1;
}

bool destroyPbufferArb(Pbuffer* pbuffer) {
    WglState& s = state();
    if (!isLive(pbuffer)) return false;
    for (auto& context : s.contexts) {
        if (context->dc != &pbuffer->dc) continue;
        context->dc = nullptr;
        // A context still drawing into it draws nowhere from now on.
        if (currentContext() == context.get()) s.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The storage goes to the deletion lists before erase frees the pbuffer, since the drawable
    // lives inside it.
    pbuffer->drawable.release();
    s.pbuffers.erase(std::find_if(s.pbuffers.begin(), s.pbuffers.end(),
                                  [pbuffer](const auto& p) { return p.get() == pbuffer; }));
    return true;
}

// The pixels go into level 0 of the texture bound to the pbuffer's target in the current
// context, as far as both reach; the pbuffer keeps them.
bool bindTexImageArb(Pbuffer* pbuffer, int buffer) {
    RenderContext* context = currentContext();
    if (!isLive(pbuffer) || buffer != attr::kFrontLeft || !context || pbuffer->textureFormat == attr::kNoTexture)
        return false;
    const GLenum target = textureTarget(*pbuffer);
    GLint texture = 0, width = 0, height = 0;
    glGetIntegerv(bindingOf(target), &texture);
    // With no texture bound to the target, there is nothing to copy into.
    if (texture == 0) return false;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    const PixelFormat* format = pixelFormat(pbuffer->dc.format);
    // Never drawn: the pbuffer holds transparent black.
    if (!pbuffer->drawable.allocated())
        pbuffer->drawable.ensure(pbuffer->width, pbuffer->height, format ? format->alphaBits : 0,
                                 format ? format->depthBits : 0);
    bindForReading(context, pbuffer->drawable);
    // Only the overlap is copied, from the lower-left corner. A 256×256 texture and a 512×300
    // pbuffer copy 256×256.
    glCopyTexSubImage2D(target, 0, 0, 0, 0, 0, std::min<GLint>(width, pbuffer->width),
                        std::min<GLint>(height, pbuffer->height));
    restoreRead(context);
    return true;
}

// The pixels were copied rather than bound, so releasing has nothing to undo and only checks the
// arguments.
bool releaseTexImageArb(Pbuffer* pbuffer, int buffer) { return isLive(pbuffer) && buffer == attr::kFrontLeft; }

// An unknown attribute gives false and leaves the value untouched.
bool queryPbufferArb(Pbuffer* pbuffer, int attribute, int* value) {
    if (!isLive(pbuffer) || !value) return false;
    switch (attribute) {
        case attr::kPbufferWidth: *value = pbuffer->width; return true;
        case attr::kPbufferHeight: *value = pbuffer->height; return true;
        case attr::kPbufferLost: *value = 0; return true;  // its storage is ours: never lost
        case attr::kTextureFormat: *value = pbuffer->textureFormat; return true;
        case attr::kTextureTarget: *value = pbuffer->textureTarget; return true;
        default: return false;
    }
}

}  // namespace platform::wgl
