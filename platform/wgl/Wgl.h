#pragma once
// A WGL-style surface over SDL2's OpenGL contexts: device contexts of windows and pbuffers,
// pixel formats, rendering contexts, the extension strings, swap control and pbuffers.
//
// Every drawable is an off-screen framebuffer of ours: a window's back buffer has the size
// the window stand-in gives its back buffer (the display mode in full screen) and is copied
// into the window, scaled with bars, when its buffers are swapped; a pbuffer is a colour
// texture (and depth buffer) of its own. Every context made here shares its objects with the
// others, and a context starts with the state of a fresh OpenGL context whatever it draws
// into. Binding a pbuffer to a texture copies its pixels into the texture bound in the
// current context; the pbuffer keeps them, rows in OpenGL order, and is never lost.
//
// Main thread only (the thread that owns the windows).
#include <cstdint>

#include "platform/window/Window.h"

namespace platform::wgl {

struct DeviceContext;
struct RenderContext;
struct Pbuffer;

// ---- Device contexts.

// The device context of a window (the same one for every call while it lives); null for a
// handle that is not a window.
DeviceContext* getDC(platform::window::Handle window);
// Gives the device context back; false when it is not the window's.
bool releaseDC(platform::window::Handle window, DeviceContext* dc);

// ---- Pixel formats (numbered from 1).

inline constexpr uint32_t kPfdDoubleBuffer = 0x00000001;
inline constexpr uint32_t kPfdDrawToWindow = 0x00000004;
inline constexpr uint32_t kPfdSupportOpenGL = 0x00000020;
inline constexpr uint8_t kPfdTypeRgba = 0;

struct PixelFormatDescriptor {
    uint16_t size = 40;
    uint16_t version = 1;
    uint32_t flags = 0;
    uint8_t pixelType = kPfdTypeRgba;
    uint8_t colorBits = 0;
    uint8_t alphaBits = 0;
    uint8_t depthBits = 0;
};

// The format of the table that suits the descriptor best; 0 when none does.
int choosePixelFormat(DeviceContext* dc, const PixelFormatDescriptor* descriptor);
// A window's format is set once; setting another one later fails.
bool setPixelFormat(DeviceContext* dc, int format, const PixelFormatDescriptor* descriptor);
int getPixelFormat(DeviceContext* dc);
// Fills the descriptor of a format; gives the number of formats (0 for a bad format).
int describePixelFormat(DeviceContext* dc, int format, PixelFormatDescriptor* out);

// ---- Rendering contexts.

// A context for the device context's pixel format; null without one. The current context
// stays current.
RenderContext* createContext(DeviceContext* dc);
// A current context stops being current first.
bool deleteContext(RenderContext* context);
// Both null: no context is current. The device context must have the context's format.
bool makeCurrent(DeviceContext* dc, RenderContext* context);
RenderContext* getCurrentContext();
DeviceContext* getCurrentDC();
// Every context here shares its objects with every other: true for two live contexts.
bool shareLists(RenderContext* first, RenderContext* second);
// Shows a window's back buffer; with swap control on and a driver that does not wait for
// the display, the surface paces presentation to the display rate itself.
bool swapBuffers(DeviceContext* dc);

// An extension entry point by name: the surface's own WGL functions below, or OpenGL's;
// null for a name that is unknown or hidden by the test configuration.
void* getProcAddress(const char* name);

// glGetString and glGetIntegerv of the current context, with the surface's own extensions
// (swap control) and the answers a test pinned (see SurfaceConfig.h). Null, or 0, without
// a current context.
const char* getString(uint32_t name);
int getInteger(uint32_t name);

// ---- The WGL extension functions, as getProcAddress hands them out.

using SwapIntervalProc = bool (*)(int interval);                         // wglSwapIntervalEXT
using GetSwapIntervalProc = int (*)();                                   // wglGetSwapIntervalEXT
using GetExtensionsStringArbProc = const char* (*)(DeviceContext* dc);    // wglGetExtensionsStringARB
using GetExtensionsStringExtProc = const char* (*)();                    // wglGetExtensionsStringEXT
using ChoosePixelFormatArbProc = bool (*)(DeviceContext* dc, const int* intAttributes,
                                          const float* floatAttributes, unsigned maxFormats, int* formats,
                                          unsigned* formatCount);        // wglChoosePixelFormatARB
using CreatePbufferArbProc = Pbuffer* (*)(DeviceContext* dc, int format, int width, int height,
                                          const int* attributes);        // wglCreatePbufferARB
using GetPbufferDcArbProc = DeviceContext* (*)(Pbuffer* pbuffer);        // wglGetPbufferDCARB
using ReleasePbufferDcArbProc = int (*)(Pbuffer* pbuffer, DeviceContext* dc);  // wglReleasePbufferDCARB
using DestroyPbufferArbProc = bool (*)(Pbuffer* pbuffer);                // wglDestroyPbufferARB
using BindTexImageArbProc = bool (*)(Pbuffer* pbuffer, int buffer);      // wglBindTexImageARB
using ReleaseTexImageArbProc = bool (*)(Pbuffer* pbuffer, int buffer);   // wglReleaseTexImageARB
using QueryPbufferArbProc = bool (*)(Pbuffer* pbuffer, int attribute, int* value);  // wglQueryPbufferARB

// Attributes and values of the pixel-format, pbuffer and render-texture functions.
namespace attr {
inline constexpr int kDrawToWindow = 0x2001;
inline constexpr int kSupportOpenGL = 0x2010;
inline constexpr int kDoubleBuffer = 0x2011;
inline constexpr int kPixelType = 0x2013;
inline constexpr int kColorBits = 0x2014;
inline constexpr int kRedBits = 0x2015;
inline constexpr int kGreenBits = 0x2017;
inline constexpr int kBlueBits = 0x2019;
inline constexpr int kAlphaBits = 0x201B;
inline constexpr int kDepthBits = 0x2022;
inline constexpr int kTypeRgba = 0x202B;
inline constexpr int kDrawToPbuffer = 0x202D;
inline constexpr int kPbufferWidth = 0x2034;
inline constexpr int kPbufferHeight = 0x2035;
inline constexpr int kPbufferLost = 0x2036;
inline constexpr int kBindToTextureRgb = 0x2070;
inline constexpr int kBindToTextureRgba = 0x2071;
inline constexpr int kTextureFormat = 0x2072;
inline constexpr int kTextureTarget = 0x2073;
inline constexpr int kMipmapTexture = 0x2074;
inline constexpr int kTextureRgb = 0x2075;
inline constexpr int kTextureRgba = 0x2076;
inline constexpr int kNoTexture = 0x2077;
inline constexpr int kTexture2D = 0x207A;
inline constexpr int kFrontLeft = 0x2083;
inline constexpr int kTextureRectangle = 0x20A2;
}  // namespace attr

}  // namespace platform::wgl
