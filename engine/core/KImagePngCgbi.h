#pragma once
#include <cstdint>
#include <vector>

// Apple's "CgBI" PNG variant: a CgBI chunk flags the file, the image data is a raw deflate
// stream, and the pixels are stored B, G, R (and premultiplied when there is alpha).
// libpng does not know it, so such a file is first turned into a standard PNG in memory.
namespace kimage {

enum class CgbiResult {
    NotCgbi,    // no CgBI chunk: use the file as it is
    Converted,  // a standard PNG is in `out`; the pixels are CgBI-ordered
    Dropped,    // a CgBI chunk of the wrong length was dropped; `out` is an ordinary PNG
    Invalid,    // the raw image data does not inflate (logged)
};

CgbiResult convertCgbi(const unsigned char* lpData, uint32_t nSize, std::vector<unsigned char>& out);

}  // namespace kimage
