#pragma once
// The drawing state of the OpenGL back-end, one per program: what the pictures, the batches
// and the window's flip last sent to OpenGL, so that redundant calls are skipped, and the
// stack of open render targets. Reset by KGraphicGL::attachWindow (creation, mode switches),
// by KGraphicGL::endFrame (every swap) and around render targets. Main thread only.
#include <GL/gl.h>
#include <GL/glext.h>

class KWindowGL;
class KGraphicGL;
class KBatchGL;

extern KWindowGL* g_lpGLWindow;
// H of the y flip: the game height, 0 while a render target is open, the mode height while
// the flip draws the bars.
extern float g_fGLFlipHeight;
// Texture target enabled for the bound texture (-1 none, GL_TEXTURE_2D or
// GL_TEXTURE_RECTANGLE_NV) and the bound texture's name (-1 none).
extern int g_nGLBoundTarget;
extern int g_nGLBoundTexture;
// Pixel to texture coordinates: the texture size of a GL_TEXTURE_2D texture, else 1.
extern float g_fGLDivisorU;
extern float g_fGLDivisorV;
// Blend factors last sent; -1 when none was sent since the last reset.
extern int g_nGLBlendSource;
extern int g_nGLBlendDestination;
// Blending as last sent: 1 on, 0 off, -1 not known since the last reset.
extern int g_nGLBlendEnabled;
// The current colour is something else than opaque white.
extern bool g_bGLColorSet;
// The batch whose client arrays are bound; null: the module's own arrays.
extern KBatchGL* g_lpGLArraysBatch;
// The module's own arrays: four x, y pairs and four u, v pairs (a second set for the
// second texture unit).
extern float g_fGLVertices[8];
extern float g_fGLTexCoords[8];
extern float g_fGLTexCoords2[8];
// Open render targets, newest first.
extern KGraphicGL* g_lpGLTargetStack[4];
