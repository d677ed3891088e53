#pragma once

class EFont;

// The "Close" line at the foot of the notebook's pages (the objectives page and the diary):
// the text of "UI_TASKHINTNO" centred between x 633 and 767, fOriginY + 550 from the book's
// top, black, grey while the pointer is over it. Each page draws it with its own font
// ("armadillo.ttf" 28) and closes the book when it is clicked.
namespace notebookclose {

constexpr int kLeft = 633, kRight = 767, kTop = 550;

// The pointer (EPointer) is over the line of a book whose top is at fOriginY.
bool isHovered(EFont* lpFont, float fOriginY);
void draw(EFont* lpFont, float fOriginY);

}  // namespace notebookclose
