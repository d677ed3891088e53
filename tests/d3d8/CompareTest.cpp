// One scene drawn through every back-end built and read back before the flip, and one script
// of input through codes 0 and 3: the Direct3D 8 back-end gives the reference's (Direct3D 9)
// pixels, every channel equal, and its events field by field; OpenGL the same pixels but in
// the areas drawn with blending or linear filtering, where every channel is within one level.
#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KText.h"
#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/d3d8/D3d8Fixture.h"
#include "tests/support/RendererHarness.h"

namespace d3d8test {
namespace compare_test {

using testsupport::arrayPicture;
using testsupport::events;
using testsupport::recordEvent;

constexpr uint32_t kClear = 0xFF203040u;

struct Props {
    std::vector<uint32_t> background = positionPixels(1024, 768);
    std::vector<uint32_t> position = positionPixels(128, 96);
    // A font page whose glyph boxes are position pixels of varying opacity.
    std::vector<uint32_t> page = positionPixels(320, 128);
    std::vector<KTextGlyph> glyphs;
    Props() {
        for (size_t i = 0; i < page.size(); ++i) page[i] = (page[i] & 0xFFFFFFu) | uint32_t(0x80 | (i * 7 % 128)) << 24;
        for (uint32_t c = 32; c < 96; ++c) {
            KTextGlyph g{};
            g.nCode = c;
            g.nX1 = int16_t(c % 16 * 20);
            g.nY1 = int16_t((c / 16 - 2) * 20);
            g.nX2 = int16_t(g.nX1 + 13);
            g.nY2 = int16_t(g.nY1 + 15);
            g.nAdvance = 15;
            g.nLineHeight = 20;
            glyphs.push_back(g);
        }
        glyphs.push_back(KTextGlyph{});
    }
};

// Text through the shared text batch, as the font loader sets it up: a filtered page picture.
void drawText(const Props& props, const char* szText, int x, int y) {
    std::vector<KTextGlyph> table = props.glyphs;
    auto page = arrayPicture(props.page, 320, 128, true);
    page->setTextureFilter(true);
    std::unique_ptr<KBatch> batch(createRendererBatch());
    ASSERT_TRUE(batch->allocateQuads(200));
    KBatch* lpSaved = g_lpSharedTextBatch;
    g_lpSharedTextBatch = batch.get();
    {
        KText font;
        font.setGlyphTable(table.data());
        font.setPagePicture(0, page.get());
        font.drawText(szText, x, y, 0, K_ENCODING_ANSI);
        font.setPagePicture(0, nullptr);
    }
    g_lpSharedTextBatch = lpSaved;
}

void drawScene(KWindow* window, const Props& props) {
    auto background = arrayPicture(props.background, 1024, 768, false, true);  // screen tiles
    background->drawRegion(0, 0, 1024, 768, 0, 0, false, false);
    auto position = arrayPicture(props.position, 128, 96, false);
    auto flat = std::unique_ptr<KGraphic>(createRendererGraphic());
    position->drawRegion(0, 0, 128, 96, 10, 10, false, false);
    position->drawRegion(0, 0, 128, 96, 150, 10, true, false);
    position->drawRegion(0, 0, 128, 96, 290, 10, false, true);
    position->drawRegionRotated(0, 0, 128, 96, 450, 10, 90, 1, false, false, 0, 0);
    position->drawRegionRotated(0, 0, 64, 48, 620, 10, 0, 2, false, false, 0, 0);
    position->drawRegionRotated(0, 0, 128, 96, 800, 30, 30, 1, false, false, -40, -30);
    position->setTint(0.5f, 0.75f, 1, 1);
    position->drawRegionBlended(0, 0, 128, 96, 10, 200, false, false);
    position->setTint(1, 1, 1, 1);
    flat->fillRect(150, 200, 278, 296, 1, 0.5f, 0, 0.5f);
    std::unique_ptr<KBatch> batch(createRendererBatch());
    EXPECT_TRUE(batch->allocateQuads(8));
    batch->beginBatch(position.get());
    for (int i = 0; i < 4; ++i)
        batch->addRegion(float(16 * i), 8, float(16 * i + 48), 56, 300.0f + 60 * i, 200, i == 1, i == 2);
    batch->endBatch();
    std::unique_ptr<KGraphic> target(createRendererGraphic());
    EXPECT_TRUE(target->makeRenderTarget(128, 96, true, true, false));
    target->beginRenderToTarget();
    position->drawRegion(0, 0, 128, 96, 0, 0, false, false);
    flat->fillRect(100, 70, 128, 96, 0, 0, 1, 1);
    target->endRenderToTarget();
    target->drawRegion(0, 0, 128, 96, 600, 200, false, false);
    window->setClipRect(true, 21, 401, 92, 470);
    position->drawRegion(0, 0, 128, 96, 10, 390, false, false);
    window->setClipRect(false, 0, 0, 0, 0);
    // Linear filtering, magnified one and a half times, then back to the nearest texel.
    position->setTextureFilter(true);
    position->drawRegionStretched(0, 0, 128, 96, 150, 520, 342, 664, 1, 0, false, false, 0, 0);
    position->setTextureFilter(false);
    drawText(props, "BRUMEWOLD 1024", 400, 520);
}

testsupport::Screen drawThrough(int nRenderer, const Props& props) {
    return testsupport::drawThrough(nRenderer, kClear, [&](KWindow* window) { drawScene(window, props); });
}

// The areas where back-ends of another kind may round by one: tint, blended fill, linear
// filtering and text of partial opacity.
const std::vector<testsupport::Area> kBlendedAreas = {{10, 200, 268, 96}, {150, 520, 192, 144}, {400, 520, 240, 20}};

TEST(CompareBackEnds, TheSceneThroughEachBackEndReadsBackAsTheReference) {
    const Props props;
    const std::vector<int>& renderers = testsupport::comparedRenderers();
    ASSERT_EQ(renderers.front(), K_RENDERER_D3D9);
    ASSERT_NE(std::find(renderers.begin(), renderers.end(), K_RENDERER_D3D8), renderers.end());
    const testsupport::Screen reference = drawThrough(K_RENDERER_D3D9, props);
    ASSERT_EQ(reference.width, 1024);
    ASSERT_EQ(reference.height, 768);
    // The clip really cut the blit: inside it the picture, just outside it the background.
    EXPECT_EQ(reference.argb(21, 401), positionArgb(11, 11));
    EXPECT_EQ(reference.argb(91, 469), positionArgb(81, 79));
    EXPECT_EQ(reference.argb(20, 401), positionArgb(20, 401));
    EXPECT_EQ(reference.argb(92, 469), positionArgb(92, 469));
    // The filtered and the text areas were drawn.
    EXPECT_NE(reference.argb(246, 592), positionArgb(246, 592));
    int nTextPixels = 0;
    for (int y = 520; y < 536; ++y)
        for (int x = 400; x < 610; ++x) nTextPixels += reference.argb(x, y) != positionArgb(x, y);
    EXPECT_GT(nTextPixels, 2000);

    for (size_t r = 1; r < renderers.size(); ++r) {
        const std::string name = testsupport::rendererName(renderers[r]);
        // Direct3D 8 draws through the same device conventions: every channel equal.
        const int nTolerance = renderers[r] == K_RENDERER_D3D8 ? 0 : 1;
        const testsupport::Screen screen = drawThrough(renderers[r], props);
        ASSERT_EQ(screen.width, reference.width) << name;
        ASSERT_EQ(screen.height, reference.height) << name;
        const testsupport::ScreenDifference diff =
            testsupport::compareScreens(reference, screen, kBlendedAreas, nTolerance);
        EXPECT_EQ(diff.nOutside + diff.nBeyondTolerance, 0) << name << " differs:" << diff.first;
    }
}

struct ScriptRun {
    std::vector<KEvent> events;
    bool bQuit = false;
};

// Mouse, keys, text, focus and the close box, pumped as a game would. Each run starts an hour
// after the one before, so that nothing remembered of a click reaches into the next.
ScriptRun runScript(int nRenderer) {
    using pw::testing::MouseButton;
    namespace usage = pw::testing::usage;
    static uint64_t s_nStart = 0;
    s_nStart += 3600ull * 1000 * 1000;
    platform::clock::ManualClock clock(s_nStart);
    clock.install();
    ScriptRun run;
    {
        testsupport::RendererHarness harness(nRenderer);
        if (!harness.open()) {
            ADD_FAILURE() << "no window for " << testsupport::rendererName(nRenderer);
            platform::clock::setOverride(nullptr);
            return run;
        }
        KWindow* window = harness.window();
        const pw::Handle h = harness.handle();
        events().clear();
        window->setEventCallback(recordEvent);
        auto click = [&](MouseButton button, pw::Point at) {
            pw::testing::injectMouseButton(h, button, true, at);
            pw::testing::injectMouseButton(h, button, false, at);
            window->processMessages();
        };
        pw::testing::injectMouseMove(h, {100, 50});
        window->processMessages();
        click(MouseButton::left, {100, 50});
        clock.advanceMs(200);
        click(MouseButton::left, {100, 50});  // a double click
        clock.advanceMs(1000);
        click(MouseButton::right, {40, 40});
        pw::testing::injectWheel(h, -pw::kWheelNotch);
        pw::testing::injectKey(h, usage::kA, true);
        pw::testing::injectText(h, "a");
        pw::testing::injectKey(h, usage::kA, false);
        pw::testing::injectText(h, "\xCE\xA9");  // U+03A9: a wide character only
        pw::testing::injectKey(h, usage::kEscape, true);
        pw::testing::injectKey(h, usage::kEscape, false);
        pw::testing::injectFocus(h, false);
        pw::testing::injectFocus(h, true);
        window->processMessages();
        window->flipBackBuffer(false);
        pw::testing::injectClose(h);
        window->processMessages();
        run.bQuit = window->getQuit();
        window->setEventCallback(nullptr);
        run.events = events();
    }
    platform::clock::setOverride(nullptr);
    return run;
}

TEST(EventsThroughEachBackEnd, CodeZeroGivesTheEventsOfCodeThree) {
    const ScriptRun reference = runScript(K_RENDERER_D3D9);
    const ScriptRun d3d8 = runScript(K_RENDERER_D3D8);
    ASSERT_GT(reference.events.size(), 10u);
    ASSERT_EQ(d3d8.events.size(), reference.events.size());
    for (size_t i = 0; i < reference.events.size(); ++i) {
        const KEvent &a = reference.events[i], &b = d3d8.events[i];
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(KEvent)), 0)
            << "event " << i << ": type " << a.nType << " / " << b.nType << ", message " << a.nMessage << " / "
            << b.nMessage;
    }
    // The double click follows its button press; the wide character makes only a wide event.
    auto has = [&](KEventType type) {
        return std::any_of(d3d8.events.begin(), d3d8.events.end(), [&](const KEvent& e) { return e.nType == type; });
    };
    EXPECT_TRUE(has(K_EVENT_DOUBLE_CLICK));
    EXPECT_TRUE(has(K_EVENT_WIDE_CHAR));
    EXPECT_TRUE(d3d8.bQuit);
    EXPECT_TRUE(reference.bQuit);
}

}  // namespace compare_test
}  // namespace d3d8test
