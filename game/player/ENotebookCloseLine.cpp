/*
 * Hit test and drawing of the notebook's Close line, both placed at the book's current top plus
 * kTop, so the line follows the slide.
 */
#include "game/player/ENotebookCloseLine.h"

#include "game/assets/EFont.h"
#include "game/assets/EPointer.h"
#include "game/player/ETaskList.h"

namespace notebookclose {

namespace {
constexpr float kHoverLeft = 631, kHoverRight = 770;
constexpr float kHoverGrey = 0.7f;
}  // namespace

bool isHovered(EFont* lpFont, float fOriginY) {
    if (!lpFont) return false;
    const float px = EPointer::getX(), py = EPointer::getY();
    const float fTop = fOriginY + kTop;
    // The horizontal band is 631 to 770 inclusive; vertically the pointer must be strictly within
    // one line height below the top.
    return px >= kHoverLeft && px <= kHoverRight && py > fTop && py < fTop + static_cast<float>(lpFont->getLineHeight());
}

void draw(EFont* lpFont, float fOriginY) {
    if (!lpFont) return;
    const float c = isHovered(lpFont, fOriginY) ? kHoverGrey : 0;
    lpFont->setColor(c, c, c, 1);
    lpFont->setOpacity(0.9f);
    lpFont->drawTextBox(TaskListText("UI_TASKHINTNO").c_str(), kLeft, kRight, static_cast<int>(fOriginY + kTop), 2, 0, -1);
    // Opacity is set back to 1 so that later text drawn with this font is not dimmed.
    lpFont->setOpacity(1);
}

}  // namespace notebookclose
