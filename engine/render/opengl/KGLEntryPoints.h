#pragma once
// The extension entry points of the OpenGL back-end: one program-wide table, filled by every
// KWindowGL::createGameWindow (the acceleration test's hidden window included) and read by
// the pictures, batches, render targets and pixel shaders. A group's entries are null while
// the group is not available.
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/wgl/Wgl.h"

namespace kgl {

struct EntryPoints {
    // Swap control.
    platform::wgl::SwapIntervalProc swapInterval = nullptr;
    // Multitexture.
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
    PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
    // Vertex buffer objects.
    PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;
    // Fragment programs.
    PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC programLocalParameter4f = nullptr;
    // Pbuffers and render-to-texture.
    platform::wgl::ChoosePixelFormatArbProc choosePixelFormat = nullptr;
    platform::wgl::CreatePbufferArbProc createPbuffer = nullptr;
    platform::wgl::GetPbufferDcArbProc getPbufferDC = nullptr;
    platform::wgl::ReleasePbufferDcArbProc releasePbufferDC = nullptr;
    platform::wgl::DestroyPbufferArbProc destroyPbuffer = nullptr;
    platform::wgl::BindTexImageArbProc bindTexImage = nullptr;
    platform::wgl::ReleaseTexImageArbProc releaseTexImage = nullptr;
    platform::wgl::QueryPbufferArbProc queryPbuffer = nullptr;
    // The WGL extension string (one of the two is found, or none).
    platform::wgl::GetExtensionsStringArbProc getExtensionsStringArb = nullptr;
    platform::wgl::GetExtensionsStringExtProc getExtensionsStringExt = nullptr;
};

EntryPoints& entryPoints();

// Looks an entry point up by name into a typed pointer; false when it is not found.
template <typename F>
bool resolve(F& target, const char* szName) {
    target = reinterpret_cast<F>(platform::wgl::getProcAddress(szName));
    return target != nullptr;
}

}  // namespace kgl
