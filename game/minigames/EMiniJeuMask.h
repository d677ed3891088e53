#pragma once
#include <memory>
#include <vector>

class KImageBuffer;

// Pictures read as per-pixel hit masks.
namespace EMiniJeuHelper {

// The picture "pictures/" + name (+ "." + extension when the name has no dot), decoded into a
// new buffer; empty (0 by 0) when it cannot be read or decoded.
std::unique_ptr<KImageBuffer> LoadImageBuffer(const char* szName, const char* szExtension);
// One flag per pixel (index y * width + x), set where the alpha byte is not 0.
std::vector<bool> LoadAlphaMask(const char* szName, const char* szExtension);

}  // namespace EMiniJeuHelper
