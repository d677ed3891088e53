#pragma once
#include <cstddef>

// The engine's built-in cursor picture: a PNG file held in the program (16 by 23 pixels, the
// arrow's tip at pixel (1, 1)).
extern const unsigned char kCursorPicturePng[];
extern const size_t kCursorPicturePngSize;
