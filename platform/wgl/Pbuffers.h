/*
 * Declares the pbuffer functions in their extension-style shapes. They cover format choice,
 * creation and destruction, the pbuffer's own reference-counted device context, copying its pixels
 * into a bound texture, and attribute queries.
 */
#pragma once
// Internal: the pbuffer and render-texture functions getProcAddress hands out.
#include "platform/wgl/Wgl.h"

namespace platform::wgl {

bool choosePixelFormatArb(DeviceContext* dc, const int* intAttributes, const float* floatAttributes,
                          unsigned maxFormats, int* formats, unsigned* formatCount);
Pbuffer* createPbufferArb(DeviceContext* dc, int format, int width, int height, const int* attributes);
DeviceContext* getPbufferDcArb(Pbuffer* pbuffer);
int releasePbufferDcArb(Pbuffer* pbuffer, DeviceContext* dc);
bool destroyPbufferArb(Pbuffer* pbuffer);
bool bindTexImageArb(Pbuffer* pbuffer, int buffer);
bool releaseTexImageArb(Pbuffer* pbuffer, int buffer);
bool queryPbufferArb(Pbuffer* pbuffer, int attribute, int* value);

}  // namespace platform::wgl
