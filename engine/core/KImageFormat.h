#pragma once
#include <cstdint>

// Picture file formats, chosen by a file name's extension.
enum KImageFormat : int32_t {
    K_IMAGE_UNKNOWN = -1,
    K_IMAGE_BMP = 0,
    K_IMAGE_JPG = 1,
    K_IMAGE_TGA = 2,
    K_IMAGE_PNG = 3,
    K_IMAGE_GIF = 4,
};
