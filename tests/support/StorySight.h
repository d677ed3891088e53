#pragma once
// What a player's eyes need before a story step: the thing the step clicks, or uses an item
// on, is drawn at that moment as a picture of its own with a caption, and an exit is drawn as
// a picture whose caption says where it leads. Judged from the scene objects' state and the
// demo data's picture lists (the captions the pictures are made with), without rasterizing a
// frame: a bare zone, a hidden picture, a picture under another one or an uncaptioned one is
// nothing a player can find; a glint (casual mode) does not count.
#include <string>
#include <utility>
#include <vector>

class EScene;
class ESceneDirector;

namespace storysight {

// The caption written on the picture at that path inside the pak ("pictures/house/x.png"),
// from the picture lists of the data sources; empty when the lists make no such picture or
// write nothing on it.
std::string captionOf(const std::string& picture);

// The captions of the backgrounds a scene file draws: the words a player knows the place by.
std::string placeCaptions(const std::string& scene);

// "" when `object` (the topmost image of that name: a close-up's own over its scene's) is
// drawn there for a player to click: visible, a picture of its own with a caption, its
// middle (where a player clicks it) under no later picture that takes the click there, and
// no later picture hiding it whole. `destination`, when not empty, makes it an exit whose
// caption must also name that place by a word of the place's own captions. Otherwise the
// reason it is not.
std::string undrawnReason(const std::string& object, const std::string& destination = "");

// What the game draws over the scene's pictures besides them, as a player sees it now.
struct Overlays {
    bool bHud = false;       // the inventory bar and the Menu button
    bool bEnvelope = false;  // the envelope's count at the top left
    int nBand = 0;           // the rows of the heroine's band at the top, while she speaks
    // Other pieces the game draws over the place: a speaker's bubble, a panel.
    struct Plate {
        std::string what;
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Plate> plates;
    // Pictures the game draws over the place, judged by their own pixels (the companion's
    // portrait): `file` as in the scene files, "character_ihm_inca.png".
    struct Sheet {
        std::string what, file;
        int x = 0, y = 0;
    };
    std::vector<Sheet> sheets;
    // A close-up drawn over the place (its pictures lie over the place's), or "".
    std::string closeUp;
};

// The captions of `scene`'s shown pictures that a player cannot read now, one each: a
// caption (the words a picture is made with, found by their pixels on it) that lies under a
// later shown picture of that scene, or under the overlays. A picture laid over another
// whole (another state of the thing), pictures that hide the caption whole between them (what
// the thing has become) or a click zone drawn with the thing's own picture at its place hide
// nothing to read.
struct Covered {
    std::string scene, object;
    std::string over;     // the picture's name, or the overlay ("the heroine's band")
    std::string caption;  // the words covered
};
std::vector<Covered> coveredCaptions(const std::string& scene, const Overlays& overlays);

// Adds the portraits the director draws now (the companion's, the dialog cache) to `overlays`.
void addDrawnPortraits(Overlays& overlays, ESceneDirector& director);

// The captions of `scene`'s shown pictures that a player reads now: those whose words no
// later shown picture hides (nine tenths of them or more hidden: the caption is gone under
// what lies over it).
std::vector<std::string> readableCaptions(const std::string& scene);

// The words of the captions of `scene`'s shown pictures that a player sees: each picture's
// words on the screen, those under later pictures of the scene (or of `closeUp` drawn over
// it) left out.
struct CaptionInk {
    std::string object, caption;
    std::vector<std::pair<int, int>> pixels;
};
std::vector<CaptionInk> captionInks(const std::string& scene, const std::string& closeUp = "");

// Where the topmost image of that name leads when it is an exit, else "".
std::string exitOf(const std::string& object);

// The universe of the scene that holds `object` ("house", "inca", ..., "none"), or "".
std::string universeOf(const std::string& object);

}  // namespace storysight
