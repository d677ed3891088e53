/*
 * Turns a renderer code into the window, picture and batch objects of one back-end.
 * createRendererWindow checks the code and stores it in g_nRenderer before building the window.
 * createRendererGraphic and createRendererBatch take no code and read that stored value, so a
 * window must be created first for pictures and batches to match its back-end. Each creator
 * returns a newly allocated object that the factory keeps no pointer to, or logs and returns null.
 */
#include "engine/render/KRendererFactory.h"

#include "engine/core/KPlatform.h"
#include "engine/render/d3d8/KBatchD3D.h"
#include "engine/render/d3d8/KGraphicD3D.h"
#include "engine/render/d3d8/KWindowD3D.h"
#include "engine/render/d3d9/KBatchD3D9.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "engine/render/opengl/KBatchGL.h"
#include "engine/render/opengl/KGraphicGL.h"
#include "engine/render/opengl/KWindowGL.h"

// Starts at the D3D8 code, so pictures and batches made before any window follow that back-end.
int g_nRenderer = K_RENDERER_D3D8;

namespace {

bool isKnownRenderer(int nRenderer) {
    // Only the three enum codes pass; 2 and every other value fail here.
    return nRenderer == K_RENDERER_D3D8 || nRenderer == K_RENDERER_OPENGL || nRenderer == K_RENDERER_D3D9;
}

void logNotAvailable(int nRenderer) {
    KPlatform::writeLog("Renderer: back-end %d is not available, ERROR", nRenderer);
}

}  // namespace

// Each back-end adds its case to the three switches below once it is built.

KWindow* createRendererWindow(int nRenderer, bool bDepthBuffer) {
    if (!isKnownRenderer(nRenderer)) {
        KPlatform::writeLog("Renderer: unknown renderer code %d, ERROR", nRenderer);
        return nullptr;
    }
    // Stored before the window is built; the picture and batch creators below read this value, not
    // an argument.
    g_nRenderer = nRenderer;
    switch (nRenderer) {
        case K_RENDERER_D3D9: return new KWindowD3D9(bDepthBuffer);
        case K_RENDERER_D3D8: return new KWindowD3D(bDepthBuffer);
        case K_RENDERER_OPENGL: return new KWindowGL(bDepthBuffer);
        default: logNotAvailable(nRenderer); return nullptr;
    }
}

KGraphic* createRendererGraphic() {
    // Follows the code of the last accepted window, whatever window the caller draws into.
    switch (g_nRenderer) {
        case K_RENDERER_D3D9: return new KGraphicD3D9();
        case K_RENDERER_D3D8: return new KGraphicD3D();
        case K_RENDERER_OPENGL: return new KGraphicGL();
        default: logNotAvailable(g_nRenderer); return nullptr;
    }
}

KBatch* createRendererBatch() {
    switch (g_nRenderer) {
        case K_RENDERER_D3D9: return new KBatchD3D9();
        case K_RENDERER_D3D8: return new KBatchD3D();
        case K_RENDERER_OPENGL: return new KBatchGL();
        default: logNotAvailable(g_nRenderer); return nullptr;
    }
}

const char16_t* getWindowClassName() { return u"__tessel_default_wclass_"; }
