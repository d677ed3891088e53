/*
 * Implements GameWindowTest: SetUp installs the test adapter description after the base setup,
 * create opens the window under a fixed title, and fillGameRect draws a flat strip of two
 * triangles straight through the device.
 */
#include "tests/gamewindow/GameWindowFixture.h"

namespace gamewindowtest {

void GameWindowTest::SetUp() {
    D3dTestWindow::SetUp();
    d3d::setAdapterConfig(testAdapter());
}

bool GameWindowTest::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, bool bAspectCorrection) {
    return openWindow("Game window test", bWindowed, desktop, bAspectCorrection);
}

void GameWindowTest::fillGameRect(float x1, float y1, float x2, float y2, uint32_t nArgb) {
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    const Vertex strip[4] = {{x1, -y1, 0, nArgb, 0, 0}, {x2, -y1, 0, nArgb, 0, 0}, {x1, -y2, 0, nArgb, 0, 0},
                             {x2, -y2, 0, nArgb, 0, 0}};
    // With no texture bound, the strip shows only its diffuse colour; u and v stay 0 and are not
    // used.
    device()->setTexture(0, nullptr);
    device()->setFVF(d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1);
    ASSERT_EQ(device()->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)), d3d::kOk);
}

}  // namespace gamewindowtest
