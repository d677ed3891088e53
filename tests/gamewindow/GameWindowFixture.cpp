#include "tests/gamewindow/GameWindowFixture.h"

#include "tests/support/TestSupport.h"

namespace gamewindowtest {

std::vector<KEvent>& events() {
    static std::vector<KEvent> recorded;
    return recorded;
}

bool recordEvent(KEvent* lpEvent) {
    events().push_back(*lpEvent);
    return true;
}

std::vector<KEventType> eventTypes() {
    std::vector<KEventType> types;
    for (const KEvent& event : events()) types.push_back(event.nType);
    return types;
}

d3d::AdapterConfig testAdapter() {
    d3d::AdapterConfig config;
    config.description = "Test Adapter";
    config.vendorId = 0x10DE;
    config.deviceId = 0x1234;
    config.subSysId = 0xABCD0001;
    config.maxTextureSize = 2048;
    return config;
}

void GameWindowTest::SetUp() {
    D3d9TestWindow::SetUp();
    d3d::setAdapterConfig(testAdapter());
    clock_.install();
    KWindowD3D9::setSleeper([this](uint32_t nMs) {
        slept_.push_back(nMs);
        clock_.advanceMs(nMs);
    });
    events().clear();
}

void GameWindowTest::TearDown() {
    D3d9TestWindow::TearDown();
    platform::clock::setOverride(nullptr);
}

bool GameWindowTest::create(bool bWindowed, std::optional<pw::DisplayMode> desktop, bool bAspectCorrection) {
    return openWindow("Game window test", bWindowed, desktop, bAspectCorrection);
}

std::vector<std::string> GameWindowTest::d3d9Log() {
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::logMessages())
        if (line.rfind("D3D9:", 0) == 0) lines.push_back(line);
    return lines;
}

void GameWindowTest::fillGameRect(float x1, float y1, float x2, float y2, uint32_t nArgb) {
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    const Vertex strip[4] = {{x1, -y1, 0, nArgb, 0, 0}, {x2, -y1, 0, nArgb, 0, 0}, {x1, -y2, 0, nArgb, 0, 0},
                             {x2, -y2, 0, nArgb, 0, 0}};
    device()->setTexture(0, nullptr);
    device()->setFVF(d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1);
    ASSERT_EQ(device()->drawPrimitiveUP(d3d::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)), d3d::kOk);
}

}  // namespace gamewindowtest
