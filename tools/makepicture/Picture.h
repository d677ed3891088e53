#pragma once
// One placeholder picture of the demo data: what the list says, and how it is drawn.
#include <string>
#include <vector>

#include "tools/makepicture/Canvas.h"
#include "tools/makepicture/Label.h"
#include "tools/makepicture/Particles.h"
#include "tools/support/ListFile.h"

namespace makepicture {

enum class Kind { Background, Object, Button, Cursor, Mask, Sequence, Strip, Sheet, Vignette, Checkbox, Slider, Panel, Book, Page, Places, Motif, Board, Gilt, Bubble, Cube, OpenBook, Paper, HintArrow, Slate, Plate, Frame };

// Where a scenery names itself: a small plate at the top edge's middle or in a corner, nowhere,
// or large across its middle (a card whose name is all it shows: a title, a splash).
enum class CaptionPlace { Top, TopLeft, TopRight, BottomLeft, BottomRight, None, Large };

struct PictureItem {
    std::string name;  // inside the output folder; for a sequence the folder and stem, no extension
    int width = 0, height = 0;  // a strip's whole width; a sequence's frame size
    Kind kind = Kind::Background;
    int frames = 1;             // sequence and strip; a sheet's frames across (and down); a slider's knob width
    ParticleLook look = ParticleLook::Puff;  // sheet
    Colour colour;
    std::string figure;         // a puzzle's figure drawn over the kind ("KIND~FIGURE"; PuzzleFigures.h)
    std::string label;          // written on the picture; the base name when the list gives none; blank (" ")
                                // for a picture the game writes its own text on: nothing is written
    bool jpeg = false;
    int boxWidth = 0, boxHeight = 0;  // a button's box when smaller than the picture ("button:WxH"); 0: the whole
    int boxX = 0, boxY = 0;           // where that box stands ("button:WxH+X+Y"); the top left by default
    int dipLeft = 0, dipRight = 0, dipTop = 0;  // a panel's middle lowered to row dipTop ("dip=X0,X1,Y"); 0: none
    Colour capColour;                 // a vignette's plate top ("vignette:X,Y,W,H:#rrggbb", the rectangle in plates)
    CaptionPlace caption = CaptionPlace::Top;  // a scenery's name ("background:PLACE")
    int tipX = 0, bodyHeight = 0;     // a bubble's body over the top rows and its tail's tip at the bottom edge
    int hotX = 1, hotY = 1;           // a pointer's hot spot, where its figure's tip lies ("cursor:X,Y")
    std::string pointerFigure;        // what the pointer shows ("cursor:X,Y:FIGURE"); empty: an arrow
    struct Plate {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Plate> plates;  // a panel's light plates (where the game writes dark text); the numbered places
                                // of a scenery with places; a board's cartouche
    struct Board {
        int x = 0, y = 0, columns = 0, rows = 0, cell = 0, border = 0, spacing = 0;
        int width() const { return 2 * border + cell + (cell + spacing) * (columns - 1); }
        int height() const { return 2 * border + cell + (cell + spacing) * (rows - 1); }
    } board;  // a scenery's board of cells
};

// One list line ("NAME WxH KIND #rrggbb [LABEL...]") into an item; false with a message.
bool parsePictureLine(const toolsupport::ListLine& line, PictureItem& item, std::string& error);

struct OutputPicture {
    std::string name;  // inside the output folder
    Canvas canvas;
    bool jpeg = false;
};

// The plate that names a scenery of that size, for a name `textWidth` pixels wide at the
// caption's size; empty (w 0) when the place is None or Large.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
constexpr int kCaptionSize = 15, kCaptionHeight = 24, kCaptionMargin = 6, kCaptionPadding = 10;
Rect captionPlate(int width, int height, CaptionPlace place, int textWidth);

// Draws the item: one picture, or the frames of a sequence named "NAME/STEM0001.png" on.
bool paintPicture(const PictureItem& item, Label& label, std::vector<OutputPicture>& out, std::string& error);

// PNG or JPEG bytes through the engine's image codecs.
bool encodePicture(const OutputPicture& picture, std::vector<uint8_t>& bytes);

}  // namespace makepicture
