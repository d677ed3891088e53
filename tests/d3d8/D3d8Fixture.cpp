/*
 * Opens the Direct3D 8 test window on a chosen adapter, filters the log down to its "D3D8:" lines,
 * and builds the position-coded pictures the tests draw and read back. create() installs adapter_
 * before opening, so a test changes adapter_ first and then calls create(). positionPixels
 * reorders positionArgb's channels into the byte order that array pictures use.
 */
#include "tests/d3d8/D3d8Fixture.h"

namespace d3d8test {

bool D3d8Test::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, int nDepth, bool bDepthBuffer) {
    // Set before openWindow so the device that the window makes sees this adapter.
    d3d::setAdapterConfig(adapter_);
    return openWindow("Direct3D 8 test", bWindowed, desktop, true, nDepth, bDepthBuffer);
}

std::vector<std::string> D3d8Test::d3d8Log() {
    std::vector<std::string> lines;
    // rfind with position 0 is a prefix test. The driver line is replaced by the fixed word DRIVER
    // so that expectations need not spell out the driver's name.
    for (const std::string& line : testsupport::logLinesStartingWith("D3D8:"))
        lines.push_back(line.rfind("D3D8: display driver is 'OpenGL ", 0) == 0 ? "DRIVER" : line);
    return lines;
}

std::vector<uint32_t> positionPixels(int nWidth, int nHeight) {
    // The product is taken in size_t so that a large width times height cannot overflow int.
    std::vector<uint32_t> pixels(size_t(nWidth) * size_t(nHeight));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // Array pictures are bytes R, G, B, A in memory.
            const uint32_t argb = positionArgb(x, y);
            // Swaps the red and blue bytes. For x 1 and y 2, argb is FF010203 and the stored word
            // is FF030201, which on a little-endian host is the bytes 01 02 03 FF (R, G, B, A).
            pixels[size_t(y) * nWidth + x] =
                (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16 | 0xFF000000u;
        }
    return pixels;
}

}  // namespace d3d8test
