/*
 * Binds and enables ARB fragment programs, or turns them off, only while a window is set and that
 * window reports fragment-program support.
 */
#include "engine/render/opengl/KGLPixelShaders.h"

#include "engine/render/opengl/KGLEntryPoints.h"
#include "engine/render/opengl/KWindowGL.h"

namespace {
KWindowGL* g_lpShaderWindow = nullptr;
}

void setPixelShaderWindowGL(KWindowGL* lpWindow) { g_lpShaderWindow = lpWindow; }

void selectPixelShaderGL(int nProgram) {
    // A name of -1 returns early and leaves the fragment-program state as it was.
    if (!g_lpShaderWindow || !g_lpShaderWindow->hasPixelShaders() || nProgram == -1) return;
    kgl::entryPoints().bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(nProgram));
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
}

void deselectPixelShaderGL() {
    if (g_lpShaderWindow && g_lpShaderWindow->hasPixelShaders()) glDisable(GL_FRAGMENT_PROGRAM_ARB);
}
