#pragma once
#include <cstdint>

class KBatch;
class KGraphic;
class KWindow;

// Back-end codes of createRendererWindow. Code 2 and every other value make no window.
enum KRendererKind : int32_t {
    K_RENDERER_D3D8 = 0,
    K_RENDERER_OPENGL = 1,
    K_RENDERER_D3D9 = 3,
};

// The code last accepted by createRendererWindow (0 until then); pictures and batches
// follow it.
extern int g_nRenderer;

// A new, inert window of the back-end nRenderer, or null for an unknown code (g_nRenderer
// then keeps its value). A known code is recorded even when its back-end is not available.
KWindow* createRendererWindow(int nRenderer, bool bDepthBuffer);
// A new empty picture, or batch, of the back-end in g_nRenderer; null when none.
KGraphic* createRendererGraphic();
KBatch* createRendererBatch();

// The class name every back-end registers its game window under.
const char16_t* getWindowClassName();
