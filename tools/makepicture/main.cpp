// makepicture: draws the placeholder pictures of the demo data from a list, each showing
// what it is (its name or a label written on it with a DejaVu face).
//
//   makepicture --list LIST OUTPUT_FOLDER [--font FONT.ttf]
//       A line is  NAME WIDTHxHEIGHT KIND #rrggbb [LABEL...]
//       NAME     the file inside OUTPUT_FOLDER ("pictures/ihm_main.png"); ".jpg" makes a JPEG;
//                a sequence is named without extension and gives NAME/STEM0001.png ...
//       KIND     background   scenery: sky to ground, a ground line, the label small on a dark
//                             plate in the middle of the top edge
//                background:PLACE  the same with the label at top, tl, tr, bl or br (a corner),
//                             none (the scenery's objects or the HUD leave no place free), or
//                             large across the middle (a card: a title or splash screen)
//                object       an outlined shape on a transparent ground
//                object:X,Y,W,H  an outlined box with its name in that rectangle (a place its
//                             scene leaves free where other objects lie over its middle)
//                object:WxH+X+Y  the outlined shape W by H at X,Y, the rest clear (a margin of
//                             its own around a piece laid edge to edge)
//                button       a bevelled box for buttons and HUD pieces
//                button:WxH   the same box W by H at the top left, the rest of the picture clear
//                             (a button whose box must end inside the screen)
//                button:WxH+X+Y  the same box at X,Y (a plate under a caption the game places)
//                bubble:X,H   a speech bubble: its body fills the top H rows edge to edge, its
//                             tail ends at X on the bottom edge (the speaker); no label
//                cube         a cube at the puzzle lattice's angle, top face light; no label
//                openbook:X,Y,W,H  scenery with an open book in that rectangle, two blank
//                             pages the game writes on; the label as a background's
//                paper:X,Y,W,H  scenery with a sheet of paper in that rectangle (a page the game
//                             writes on); the label as a background's
//                slate:X,Y,W,H  scenery with a dark plate in that rectangle (where the game writes
//                             light text), over the ground line; the label as a background's
//                cursor       an arrow whose hot spot is the top left corner
//                cursor:X,Y   the arrow's tip, its hot spot, at X,Y (a pointer the game holds by
//                             another point: its middle, or a point near its top left)
//                cursor:X,Y:FIGURE  the same with a figure that tells what a click does, its
//                             point at X,Y (the topmost, but the bottom tip of "back", an arrow
//                             pointing down): arrow, walk, back, door, act, take, look, info,
//                             talk, wait, puzzle; a pointer carries no label
//                hintarrow    an arrow pointing right, its tip 7/32 of the width past the
//                             middle (the game centres it on what it points at, so the tip
//                             reaches into it), clear right of the tip; no label
//                mask         white on black
//                vignette     clear in the middle, the colour toward the top and bottom edges
//                checkbox     a check box empty (top half) and ticked (bottom half); no label
//                book         an open book, two pages with lines of writing; no label
//                page         a sheet of paper in the colour with a thin border; no label
//                frame        the colour all over, a light border within its outer 4 pixels
//                             (a box the game stretches by its edges); no label
//                plate        the colour all over, plain up to its top edge, a border down its
//                             sides and along its bottom (a legend the game writes from the
//                             picture's top); no label
//                gilt         bands of gold from light to deep, 128 pixels high; no label
//                slider:N     a slider's track, then its knob in the last N pixels; no label
//                panel:X,Y,W,H[:X,Y,W,H...]  a button's box with light plates at those places
//                panel:WxH+X+Y:X,Y,W,H[:...]  the same with the box W by H at X,Y, the rest clear
//                panel:WxH+X+Y:dip=X0,X1,Y:X,Y,W,H[:...]  the same with the box's middle, between
//                             X0 and X1 (halfway down its slanted sides), lowered to row Y
//                places:X,Y,W,H[:X,Y,W,H...]  scenery with numbered light discs in those
//                             rectangles (places the game takes clicks on, drawn nowhere else)
//                board:X,Y,COLUMNS,ROWS,CELL,BORDER,SPACING  scenery with a board of square
//                             cells at X,Y, light and dark in turn, in a dark frame with lines
//                             between them (cells the game takes clicks on)
//                board:...:X,Y,W,H  the same with a light cartouche in that rectangle (where the
//                             game writes dark text beside the board)
//                motif        a picture cut into pieces: hue across, light down, rings from
//                             the middle, so that no two parts look alike
//                sequence:N   N numbered frames with a moving mark
//                strip:N      N frames side by side in one picture (WIDTH is the whole strip)
//                sheet:N:LOOK N by N square particle frames (a square picture); LOOK is puff,
//                             flame (its last row embers) or glint; no label is written
//                KIND~FIGURE  any kind above, then a puzzle's figure its rules need over it
//                             (or in its place, for a figure that makes the whole picture: KIND
//                             "object" then gives it a clear ground). The figures
//                             (tools/makepicture/PuzzleFigures.h finds them all):
//                  fresco:N     a painted valley (N 1, or 2 the other way round) over plaster
//                               whose colour differs everywhere: a picture cut into pieces that
//                               are told apart and whose lines run on across the cut; N 3 (4
//                               the other way round) the same valley drawn out as a long frieze,
//                               a motif of its own wherever the plaster would be bare
//                  stones:N     stone arrangement N (1..7) on raked gravel, its number in a corner
//                  zengarden:N  raked-sand garden N (1..6) around its stones, its number in a corner
//                  ring         a ring along the edge, clear inside (a mark round a chosen piece)
//                  pin          a small ring with a dot, the rest clear (a pinned point)
//                  screwgauge, screwbench:..., mirror:N, beam:..., mirrorframe:..., panelglow,
//                  shard:N, shardhole:N, shardmended:N
//                               a puzzle's piece or board drawn as its rule needs it
//                               (tools/makepicture/Drawings.h)
//                  tangle, dicenet, wireframe, wires:CODE, riddle, riddleeasy, riddlehint
//                               the points, cells, wires or riddle a board's rules need
//                               (tools/makepicture/PuzzleFigures.cpp)
//                  pirate       the treasure map's walker, clear but for its bottom rows
//                               (tools/makepicture/PuzzleFiguresShark.cpp)
//                  stick, bonsai, glyphcard:N, glyphtile:N, wells:X,Y,SIZE,COUNT,SPACING, torch,
//                  crab, ripple, glow
//                               a pick-up stick with its edge, the bonsai's tree over the
//                               scenery, a card and a tile of symbol match (N 1..5: card N shows
//                               tile N's figure), the places the tiles are laid in, a torch
//                               whose flame flickers from frame to frame of a sequence, a crab
//                               whose legs and claws swing from frame to frame of a sequence,
//                               faint rings that widen and fade over a sequence's frames, a soft
//                               ring of light clear over the middle
//                               (tools/makepicture/GameArt.h)
//       LABEL    the text written on it (default: the file's base name); quote it or not.
//                " " (blank) writes nothing: the game writes its own text on that picture.
//       "#" at the start of a line makes it a comment.
// Every picture is written whole or not at all; a failure exits non-zero.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/makepicture/Picture.h"
#include "tools/support/ListFile.h"
#include "tools/support/OutputFiles.h"

namespace {

const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int usage() {
    fprintf(stderr, "usage: makepicture --list LIST OUTPUT_FOLDER [--font FONT.ttf]\n");
    return 2;
}

bool makeItem(const makepicture::PictureItem& item, const std::string& folder, const std::string& font,
              toolsupport::OutputFiles& out) {
    makepicture::Label label(font);
    std::vector<makepicture::OutputPicture> pictures;
    std::string error;
    if (!makepicture::paintPicture(item, label, pictures, error)) {
        fprintf(stderr, "makepicture: %s: %s\n", item.name.c_str(), error.c_str());
        return false;
    }
    for (const auto& picture : pictures) {
        std::vector<uint8_t> bytes;
        const std::string path = folder + "/" + picture.name;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (!makepicture::encodePicture(picture, bytes)) {
            fprintf(stderr, "makepicture: %s: cannot encode\n", picture.name.c_str());
            return false;
        }
        if (!out.add(path, bytes)) {
            fprintf(stderr, "makepicture: %s\n", out.error().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string font = kDefaultFont;
    if (args.size() == 5 && args[3] == "--font") {
        font = args[4];
        args.resize(3);
    }
    if (args.size() != 3 || args[0] != "--list") return usage();
    const std::string& listPath = args[1];
    const std::string& folder = args[2];
    std::vector<toolsupport::ListLine> lines;
    std::string error;
    if (!toolsupport::readListFile(listPath, lines, error)) {
        fprintf(stderr, "makepicture: %s\n", error.c_str());
        return 1;
    }
    if (!std::filesystem::exists(font)) {
        fprintf(stderr, "makepicture: the font '%s' is missing (install fonts-dejavu-core)\n", font.c_str());
        return 1;
    }
    std::vector<makepicture::PictureItem> items;
    bool ok = true;
    for (const auto& line : lines) {
        makepicture::PictureItem item;
        if (makepicture::parsePictureLine(line, item, error)) {
            items.push_back(item);
        } else {
            fprintf(stderr, "makepicture: %s\n", toolsupport::lineError(listPath, line, error).c_str());
            ok = false;
        }
    }
    if (!ok) return 1;
    // The whole list appears or none of it.
    toolsupport::OutputFiles out;
    ok = toolsupport::runParallel(items.size(), toolsupport::defaultThreads(),
                                  [&](size_t i) { return makeItem(items[i], folder, font, out); });
    if (!ok || !out.commit()) {
        if (ok) fprintf(stderr, "makepicture: %s\n", out.error().c_str());
        return 1;
    }
    printf("makepicture: %zu pictures made from %s\n", items.size(), listPath.c_str());
    return 0;
}
