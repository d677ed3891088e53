#pragma once
// Internal: the pixel formats the surface offers, numbered from 1: double-buffered window
// formats of 8-bit colour channels without alpha (destination alpha reads as 1, as on a
// desktop of 32-bit pixels), and single-buffered pbuffer formats, with or without alpha, that
// bind to textures.
#include <vector>

#include "platform/wgl/Wgl.h"

namespace platform::wgl {

struct PixelFormat {
    bool window;   // draws to windows (else to pbuffers, and binds to RGB and RGBA textures)
    int alphaBits;
    int depthBits;
};

// Null for a number outside the table.
const PixelFormat* pixelFormat(int format);
int pixelFormatCount();
// The window format that suits the descriptor best; 0 when none does.
int chooseWindowFormat(const PixelFormatDescriptor& descriptor);
// The formats that have every attribute asked for (pairs, ended by 0), closest first.
std::vector<int> chooseFormats(const int* intAttributes);

}  // namespace platform::wgl
