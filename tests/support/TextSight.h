#pragma once
// Text by sight: what a player's eyes check of every text the game draws, on captured frames.
// Each text must lie on a surface drawn to hold it (a box, a bubble, a page, a plate) and
// stand out from it.
//
// A look at the screen is two frames of one moment (no time passes between them): the screen
// as shown, and the same screen with the glyphs of every text left out (the text batch drops
// them). The glyphs are recorded on their way to the text batch, with their places on the
// screen. For each text line:
//
// - its ink is where the two frames differ inside its glyphs' places (a channel by more than
//   kInkStep); every glyph that is not a space shows ink, at least kSeenShare of its font
//   page's pixels that are half covered or more (a line cut by a panel drawn after it does
//   not);
// - its surface is the frame without the text under the ink and within kReach pixels around
//   it. That surface is plain: at most kOffShare of its pixels stray from its median colour by
//   more than kPlainStep in a channel (the scene behind a bubble too small for its lines, a
//   box's edge, a scene title's letters under the text all stray);
// - its glyphs lie on the screen;
// - its ink stands out: the contrast ratio of the ink's strongest pixels against the surface
//   is at least kMinContrast.
//
// An outlined text (drawn over copies of itself a pixel or two apart in a darker colour, its
// outline, and on no plate) carries its own surface: a third frame shows the screen with the
// text left out and its outline kept. Its ink is where that frame and the screen differ; it
// stands out from the pixels next to it in that frame (within kFrameReach), and those frame
// it: each changed by the outline (or already of the outline's colour or of theirs), and the
// core's contrast against each at least kMinContrast (up to kOffShare of them may fail).
//
//   textsight::expectReadable(game, "livingroom-ghost", "Who dares");   // in a test
//   textsight::Look look = textsight::lookAt(game);                     // or by hand
//   EXPECT_EQ(textsight::describe(textsight::check(look)), "");
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/Image.h"

class KGraphic;

namespace gamedriver {
class GameDriver;
}

namespace textsight {

// A channel (0..255) differing by more than this between the frames is the text's ink. A text
// whose glyphs differ by no more than kRounding anywhere lies wholly under something drawn
// after it (nothing a player reads; it passes unless a case is about it); one that differs by
// more, but nowhere by more than kInkStep, hardly stands out.
constexpr int kInkStep = 40;
constexpr int kRounding = 2;
// The share of a glyph's own ink (its page pixels at least half covered, when it has
// kGlyphInkMin of them) that must show on the screen.
constexpr double kSeenShare = 0.8;
constexpr int kGlyphInkMin = 6;
// A surface pixel farther than this in a channel from the surface's median colour strays (the
// same colour to the eye within it: a bubble's dark ground and a dark scene behind it differ
// by more).
constexpr int kPlainStep = 24;
// The share of the surface's pixels that may stray (antialiased picture edges, noise).
constexpr double kOffShare = 0.02;
// How far around the ink the surface is read, in pixels.
constexpr int kReach = 3;
// The contrast ratio (relative luminance, sRGB) the ink's strongest pixels keep against the
// surface. Lower than the nominal 4.5 the data's colours are held to: measured pixels of
// antialiased strokes never quite reach the text's colour.
constexpr double kMinContrast = 3.0;
// How far an outline's copies lie from their text, in pixels, and how far around the ink the
// outline is read.
constexpr int kOutlineReach = 2;
constexpr int kFrameReach = 1;

// A glyph as drawn: its place on the screen (the bounding box of its quad after the view's
// transform) and its rectangle in the font's page.
struct Glyph {
    float left = 0, top = 0, right = 0, bottom = 0;
    float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    unsigned int code = 0;  // the character, when the font is known (0 otherwise)
    int ink = -1;           // its page pixels at least half covered, when the font is known
};

// One run of glyphs drawn through the text batch: a line of a text box, a caption.
struct DrawnText {
    std::vector<Glyph> glyphs;
    KGraphic* page = nullptr;
    float opacity = 1;
    // The font's colour: red, green, blue.
    float colour[3] = {1, 1, 1};
    bool intoTarget = false;  // drawn into a picture, not onto the screen
    std::string font;         // the font whose glyph table holds every glyph ("" unknown)
    std::string text;         // its characters, read back through that table
};

struct Look {
    platform::d3d9::Image shown, bare;
    // The screen with the outlined texts left out and their outlines kept (empty when no text
    // is outlined; such a text is then judged as any other).
    platform::d3d9::Image outlines;
    std::vector<DrawnText> texts;
};

// Looks at the game's screen now: two frames of one moment (three when a text is outlined),
// the texts recorded, the game's own pointer left out of all.
Look lookAt(gamedriver::GameDriver& game);

// One text that fails the check.
struct Finding {
    std::string text;  // the text's characters, or where it is when they are not known
    std::string why;
};

// The rule above, over every text drawn onto the screen at least half opaque and not wholly
// hidden under something drawn after it (a string drawn several times a few pixels apart, a
// halo or a shadow, is one text; the darker copies under it within kOutlineReach, however
// faint each, are its outline, and the text is as opaque as its copy drawn over them).
std::vector<Finding> check(const Look& look);
// The same, and a finding when no text holding `part` is drawn, or none is seen: the text a
// case is about.
std::vector<Finding> checkShowing(const Look& look, const std::string& part);
// Findings one per line, "" for none.
std::string describe(const std::vector<Finding>& findings);
// The texts drawn, one per line with their places (for a failure's message).
std::string listTexts(const Look& look);

// A text as a player reads it at a moment: the copy drawn last of a string drawn several times
// a few pixels apart, at least half opaque, onto the screen; its ink is the screen pixels its
// glyphs cover at least half (from the font's pages: no frame is rasterized for it).
struct InkedText {
    DrawnText text;
    bool outlined = false;
    std::vector<std::pair<int, int>> ink;
};
// The texts of the moment of the last frame, drawn again (no time passes) and not rasterized.
std::vector<InkedText> textsNow(gamedriver::GameDriver& game);

// Writes the frame as a PNG file (a debugging aid: look at a case by eye).
bool writePng(const platform::d3d9::Image& frame, const std::string& path);

// The texts of a look that lie wholly inside a rectangle of the screen (a modal box: what the
// game draws under it is not read while it is open).
struct Region {
    int x1 = 0, y1 = 0, x2 = 1 << 20, y2 = 1 << 20;
};
Look within(const Look& look, const Region& region);

// A finding a case knows of and that waits on a mend of the data or the game: a finding whose
// text holds `text` and whose reason holds `why`. It is printed, not failed; once it is no
// longer found, the case fails until it is taken off its list.
struct Known {
    const char* text;
    const char* why;
};

// The findings that fail a case: those no known entry matches, and one for each known entry
// that matches none; the ones known go to `waiting`.
std::vector<Finding> unknownFindings(const std::vector<Finding>& findings, const std::vector<Known>& known,
                                     std::vector<Finding>& waiting);

// A case of a test: looks at the game's screen now and fails the test with the findings of
// checkShowing(look, part) over the texts inside `region` that are not known, and the texts
// drawn, the case named `name`. With the variable TEXT_BY_SIGHT_FRAMES set to a folder, the
// frames are written there as <name>.png, <name>-bare.png (and <name>-outlines.png), to be
// looked at by eye.
void expectReadable(gamedriver::GameDriver& game, const std::string& name, const std::string& part,
                    const Region& region = {}, const std::vector<Known>& known = {});

}  // namespace textsight
