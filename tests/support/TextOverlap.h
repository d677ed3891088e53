#pragma once
// Texts over texts, as a player reads a moment of the game: every text it draws then (the
// place's captions, the hover line under the pointer, the bar's caption of the hovered item,
// the new objective's banner, a line and its band, a bubble, a mini-game's own texts) lies
// where no other text's ink lies, and no caption lies under a picture drawn after it, the HUD
// (its companion's portrait and the hovered item's name band too), a close-up's panel, a
// speaker's band or bubble, or the cut-scene's bars.
//
// Judged without rasterizing: the texts are recorded from the moment drawn again (their ink
// read from the fonts' pages, TextSight.h), the captions are the words of the pictures as the
// data's lists make them (StorySight.h), at the places the scene objects stand.
//
//   for (const textoverlap::Finding& f : textoverlap::lookNow(game)) ADD_FAILURE() << f.what;
#include <string>
#include <vector>

namespace gamedriver {
class GameDriver;
}

namespace textoverlap {

// A text a player cannot read. `key` names it apart from the moment ("scene what over-what"),
// `what` says it for a person.
struct Finding {
    std::string key;
    std::string what;
};

// Ink of one text lying on another's within this many pixels of the later one's ink, more
// than this many times, hides letters (a pixel or two of an antialiased edge still reads).
constexpr int kReach = 1;
constexpr int kTolerated = 3;

// The findings of the moment shown now.
std::vector<Finding> lookNow(gamedriver::GameDriver& game);

// The findings with the pointer over each exit of the place shown and over each item of the
// bar in turn (the hover line and the bar's caption drawn), the pointer then put back. Runs a
// few frames for each; nothing is clicked.
std::vector<Finding> lookAround(gamedriver::GameDriver& game);

}  // namespace textoverlap
