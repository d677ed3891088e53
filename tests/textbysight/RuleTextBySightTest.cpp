// The text-by-sight rule on frames made here: a text on its plate passes; a text past the
// plate's edge, over a title's letters, cut by a panel, faint on its plate or off the screen
// fails, each with its reason. An outlined text over a busy scene passes on its outline; the
// same text without it, or with an outline that leaves it open, faint, cut or off the screen
// fails.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TextSight.h"

namespace rule_text_by_sight_test {

using platform::d3d9::Image;
using textsight::DrawnText;
using textsight::Glyph;
using textsight::Look;

constexpr int kWidth = 240, kHeight = 120;
constexpr uint32_t kPlate = 0xFF303040u, kInk = 0xFFF0F0F0u;

Image frame() {
    Image image;
    image.width = kWidth, image.height = kHeight, image.pitch = kWidth * 4;
    image.format = platform::d3d9::Format::A8R8G8B8;
    image.bytes.assign(size_t(image.pitch) * kHeight, 0);
    return image;
}

void put(Image& image, int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    std::memcpy(image.bytes.data() + size_t(y) * image.pitch + size_t(x) * 4, &argb, 4);
}

void fill(Image& image, int x1, int y1, int x2, int y2, uint32_t argb) {
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) put(image, x, y, argb);
}

// A scene of stripes, a plain plate over it from (40, 30) to (200, 80).
Image scene() {
    Image image = frame();
    for (int x = 0; x < kWidth; x++) fill(image, x, 0, x + 1, kHeight, (x / 3) % 2 ? 0xFF806040u : 0xFF405080u);
    fill(image, 40, 30, 200, 80, kPlate);
    return image;
}

// A line of five glyphs of 12 by 16 pixels from (x, y), each with a stroke 3 pixels wide down
// its middle; its characters "ABCDE", each with the 36 pixels of its stroke as its ink.
DrawnText line(float x, float y) {
    DrawnText text;
    for (int i = 0; i < 5; i++) {
        Glyph g;
        g.left = x + float(14 * i), g.top = y, g.right = g.left + 12, g.bottom = y + 16;
        g.sx1 = float(12 * i), g.sy1 = 0, g.sx2 = g.sx1 + 12, g.sy2 = 16;
        g.code = 'A' + unsigned(i);
        g.ink = 36;
        text.glyphs.push_back(g);
        text.text += char('A' + i);
    }
    return text;
}

void ink(Image& image, const DrawnText& text, uint32_t argb) {
    for (const Glyph& g : text.glyphs)
        fill(image, int(g.left) + 5, int(g.top) + 2, int(g.left) + 8, int(g.top) + 14, argb);
}

struct Case {
    const char* szName;
    float x, y;                                    // where the line is drawn
    std::function<void(Image& bare)> underneath;  // what the frame without the text shows besides
    std::function<void(Image& shown)> over;       // what is drawn after the text
    uint32_t nInk;
    const char* szWhy;  // a part of the reason, "" when it passes
};

const Case kCases[] = {
    {"on its plate", 60, 45, nullptr, nullptr, kInk, ""},
    {"past the plate's edge", 150, 45, nullptr, nullptr, kInk, "lies on no plain surface"},
    {"over a title's letters", 60, 45, [](Image& f) { fill(f, 40, 50, 200, 54, 0xFFFFFFFFu); }, nullptr, kInk,
     "lies on no plain surface"},
    {"against the plate's top edge", 60, 29, nullptr, nullptr, kInk, "lies on no plain surface"},
    {"cut by a panel drawn after it", 60, 60, [](Image& f) { fill(f, 0, 70, kWidth, kHeight, kPlate); },
     [](Image& f) { fill(f, 0, 70, kWidth, kHeight, kPlate); }, kInk, "glyphs hidden in part or whole"},
    {"faint on its plate", 60, 45, nullptr, nullptr, 0xFF484860u, "hardly stands out"},
    {"off the screen", 230, 45, [](Image& f) { fill(f, 200, 30, kWidth, 80, kPlate); }, nullptr, kInk,
     "runs off the screen"},
    {"wholly under a picture drawn after it", 60, 45, nullptr, [](Image& f) { fill(f, 50, 35, 200, 75, kPlate); },
     kInk, ""},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.szName; }

class TextBySightRule : public ::testing::TestWithParam<Case> {};

TEST_P(TextBySightRule, Judges) {
    const Case& c = GetParam();
    Look look;
    look.bare = scene();
    if (c.underneath) c.underneath(look.bare);
    look.shown = look.bare;
    look.texts.push_back(line(c.x, c.y));
    ink(look.shown, look.texts.back(), c.nInk);
    if (c.over) c.over(look.shown);
    const std::string found = textsight::describe(textsight::check(look));
    if (c.szWhy[0] == 0)
        EXPECT_EQ(found, "");
    else
        EXPECT_NE(found.find(c.szWhy), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBySightRule, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.szName; *p; p++)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

// An outlined text: copies of the line darker than it a pixel or two off, each `fShade` black,
// under the line itself (the outline copies first, as they are drawn).
struct OutlinedCase {
    const char* szName;
    float x, y;
    std::vector<std::pair<int, int>> offsets;  // the outline's copies
    float fShade;
    std::function<void(Image& frame)> scene;  // the scene under it
    std::function<void(Image& frame)> over;   // what is drawn after the text
    uint32_t nInk;
    const char* szWhy;  // a part of the reason, "" when it passes
};

void PrintTo(const OutlinedCase& c, std::ostream* os) { *os << c.szName; }

std::vector<std::pair<int, int>> around2() {
    std::vector<std::pair<int, int>> offsets;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) offsets.emplace_back(dx, dy);
    return offsets;
}

// Light and dark stripes a pixel or two wide: nothing a text could be read on by itself.
void busy(Image& f) {
    for (int x = 0; x < kWidth; x++) fill(f, x, 0, x + 1, kHeight, (x / 2) % 2 ? 0xFFE0E0D0u : 0xFF405080u);
}

void shade(Image& image, const DrawnText& text, float fShade) {
    for (const Glyph& g : text.glyphs)
        for (int y = int(g.top) + 2; y < int(g.top) + 14; y++)
            for (int x = int(g.left) + 5; x < int(g.left) + 8; x++) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                uint8_t* p = image.bytes.data() + size_t(y) * image.pitch + size_t(x) * 4;
                for (int k = 0; k < 3; k++) p[k] = uint8_t(float(p[k]) * (1 - fShade) + 0.5f);
            }
}

// Draws the outline's black copies of the line at (x, y) onto the screen and records them.
void outline(Look& look, float x, float y, const std::vector<std::pair<int, int>>& offsets, float fShade) {
    for (const auto& [dx, dy] : offsets) {
        look.texts.push_back(line(x + float(dx), y + float(dy)));
        DrawnText& copy = look.texts.back();
        copy.colour[0] = copy.colour[1] = copy.colour[2] = 0;
        copy.opacity = fShade;
        shade(look.shown, copy, fShade);
    }
}

const OutlinedCase kOutlinedCases[] = {
    {"outlined over a busy scene", 60, 45, around2(), 0.125f, busy, nullptr, kInk, ""},
    {"without its outline over a busy scene", 60, 45, {}, 0.125f, busy, nullptr, kInk, "lies on no plain surface"},
    {"outlined below and right only", 60, 45, {{1, 1}, {2, 2}, {1, 2}, {2, 1}}, 0.125f, busy, nullptr, kInk,
     "is not framed by its outline"},
    {"with a shadow on its plate", 60, 45, {{2, 2}}, 1.0f, [](Image& f) { fill(f, 40, 30, 200, 80, kPlate); },
     nullptr, kInk, ""},
    {"outlined and faint", 60, 45, around2(), 0.125f, busy, nullptr, 0xFF404040u, "hardly stands out"},
    {"outlined and off the screen", 230, 45, around2(), 0.125f, busy, nullptr, kInk, "runs off the screen"},
    {"outlined and cut by a panel drawn after it", 60, 60, around2(), 0.125f, busy,
     [](Image& f) { fill(f, 0, 70, kWidth, kHeight, kPlate); }, kInk, "glyphs hidden in part or whole"},
};

class TextBySightOutlined : public ::testing::TestWithParam<OutlinedCase> {};

TEST_P(TextBySightOutlined, JudgedByItsOutline) {
    const OutlinedCase& c = GetParam();
    Look look;
    look.bare = frame();
    c.scene(look.bare);
    look.shown = look.bare;
    outline(look, c.x, c.y, c.offsets, c.fShade);
    look.outlines = look.shown;
    look.texts.push_back(line(c.x, c.y));
    ink(look.shown, look.texts.back(), c.nInk);
    if (c.over)
        for (Image* lpFrame : {&look.bare, &look.shown, &look.outlines}) c.over(*lpFrame);
    const std::string found = textsight::describe(textsight::check(look));
    if (c.szWhy[0] == 0)
        EXPECT_EQ(found, "");
    else
        EXPECT_NE(found.find(c.szWhy), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBySightOutlined, ::testing::ValuesIn(kOutlinedCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.szName; *p; p++)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

// An outlined text is read by the copy drawn over its outline: while that copy fades (under half
// opaque), the text is faint, an opaque copy drawn under the outline with it.
TEST(TextBySightOutlined, FadingIsFaintWhateverLiesUnderItsOutline) {
    Look look;
    look.bare = frame();
    busy(look.bare);
    look.shown = look.bare;
    look.texts.push_back(line(60, 45));
    ink(look.shown, look.texts.back(), kInk);
    outline(look, 60, 45, around2(), 0.05f);
    look.outlines = look.shown;
    look.texts.push_back(line(60, 45));
    look.texts.back().opacity = 0.45f;
    ink(look.shown, look.texts.back(), 0xFFB0B0B0u);
    EXPECT_EQ(textsight::describe(textsight::check(look)), "");

    look.texts.back().opacity = 1;  // the same frame, the copy over the outline opaque: judged
    const std::string found = textsight::describe(textsight::check(look));
    EXPECT_NE(found.find("hardly stands out: ink #b0b0b0 on its outline"), std::string::npos) << found;
}

// A string drawn several times a pixel apart (a halo) is one text; the text a case is about
// must be seen, not only drawn.
TEST(TextBySightRule, AHaloIsOneTextAndTheCaseTextMustBeSeen) {
    Look look;
    look.bare = scene();
    look.shown = look.bare;
    for (float dx : {-1.0f, 1.0f, 0.0f}) {
        look.texts.push_back(line(60 + dx, 45));
        ink(look.shown, look.texts.back(), dx == 0 ? kInk : 0xFF101010u);
    }
    EXPECT_EQ(textsight::describe(textsight::check(look)), "");
    EXPECT_EQ(textsight::describe(textsight::checkShowing(look, "BCD")), "");
    EXPECT_NE(textsight::describe(textsight::checkShowing(look, "XYZ")).find("is not drawn"), std::string::npos);

    look.shown = look.bare;  // every copy under something drawn after it
    EXPECT_EQ(textsight::describe(textsight::check(look)), "");
    EXPECT_NE(textsight::describe(textsight::checkShowing(look, "BCD")).find("not seen"), std::string::npos);
}

// A known finding is set aside; another one still fails the case, and so does a known entry
// that is no longer found (it is taken off the list once mended).
TEST(TextBySightRule, KnownFindingsWaitAndAreTakenOffOnceMended) {
    const std::vector<textsight::Finding> found = {{"\"Menu\" at (915, 28)", "glyphs hidden in part"},
                                                   {"\"Submit\" at (450, 640)", "lies on no plain surface"}};
    std::vector<textsight::Finding> waiting;
    const std::vector<textsight::Finding> failing =
        textsight::unknownFindings(found, {{"\"Menu\"", "glyphs hidden"}, {"Hints left", "lies on no"}}, waiting);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].text, "\"Menu\" at (915, 28)");
    ASSERT_EQ(failing.size(), 2u);
    EXPECT_EQ(failing[0].text, "\"Submit\" at (450, 640)");
    EXPECT_NE(failing[1].why.find("no longer found"), std::string::npos) << failing[1].why;
}

}  // namespace rule_text_by_sight_test
