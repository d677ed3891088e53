#include "tests/support/TextSight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KBatch.h"
#include "engine/render/KText.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "game/director/ESceneDirector.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

namespace textsight {

namespace {

namespace d3d = platform::d3d9;

// ---- The fonts' glyph tables: a run's characters read back from its page rectangles ----------

using GlyphKey = std::tuple<int, int, int, int>;  // x1, y1, x2 + 1, y2 + 1 in the page

struct FontTable {
    std::string name;
    std::map<GlyphKey, std::pair<unsigned int, int>> glyphs;  // code and page
    std::vector<std::unique_ptr<KImageBuffer>> pages;         // decoded lazily
    std::vector<bool> pagesRead;
    std::filesystem::path folder;
};

// Every bitmap font of the demo data, read once from the loose data folder's descriptions.
std::vector<FontTable>& fontTables() {
    static std::vector<FontTable> tables = [] {
        std::vector<FontTable> out;
        const std::filesystem::path folder = testsupport::toolPath("makefont").parent_path().parent_path() /
                                             "demo-data" / "fonts";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".txt") continue;
            std::ifstream in(entry.path());
            std::string header;
            if (!std::getline(in, header) || header.rfind("%ktext", 0) != 0) continue;
            FontTable table{entry.path().stem().string(), {}, {}, {}, folder};
            unsigned int code;
            int x1, y1, x2, y2, rest[5];
            for (std::string line; std::getline(in, line);)
                if (sscanf(line.c_str(), "%u %d %d %d %d %d %d %d %d %d", &code, &x1, &y1, &x2, &y2, &rest[0],
                           &rest[1], &rest[2], &rest[3], &rest[4]) >= 8)
                    table.glyphs.emplace(GlyphKey{x1, y1, x2 + 1, y2 + 1}, std::make_pair(code, rest[2]));
            out.push_back(std::move(table));
        }
        return out;
    }();
    return tables;
}

// The page picture of a font, by the numbering the fonts use (page 0 is "<name>.png").
const KImageBuffer* pageOf(FontTable& table, int nPage) {
    if (nPage < 0 || nPage > 7) return nullptr;
    if (table.pages.size() <= size_t(nPage)) table.pages.resize(size_t(nPage) + 1);
    if (table.pagesRead.size() <= size_t(nPage)) table.pagesRead.resize(size_t(nPage) + 1);
    if (!table.pagesRead[size_t(nPage)]) {
        table.pagesRead[size_t(nPage)] = true;
        table.pages[size_t(nPage)] = std::make_unique<KImageBuffer>();
        char szName[KText::kMaxFileName + 1];
        snprintf(szName, sizeof szName, "%s.png", table.name.c_str());
        for (int i = 0; i < nPage; i++) KText::nextNumberedFileName(szName);
        const std::vector<uint8_t> bytes = testsupport::readFile((table.folder / szName).string());
        if (!bytes.empty()) table.pages[size_t(nPage)]->decode(K_IMAGE_PNG, bytes.data(), uint32_t(bytes.size()));
    }
    const KImageBuffer* lpPage = table.pages[size_t(nPage)].get();
    return lpPage && lpPage->getPixels() ? lpPage : nullptr;
}

// The pixels of a glyph's page rectangle that are at least half covered: the ink it should
// show, at the zoom it was drawn with.
int inkOf(FontTable& table, const Glyph& g, int nPage) {
    const KImageBuffer* lpPage = pageOf(table, nPage);
    if (!lpPage) return -1;
    const int w = int(lpPage->getWidth()), h = int(lpPage->getHeight());
    int n = 0;
    for (int y = std::max(0, int(g.sy1)); y < std::min(h, int(g.sy2)); y++)
        for (int x = std::max(0, int(g.sx1)); x < std::min(w, int(g.sx2)); x++)
            n += (lpPage->getPixels()[size_t(y) * size_t(w) + size_t(x)] >> 24) >= 128;
    const float area = (g.sx2 - g.sx1) * (g.sy2 - g.sy1);
    const float zoom2 = area > 0 ? (g.right - g.left) * (g.bottom - g.top) / area : 1;
    return int(float(n) * std::min(1.0f, zoom2));
}

std::string utf8(unsigned int c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// Names the run's font and reads its characters and their ink: the first table that holds
// every glyph.
void readBack(DrawnText& text) {
    for (FontTable& table : fontTables()) {
        bool bAll = !text.glyphs.empty();
        for (const Glyph& g : text.glyphs)
            if (!table.glyphs.count(GlyphKey{int(g.sx1), int(g.sy1), int(g.sx2), int(g.sy2)})) {
                bAll = false;
                break;
            }
        if (!bAll) continue;
        text.font = table.name;
        for (Glyph& g : text.glyphs) {
            const auto& [code, page] = table.glyphs.at(GlyphKey{int(g.sx1), int(g.sy1), int(g.sx2), int(g.sy2)});
            g.code = code;
            g.ink = inkOf(table, g, page);
            text.text += utf8(code);
        }
        return;
    }
}

// The screen pixels a run's glyphs cover at least half, each glyph's place mapped onto its
// page rectangle.
std::vector<std::pair<int, int>> glyphInk(const DrawnText& text) {
    std::vector<std::pair<int, int>> ink;
    for (FontTable& table : fontTables()) {
        if (table.name != text.font) continue;
        for (const Glyph& g : text.glyphs) {
            auto found = table.glyphs.find(GlyphKey{int(g.sx1), int(g.sy1), int(g.sx2), int(g.sy2)});
            const KImageBuffer* lpPage = found == table.glyphs.end() ? nullptr : pageOf(table, found->second.second);
            const float w = g.right - g.left, h = g.bottom - g.top;
            if (!lpPage || w <= 0 || h <= 0) continue;
            const int pw = int(lpPage->getWidth()), ph = int(lpPage->getHeight());
            for (int y = int(std::floor(g.top)); y < int(std::ceil(g.bottom)); y++)
                for (int x = int(std::floor(g.left)); x < int(std::ceil(g.right)); x++) {
                    const int px = int(g.sx1 + (float(x) + 0.5f - g.left) / w * (g.sx2 - g.sx1));
                    const int py = int(g.sy1 + (float(y) + 0.5f - g.top) / h * (g.sy2 - g.sy1));
                    if (px < 0 || py < 0 || px >= pw || py >= ph) continue;
                    if ((lpPage->getPixels()[size_t(py) * size_t(pw) + size_t(px)] >> 24) >= 128) ink.emplace_back(x, y);
                }
        }
        break;
    }
    return ink;
}

// ---- The recording text batch ----------------------------------------------------------------

// Where a point of game coordinates lands in the current render target, through the device's
// view and projection and its viewport as the 2D drawing sets them (it hands the device
// (x, -y)). The batch draws with the identity world: the world a picture's draw left set is
// put back before it draws.
struct ScreenMap {
    d3d::Matrix view{}, projection{};
    d3d::Viewport viewport{};
    bool intoTarget = false;

    static ScreenMap current() {
        ScreenMap map;
        auto* lpWindow = static_cast<KWindowD3D9*>(KPlatform::getCurrentWindow());
        d3d::Device* lpDevice = lpWindow ? lpWindow->getDevice() : nullptr;
        if (!lpDevice) return map;
        lpDevice->getTransform(d3d::TransformType::View, &map.view);
        lpDevice->getTransform(d3d::TransformType::Projection, &map.projection);
        lpDevice->getViewport(&map.viewport);
        d3d::Surface* lpTarget = nullptr;
        if (lpDevice->getRenderTarget(0, &lpTarget) == d3d::kOk && lpTarget) {
            map.intoTarget = lpTarget->kind() != d3d::Surface::Kind::BackBuffer;
            lpTarget->release();
        }
        return map;
    }

    static std::array<float, 4> times(const std::array<float, 4>& v, const d3d::Matrix& m) {
        std::array<float, 4> out{};
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 4; i++) out[size_t(j)] += v[size_t(i)] * m.m[i][j];
        return out;
    }

    void place(float x, float y, float& sx, float& sy) const {
        std::array<float, 4> v = times(times({x, -y, 0, 1}, view), projection);
        const float w = v[3] != 0 ? v[3] : 1;
        sx = float(viewport.x) + (v[0] / w + 1) / 2 * float(viewport.width);
        sy = float(viewport.y) + (1 - v[1] / w) / 2 * float(viewport.height);
    }
};

// Which runs of glyphs a frame leaves out of the screen, by their order in the frame.
using DropRun = std::function<bool(size_t nRun)>;

// The text batch the fonts draw through, put in front of the real one for a frame: it records
// each run of glyphs with its places and passes everything on, the glyphs drawn onto the
// screen too unless it drops their run.
class RecordingTextBatch : public KBatch {
public:
    RecordingTextBatch(KBatch* lpReal, DropRun drop) : real_(lpReal), drop_(std::move(drop)) {}

    std::vector<DrawnText> texts;

    bool allocateQuads(int n) override { return real_->allocateQuads(n); }
    bool allocateVertices(int n, int k) override { return real_->allocateVertices(n, k); }
    void freeBuffers() override { real_->freeBuffers(); }
    void beginBatch(KGraphic* lpPicture) override {
        open_ = true;
        texts.push_back(DrawnText{});
        texts.back().page = lpPicture;
        // The font's colour is the page's tint: its alpha fades the whole text.
        const float* lpTint = lpPicture ? static_cast<KGraphicD3D9*>(lpPicture)->getTint() : nullptr;
        tint_ = lpTint ? lpTint[3] : 1.0f;
        for (int k = 0; k < 3 && lpTint; k++) texts.back().colour[k] = lpTint[k];
        map_ = ScreenMap::current();
        texts.back().intoTarget = map_.intoTarget;
        dropping_ = drop_ && drop_(texts.size() - 1);
        real_->beginBatch(lpPicture);
    }
    void endBatch() override {
        open_ = false;
        real_->endBatch();
    }
    void addRegionScaled(float x1, float y1, float x2, float y2, float x, float y, float zoom, float opacity,
                         float pivotX, float pivotY) override {
        record(x1, y1, x2, y2, x, y, 0, zoom, opacity, pivotX, pivotY);
        if (!dropping_ || map_.intoTarget) real_->addRegionScaled(x1, y1, x2, y2, x, y, zoom, opacity, pivotX, pivotY);
    }
    void addRegionRotated(float x1, float y1, float x2, float y2, float x, float y, float angle, float zoom,
                          float opacity, bool flipX, bool flipY, float pivotX, float pivotY) override {
        record(x1, y1, x2, y2, x, y, angle, zoom, opacity, pivotX, pivotY);
        if (!dropping_ || map_.intoTarget)
            real_->addRegionRotated(x1, y1, x2, y2, x, y, angle, zoom, opacity, flipX, flipY, pivotX, pivotY);
    }

    void addTriangle(float a, float b, float c, float d, float e, float f, float r, float g, float bl,
                     float al) override {
        real_->addTriangle(a, b, c, d, e, f, r, g, bl, al);
    }
    void addRect(float a, float b, float c, float d, float r, float g, float bl, float al) override {
        real_->addRect(a, b, c, d, r, g, bl, al);
    }
    void addRegion(float a, float b, float c, float d, float x, float y, bool fx, bool fy) override {
        real_->addRegion(a, b, c, d, x, y, fx, fy);
    }
    void addFreeQuad(float a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8, float b1,
                     float b2, float b3, float b4, float b5, float b6, float b7, float b8) override {
        real_->addFreeQuad(a1, a2, a3, a4, a5, a6, a7, a8, b1, b2, b3, b4, b5, b6, b7, b8);
    }
    void addProjectedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                              float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3, float z3,
                              float w3) override {
        real_->addProjectedTriangle(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3);
    }
    void addProjectedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                    float z1, float w1, float b1, float x2, float y2, float z2, float w2, float b2,
                                    float x3, float y3, float z3, float w3, float b3) override {
        real_->addProjectedTriangleShaded(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, b1, x2, y2, z2, w2, b2, x3, y3, z3,
                                          w3, b3);
    }
    void addProjectedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                                     float z1, float w1, float r1, float g1, float b1, float x2, float y2, float z2,
                                     float w2, float r2, float g2, float b2, float x3, float y3, float z3, float w3,
                                     float r3, float g3, float b3) override {
        real_->addProjectedTriangleColored(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, r1, g1, b1, x2, y2, z2, w2, r2, g2,
                                           b2, x3, y3, z3, w3, r3, g3, b3);
    }
    void beginStaticUpdate() override { real_->beginStaticUpdate(); }
    void setStaticVertex(int i, float x, float y, float z, float nx, float ny, float nz, float u, float v) override {
        real_->setStaticVertex(i, x, y, z, nx, ny, nz, u, v);
    }
    void endStaticUpdate() override { real_->endStaticUpdate(); }
    void drawStatic(int nFirst, int nCount, KGraphic* lpPicture) override {
        real_->drawStatic(nFirst, nCount, lpPicture);
    }
    bool wasBufferRecreated() override { return real_->wasBufferRecreated(); }

private:
    // The quad's corners as the batch places them (the zoom keeps the pivot in place, the
    // angle turns about the zoomed rectangle's centre), through the view onto the screen.
    void record(float x1, float y1, float x2, float y2, float x, float y, float angle, float zoom, float opacity,
                float pivotX, float pivotY) {
        if (!open_ || texts.empty() || !(zoom > 0)) return;
        const float w = x2 - x1, h = y2 - y1;
        const float cx = w / 2 + pivotX, cy = h / 2 + pivotY;
        const float l = x + cx - zoom * cx, t = y + cy - zoom * cy, r = l + zoom * w, b = t + zoom * h;
        float px[4] = {l, r, l, r}, py[4] = {t, t, b, b};
        if (angle != 0) {
            const float a = angle * 3.14159265f / 180.0f, s = std::sin(a), co = std::cos(a);
            const float mx = (l + r) / 2, my = (t + b) / 2;
            for (int k = 0; k < 4; k++) {
                const float dx = px[k] - mx, dy = py[k] - my;
                px[k] = mx + dx * co + dy * s;
                py[k] = my - dx * s + dy * co;
            }
        }
        Glyph g{1e9f, 1e9f, -1e9f, -1e9f, x1, y1, x2, y2, 0};
        for (int k = 0; k < 4; k++) {
            float sx, sy;
            map_.place(px[k], py[k], sx, sy);
            g.left = std::min(g.left, sx), g.right = std::max(g.right, sx);
            g.top = std::min(g.top, sy), g.bottom = std::max(g.bottom, sy);
        }
        DrawnText& text = texts.back();
        text.opacity = text.glyphs.empty() ? opacity * tint_ : std::min(text.opacity, opacity * tint_);
        text.glyphs.push_back(g);
    }

    KBatch* real_;
    DropRun drop_;
    bool dropping_ = false;
    bool open_ = false;
    float tint_ = 1;
    ScreenMap map_;
};

// One frame with the text batch recorded (and the glyphs of some runs dropped).
d3d::Image recordedFrame(gamedriver::GameDriver& game, DropRun drop, bool bSameMoment,
                         std::vector<DrawnText>* lpTexts) {
    KBatch* lpReal = g_lpSharedTextBatch;
    if (!lpReal) return bSameMoment ? game.captureSameMoment() : game.captureFrame();
    RecordingTextBatch recorder(lpReal, std::move(drop));
    g_lpSharedTextBatch = &recorder;
    d3d::Image frame = bSameMoment ? game.captureSameMoment() : game.captureFrame();
    if (g_lpSharedTextBatch == &recorder) g_lpSharedTextBatch = lpReal;
    if (lpTexts) *lpTexts = std::move(recorder.texts);
    return frame;
}

// ---- The rule ----------------------------------------------------------------------------------

int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

int maxStep(uint32_t a, uint32_t b) {
    int m = 0;
    for (int shift : {0, 8, 16}) m = std::max(m, std::abs(channel(a, shift) - channel(b, shift)));
    return m;
}

double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(const double* a, const double* b) {
    const double la = luminance(a[0], a[1], a[2]), lb = luminance(b[0], b[1], b[2]);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(const double* c) {
    char buf[16];
    snprintf(buf, sizeof buf, "#%02x%02x%02x", int(c[0] + 0.5), int(c[1] + 0.5), int(c[2] + 0.5));
    return buf;
}

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive, exclusive
};

Box boxOf(const DrawnText& text) {
    Box b{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const Glyph& g : text.glyphs) {
        b.x1 = std::min(b.x1, int(std::floor(g.left))), b.y1 = std::min(b.y1, int(std::floor(g.top)));
        b.x2 = std::max(b.x2, int(std::ceil(g.right))), b.y2 = std::max(b.y2, int(std::ceil(g.bottom)));
    }
    return b;
}

std::string nameOf(const DrawnText& text) {
    const Box b = boxOf(text);
    std::string where = "at (" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) +
                        ", " + std::to_string(b.y2) + ")";
    return (text.text.empty() ? "a text" : "\"" + text.text + "\"") + " " + where;
}

bool isBlank(unsigned int code) { return code == ' ' || code == 0xA0 || code == '\t'; }

const char* const kHidden = "is drawn but not seen (wholly under something drawn later)";

// Calls f(x, y) for each pixel of the glyph's place that lies on the screen.
template <class F>
void eachPixel(const Look& look, const Glyph& g, F f) {
    const int W = int(look.shown.width), H = int(look.shown.height);
    for (int y = std::max(0, int(std::floor(g.top))); y < std::min(H, int(std::ceil(g.bottom))); y++)
        for (int x = std::max(0, int(std::floor(g.left))); x < std::min(W, int(std::ceil(g.right))); x++) f(x, y);
}

uint32_t argbAt(const d3d::Image& frame, int x, int y) { return frame.argb(uint32_t(x), uint32_t(y)); }

uint32_t opaque(const double* colour) {
    return 0xFF000000u | uint32_t(colour[0]) << 16 | uint32_t(colour[1]) << 8 | uint32_t(colour[2]);
}

void rgbOf(uint32_t argb, double* colour) {
    for (int k = 0; k < 3; k++) colour[k] = channel(argb, 16 - 8 * k);
}

// A text's ink: its pixels, and the characters that show too little of theirs.
struct Ink {
    std::vector<std::pair<int, int>> pixels;
    std::string unseen;
    bool faint = false;  // some pixel differs by more than rounding
};

// The ink against `under`, the screen as it is without the text.
Ink inkOf(const Look& look, const d3d::Image& under, const DrawnText& text) {
    Ink ink;
    std::vector<uint8_t> taken(size_t(look.shown.width) * look.shown.height, 0);
    for (const Glyph& g : text.glyphs) {
        int n = 0;
        eachPixel(look, g, [&](int x, int y) {
            const int step = maxStep(argbAt(look.shown, x, y), argbAt(under, x, y));
            ink.faint = ink.faint || step > kRounding;
            if (step <= kInkStep) return;
            n++;
            uint8_t& t = taken[size_t(y) * look.shown.width + size_t(x)];
            if (!t) ink.pixels.emplace_back(x, y);
            t = 1;
        });
        if (g.code != 0 && !isBlank(g.code) && (n == 0 || (g.ink >= kGlyphInkMin && n < kSeenShare * g.ink)))
            ink.unseen += utf8(g.code);
    }
    return ink;
}

// The median colour of some pixels of a frame.
void medianOf(const std::vector<uint32_t>& pixels, double* colour) {
    for (int k = 0; k < 3; k++) {
        std::vector<int> values;
        for (uint32_t p : pixels) values.push_back(channel(p, 16 - 8 * k));
        std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
        colour[k] = values.empty() ? 0 : values[values.size() / 2];
    }
}

// The pixels within `reach` of the ink, the ink's own with them or not.
std::vector<std::pair<int, int>> around(const Look& look, const Ink& ink, int reach, bool bWithInk) {
    const int W = int(look.shown.width), H = int(look.shown.height);
    std::vector<uint8_t> taken(size_t(W) * size_t(H), 0);
    if (!bWithInk)
        for (const auto& [x, y] : ink.pixels) taken[size_t(y) * size_t(W) + size_t(x)] = 1;
    std::vector<std::pair<int, int>> out;
    for (const auto& [px, py] : ink.pixels)
        for (int y = std::max(0, py - reach); y <= std::min(H - 1, py + reach); y++)
            for (int x = std::max(0, px - reach); x <= std::min(W - 1, px + reach); x++) {
                uint8_t& t = taken[size_t(y) * size_t(W) + size_t(x)];
                if (!t) out.emplace_back(x, y);
                t = 1;
            }
    return out;
}

// The surface under and within kReach pixels of the ink, in the frame without the texts: its
// median colour and the share of its pixels that stray from it.
struct Surface {
    double colour[3] = {0, 0, 0};
    double stray = 0;
    size_t size = 0;
};

Surface surfaceOf(const Look& look, const Ink& ink) {
    std::vector<uint32_t> pixels;
    for (const auto& [x, y] : around(look, ink, kReach, true)) pixels.push_back(argbAt(look.bare, x, y));
    Surface surface;
    surface.size = pixels.size();
    if (pixels.empty()) return surface;
    medianOf(pixels, surface.colour);
    const uint32_t ref = opaque(surface.colour);
    size_t off = 0;
    for (uint32_t p : pixels) off += maxStep(p, ref) > kPlainStep;
    surface.stray = double(off) / double(pixels.size());
    return surface;
}

// The mean colour of the ink's strongest tenth: the pixels farthest from the ground's colour.
void coreOf(const Look& look, const Ink& ink, const double* ground, double* core) {
    const uint32_t ref = opaque(ground);
    std::vector<std::pair<int, uint32_t>> strength;
    for (const auto& [x, y] : ink.pixels) {
        const uint32_t p = argbAt(look.shown, x, y);
        strength.emplace_back(maxStep(p, ref), p);
    }
    std::sort(strength.begin(), strength.end(), [](const auto& a, const auto& c) { return a.first > c.first; });
    const size_t n = std::max<size_t>(1, strength.size() / 10);
    core[0] = core[1] = core[2] = 0;
    for (size_t i = 0; i < n; i++)
        for (int k = 0; k < 3; k++) core[k] += channel(strength[i].second, 16 - 8 * k) / double(n);
}

// An outlined text's frame: the pixels next to its ink on the screen without the text, and
// the outline's own colour (its median under the ink, where every copy lies).
struct Frame {
    std::vector<std::pair<int, int>> ring;
    double colour[3] = {0, 0, 0};  // the ring's median
    double outline[3] = {0, 0, 0};
};

Frame frameOf(const Look& look, const Ink& ink) {
    Frame frame;
    frame.ring = around(look, ink, kFrameReach, false);
    std::vector<uint32_t> pixels;
    for (const auto& [x, y] : frame.ring) pixels.push_back(argbAt(look.outlines, x, y));
    medianOf(pixels, frame.colour);
    pixels.clear();
    for (const auto& [x, y] : ink.pixels) pixels.push_back(argbAt(look.outlines, x, y));
    medianOf(pixels, frame.outline);
    return frame;
}

// The share of the ring that does not frame the core: a pixel the outline left as the scene
// has it (unless the scene there is of the outline's colour or the ring's already: a shadow
// on a plate), or one the core does not stand out from.
double unframedShare(const Look& look, const Frame& frame, const double* core) {
    if (frame.ring.empty()) return 0;
    const uint32_t outline = opaque(frame.outline), ring = opaque(frame.colour);
    size_t off = 0;
    for (const auto& [x, y] : frame.ring) {
        const uint32_t p = argbAt(look.outlines, x, y);
        const bool bOutline = maxStep(p, argbAt(look.bare, x, y)) > kRounding || maxStep(p, outline) <= kPlainStep ||
                              maxStep(p, ring) <= kPlainStep;
        double colour[3];
        rgbOf(p, colour);
        off += !bOutline || contrast(core, colour) < kMinContrast;
    }
    return double(off) / double(frame.ring.size());
}

std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) all += (all.empty() ? "" : "; ") + part;
    return all;
}

// A text as it is judged: the copy drawn last (its run, by its order in the frame), its places
// widened over its other copies, and whether darker copies under it outline it.
struct Judged {
    DrawnText text;
    size_t run = 0;
    bool outlined = false;
};

bool sameSize(const d3d::Image& a, const d3d::Image& b) { return a.width == b.width && a.height == b.height; }

// Where the ink stands on an outlined text (its outline) and on any other (its surface):
// the ground's colour, and the reasons the ground fails besides the contrast.
void judgeGround(const Look& look, const Ink& ink, bool bOutlined, double* ground, double* core,
                 std::vector<std::string>& why) {
    char buf[240];
    if (bOutlined) {
        const Frame frame = frameOf(look, ink);
        std::copy(frame.colour, frame.colour + 3, ground);
        coreOf(look, ink, ground, core);
        const double off = unframedShare(look, frame, core);
        if (contrast(core, ground) >= kMinContrast && off > kOffShare) {
            snprintf(buf, sizeof buf,
                     "is not framed by its outline: %.0f%% of the %zu pixels next to its ink are not its outline %s "
                     "or do not set its ink %s off",
                     100 * off, frame.ring.size(), hex(frame.outline).c_str(), hex(core).c_str());
            why.push_back(buf);
        }
        return;
    }
    const Surface surface = surfaceOf(look, ink);
    std::copy(surface.colour, surface.colour + 3, ground);
    if (surface.stray > kOffShare) {
        snprintf(buf, sizeof buf,
                 "lies on no plain surface: %.0f%% of the %zu pixels under and around its ink stray from their "
                 "colour %s",
                 100 * surface.stray, surface.size, hex(surface.colour).c_str());
        why.push_back(buf);
    }
    coreOf(look, ink, ground, core);
}

// The reasons one text fails, "" when it passes. A text wholly hidden under something drawn
// after it (the HUD's captions under a speaker's band) is nothing a player reads: it passes
// unless it is the text the case is about (bRequired).
std::string judge(const Look& look, const Judged& judged, bool bRequired) {
    const DrawnText& text = judged.text;
    const bool bOutlined = judged.outlined && sameSize(look.outlines, look.shown);
    std::vector<std::string> why;
    const Box b = boxOf(text);
    if (b.x1 < 0 || b.y1 < 0 || b.x2 > int(look.shown.width) || b.y2 > int(look.shown.height))
        why.push_back("runs off the screen");
    const Ink ink = inkOf(look, bOutlined ? look.outlines : look.bare, text);
    if (ink.pixels.empty()) {
        if (!ink.faint) return bRequired ? kHidden : "";
        why.push_back("hardly stands out: its ink differs from the ground by " + std::to_string(kInkStep) +
                      " or less in every channel");
        return joined(why);
    }
    double ground[3], core[3];
    judgeGround(look, ink, bOutlined, ground, core, why);
    const double ratio = contrast(core, ground);
    // A glyph's ink is measured against the ground: only a text that stands out shows all of it.
    if (!ink.unseen.empty() && ratio >= kMinContrast)
        why.insert(why.begin(), "glyphs hidden in part or whole (covered, or cut off): \"" + ink.unseen + "\"");
    if (ratio < kMinContrast) {
        char buf[200];
        snprintf(buf, sizeof buf, "hardly stands out: ink %s on %s%s, contrast %.2f:1", hex(core).c_str(),
                 bOutlined ? "its outline " : "", hex(ground).c_str(), ratio);
        why.push_back(buf);
    }
    return joined(why);
}

bool checked(const DrawnText& text) { return !text.intoTarget && !text.glyphs.empty() && text.opacity >= 0.5f; }

// The same glyphs, each placed at most `reach` pixels from the other's.
constexpr float kCopyReach = 6;
bool copies(const DrawnText& a, const DrawnText& b, float reach = kCopyReach) {
    if (a.glyphs.size() != b.glyphs.size()) return false;
    for (size_t i = 0; i < a.glyphs.size(); i++) {
        const Glyph &g = a.glyphs[i], &h = b.glyphs[i];
        if (g.sx1 != h.sx1 || g.sy1 != h.sy1 || g.sx2 != h.sx2 || g.sy2 != h.sy2) return false;
        if (std::fabs(g.left - h.left) > reach || std::fabs(g.top - h.top) > reach) return false;
    }
    return true;
}

double luminanceOf(const float* colour) { return luminance(255.0 * colour[0], 255.0 * colour[1], 255.0 * colour[2]); }

// A copy drawn under a text as its outline: within kOutlineReach of it, in a colour the text
// stands out from, however faint the copy.
bool outlines(const DrawnText& copy, const DrawnText& text) {
    if (copy.intoTarget || copy.glyphs.empty() || !copies(text, copy, float(kOutlineReach) + 0.5f)) return false;
    return (luminanceOf(text.colour) + 0.05) / (luminanceOf(copy.colour) + 0.05) >= kMinContrast;
}

// The copies of texts[i] drawn before it: those of its colour (each glyph's place widened over
// theirs) and those of its outline. They are used up by it.
Judged gather(const std::vector<DrawnText>& texts, size_t i, std::vector<bool>& used) {
    Judged judged{texts[i], i, false};
    DrawnText& text = judged.text;
    for (size_t j = 0; j < i; j++) {
        if (used[j]) continue;
        if (outlines(texts[j], texts[i])) {
            used[j] = judged.outlined = true;
            continue;
        }
        if (!checked(texts[j]) || !copies(text, texts[j])) continue;
        used[j] = true;
        for (size_t k = 0; k < text.glyphs.size(); k++) {
            Glyph& g = text.glyphs[k];
            const Glyph& h = texts[j].glyphs[k];
            g.left = std::min(g.left, h.left), g.top = std::min(g.top, h.top);
            g.right = std::max(g.right, h.right), g.bottom = std::max(g.bottom, h.bottom);
        }
    }
    return judged;
}

// The texts checked, a string drawn several times a few pixels apart (a halo, a shadow) as
// one: the copy drawn last, each glyph's place widened over its copies of the same colour;
// darker copies close under it are its outline. An outlined text is read by the copy over its
// outline: while that one is faint (fading in or out), so is the whole text.
std::vector<Judged> judgedTexts(const std::vector<DrawnText>& texts) {
    std::vector<Judged> out;
    std::vector<bool> used(texts.size(), false);
    for (size_t i = texts.size(); i-- > 0;) {
        if (used[i] || texts[i].intoTarget || texts[i].glyphs.empty()) continue;
        if (!checked(texts[i])) {
            std::vector<bool> claimed = used;
            if (gather(texts, i, claimed).outlined) used = std::move(claimed);
            continue;
        }
        out.push_back(gather(texts, i, used));
    }
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

Look lookAt(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    const bool bSystem = lpDirector && lpDirector->isSystemCursor();
    const bool bSoft = lpDirector && lpDirector->isSoftCursor();
    if (lpDirector) lpDirector->SetSystemCursor(true);
    Look look;
    look.shown = recordedFrame(game, nullptr, false, &look.texts);
    look.bare = recordedFrame(game, [](size_t) { return true; }, true, nullptr);
    // A third look for the outlined texts: the screen with each left out over its outline.
    std::vector<bool> outlined(look.texts.size(), false);
    bool bOutlined = false;
    for (const Judged& judged : judgedTexts(look.texts))
        if (judged.outlined) outlined[judged.run] = bOutlined = true;
    if (bOutlined) {
        std::vector<DrawnText> again;
        look.outlines = recordedFrame(
            game, [&](size_t nRun) { return nRun < outlined.size() && outlined[nRun]; }, true, &again);
        if (again.size() != look.texts.size()) look.outlines = {};  // not the same screen: judged as plain
    }
    if (lpDirector) {
        lpDirector->SetSystemCursor(bSystem);
        if (bSoft) lpDirector->UseSoftCursor();
    }
    for (DrawnText& text : look.texts) readBack(text);
    return look;
}

std::vector<InkedText> textsNow(gamedriver::GameDriver& game) {
    std::vector<InkedText> out;
    KBatch* lpReal = g_lpSharedTextBatch;
    if (!lpReal) return out;
    RecordingTextBatch recorder(lpReal, nullptr);
    g_lpSharedTextBatch = &recorder;
    game.drawSameMoment();
    if (g_lpSharedTextBatch == &recorder) g_lpSharedTextBatch = lpReal;
    for (DrawnText& text : recorder.texts) readBack(text);
    for (const Judged& judged : judgedTexts(recorder.texts))
        out.push_back({judged.text, judged.outlined, glyphInk(recorder.texts[judged.run])});
    return out;
}

std::vector<Finding> check(const Look& look) {
    std::vector<Finding> findings;
    for (const Judged& judged : judgedTexts(look.texts)) {
        std::string why = judge(look, judged, false);
        if (!why.empty()) findings.push_back({nameOf(judged.text), why});
    }
    return findings;
}

std::vector<Finding> checkShowing(const Look& look, const std::string& part) {
    std::vector<Finding> findings = check(look);
    bool bDrawn = false, bSeen = false;
    for (const Judged& judged : judgedTexts(look.texts)) {
        if (judged.text.text.find(part) == std::string::npos) continue;
        bDrawn = true;
        bSeen = bSeen || judge(look, judged, true) != kHidden;
    }
    if (!bDrawn) findings.push_back({"\"" + part + "\"", "is not drawn"});
    else if (!bSeen) findings.push_back({"\"" + part + "\"", kHidden});
    return findings;
}

std::string describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += f.text + ": " + f.why + "\n";
    return out;
}

std::string listTexts(const Look& look) {
    std::string out;
    for (const DrawnText& text : look.texts) {
        out += "  " + nameOf(text) + (text.font.empty() ? "" : " [" + text.font + "]");
        if (text.intoTarget) out += " (into a picture)";
        if (text.opacity < 0.5f) out += " (faint)";
        out += "\n";
    }
    return out;
}

bool writePng(const platform::d3d9::Image& frame, const std::string& path) {
    const uint32_t w = frame.width, h = frame.height;
    auto* lpPixels = new uint32_t[size_t(w) * h];
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            const uint32_t p = frame.argb(x, y);
            lpPixels[size_t(y) * w + x] = KImageBuffer::packPixel(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255);
        }
    KImageBuffer image;
    image.setPixels(w, h, true, lpPixels);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!image.encode(K_IMAGE_PNG, lpData, nSize, 0)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(lpData), nSize);
    delete[] lpData;
    return bool(out);
}

Look within(const Look& look, const Region& region) {
    Look inside;
    inside.shown = look.shown, inside.bare = look.bare, inside.outlines = look.outlines;
    for (const DrawnText& text : look.texts) {
        const Box b = boxOf(text);
        if (b.x1 >= region.x1 && b.y1 >= region.y1 && b.x2 <= region.x2 && b.y2 <= region.y2)
            inside.texts.push_back(text);
    }
    return inside;
}

std::vector<Finding> unknownFindings(const std::vector<Finding>& findings, const std::vector<Known>& known,
                                     std::vector<Finding>& waiting) {
    std::vector<Finding> failing;
    std::vector<bool> met(known.size(), false);
    for (const Finding& f : findings) {
        bool bKnown = false;
        for (size_t i = 0; i < known.size(); i++)
            if (f.text.find(known[i].text) != std::string::npos && f.why.find(known[i].why) != std::string::npos)
                bKnown = met[i] = true;
        (bKnown ? waiting : failing).push_back(f);
    }
    for (size_t i = 0; i < known.size(); i++)
        if (!met[i])
            failing.push_back({known[i].text, std::string("is no longer found (") + known[i].why +
                                                  "): take it off the case's known findings"});
    return failing;
}

void expectReadable(gamedriver::GameDriver& game, const std::string& name, const std::string& part,
                    const Region& region, const std::vector<Known>& known) {
    const Look look = within(lookAt(game), region);
    if (const char* szFolder = std::getenv("TEXT_BY_SIGHT_FRAMES")) {
        writePng(look.shown, std::string(szFolder) + "/" + name + ".png");
        writePng(look.bare, std::string(szFolder) + "/" + name + "-bare.png");
        if (look.outlines.width) writePng(look.outlines, std::string(szFolder) + "/" + name + "-outlines.png");
    }
    std::vector<Finding> waiting;
    const std::vector<Finding> findings = unknownFindings(checkShowing(look, part), known, waiting);
    if (!waiting.empty())
        std::cout << "[ TEXT BY SIGHT ] " << name << ", known and waiting on a mend:\n" << describe(waiting);
    const std::string found = describe(findings);
    if (!found.empty()) ADD_FAILURE() << name << ":\n" << found << "the texts drawn:\n" << listTexts(look);
}

}  // namespace textsight
