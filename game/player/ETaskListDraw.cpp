// ETaskList: the page's layout, drawing and clicks.
#include "engine/core/KPlatform.h"
#include "game/player/EFancyStringAnim.h"
#include "game/assets/EFont.h"
#include "game/player/ENotebook.h"
#include "game/player/ENotebookCloseLine.h"
#include "game/player/EPanelHost.h"
#include "game/player/ETaskList.h"
#include "game/player/ETaskListRecords.h"
#include "game/assets/EPointer.h"

namespace {

// Components of the hover colour that Draw gives a line the page may recolour; every other such
// line is set to black each frame.
constexpr float kHoverRed = 0.55f, kHoverGreen = 0.12f, kHoverBlue = 0.1f;

// Truncates toward zero, so 2.9 gives 2 and -0.7 gives 0; the font calls and ClickQuestion take
// whole pixels.
int truncated(float f) { return static_cast<int>(f); }

// Makes the line's wrapped text object when it has none; answers its height.
float layoutLine(ETextLine& line, float x, float y, float fWidth, EFont* lpFont) {
    // The position is stored every time, but an existing text object is kept as it is, so its wrap
    // width and text stay as they were when it was first made.
    line._fX = x;
    line._fY = y;
    if (!line._lpText)
        line._lpText = std::make_unique<EFancyStringMultiline>(lpFont, line._szText.c_str(), 0, fWidth,
                                                               0, 1, line._fRed, line._fGreen, line._fBlue);
    return line._lpText->GetHeight();
}

// The box a line's text fills where it is drawn: its widest line by all of its lines, as
// wrapped in its column with the drawn letter spacing. A question that wraps is picked by
// any of its lines, and nothing beside or between the lines picks one.
struct TextBox {
    float w = 0, h = 0;
};
// When the line has a text object, that object's own size is used and the width and font arguments
// are ignored; with neither, the box is empty and inside() never holds for it.
TextBox textBox(ETextLine& line, EFont* lpFont, float fWidth) {
    if (line._lpText) return {line._lpText->GetWidth(), line._lpText->GetHeight()};
    if (!lpFont) return {};
    // Not laid out yet: the same wrap, measured by the font the page draws it with.
    constexpr float kDrawnLetterSpacing = 1;
    const char* szText = line._szText.c_str();
    // The column runs from 0 to nRight in whole pixels; a width of 330 gives a column of 0 to 330.
    const int nRight = truncated(fWidth);
    return {static_cast<float>(lpFont->getTextBoxWidth(szText, 0, nRight, 0, 0, kDrawnLetterSpacing, -1)),
            static_cast<float>(lpFont->getTextBoxHeight(szText, 0, nRight, 0, 0, kDrawnLetterSpacing, -1))};
}

// Left and top edges are exclusive, the right edge inclusive and the bottom edge exclusive: with x
// = 545 and w = 100, a pointer at 545 misses and one at 645 hits.
bool inside(float px, float py, float x, float y, const TextBox& box) {
    return px > x && px <= x + box.w && py > y && py < y + box.h;
}

}  // namespace

// Stacks the lines from y = 0 downward, relative to the page; PlaceLines adds the origin later.
// The dirty flag is cleared first so that a still-growing answer below can set it again.
void ETaskList::Layout() {
    _bLayoutDirty = false;
    if (!_lpObjectives) return;
    float y = 0;
    for (const auto& lpObjective : *_lpObjectives) {
        // Each line is followed by a 5-pixel gap, so an objective 40 high at y = 0 puts its first
        // question at y = 45.
        y += layoutLine(lpObjective->_line, kObjectiveX, y, kColumnWidth, _lpObjectiveFont) + 5;
        for (const auto& lpQuestion : lpObjective->_questions) {
            y += layoutLine(lpQuestion->_question, kQuestionX, y, kQuestionWidth, _lpQuestionFont) + 5;
            ETextLine& answer = lpQuestion->_answer;
            // A hidden answer takes no space, and its previously stored position is left
            // untouched.
            if (!answer._bVisible) continue;
            answer._fX = kAnswerX;
            answer._fY = y;
            if (!answer._lpText)
                answer._lpText = std::make_unique<EFancyStringAnim>(_lpQuestionFont, answer._szText.c_str(), 0,
                                                                    kColumnWidth, 0, 1, answer._fRed, answer._fGreen,
                                                                    answer._fBlue);
            // The cast relies on the answer's text object being the EFancyStringAnim made just
            // above.
            auto* lpAnim = static_cast<EFancyStringAnim*>(answer._lpText.get());
            y += lpAnim->GetHeight() + 10;
            // The lines below follow the answer while it grows.
            if (static_cast<double>(lpAnim->_nFullHeight) + 2 > lpAnim->_fRevealedHeight) _bLayoutDirty = true;
        }
    }
}

std::vector<ETaskList::PlacedLine> ETaskList::PlaceLines() {
    std::vector<PlacedLine> placed;
    if (!_lpObjectives || !_lpObjectiveFont) return placed;
    const float fLineHeight = static_cast<float>(_lpObjectiveFont->getLineHeight());
    const float px = EPointer::getX(), py = EPointer::getY();
    float fBase = _fOriginY + 30;
    auto place = [&](ETextLine& line) {
        const float x = line._fX + kTextX, y = line._fY + fBase;
        // A line not laid out is not drawn either: nothing to point at.
        const bool bHovered = line._lpText && inside(px, py, x, y, textBox(line, _lpObjectiveFont, kColumnWidth));
        placed.push_back({&line, x, y, fBase, bHovered});
        fBase += 0.2f * fLineHeight;
    };
    for (const auto& lpObjective : *_lpObjectives) {
        place(lpObjective->_line);
        for (const auto& lpQuestion : lpObjective->_questions) {
            place(lpQuestion->_question);
            if (lpQuestion->_answer._bVisible) place(lpQuestion->_answer);
        }
    }
    return placed;
}

// Draws nothing outside hint mode; otherwise draws the titles, then the lines, and the close
// button last so it lies on top.
void ETaskList::Draw() {
    if (_nMode != kModeHint) return;
    DrawTitles();
    // Layout runs before PlaceLines so that positions and text objects are current; with no
    // objectives it is skipped and the dirty flag stays set.
    if (_bLayoutDirty && hasObjectives()) Layout();
    if (_lpObjectiveFont) _lpObjectiveFont->setColor(1, 1, 1, 1);
    for (const PlacedLine& placed : PlaceLines()) {
        ETextLine& line = *placed.lpLine;
        // Lines with a fixed colour keep it; the others are recoloured every frame through
        // SetColor, which also updates an existing text object.
        if (!line._bFixedColor) {
            // The line under the pointer (a question just clicked stays under it) turns dark
            // red: light grey would fade into the page.
            if (placed.bHovered)
                line.SetColor(kHoverRed, kHoverGreen, kHoverBlue);
            else
                line.SetColor(0, 0, 0);
        }
        // A line that has not been laid out is recoloured but not drawn.
        if (!line._lpText) continue;
        line._lpText->_fX = placed.x;
        line._lpText->_fY = placed.y;
        line._lpText->Draw();
    }
    DrawCloseButton();
}

// The titles are looked up in the strings table on every draw, 250 and 280 pixels below the
// origin.
void ETaskList::DrawTitles() {
    const int y = truncated(_fOriginY);
    if (_lpGuideFont) {
        _lpGuideFont->setColor(0, 0, 0, 1);
        _lpGuideFont->setOpacity(1);
        _lpGuideFont->drawTextBox(TaskListText("UI_TASK_GUIDE").c_str(), 130, 530, y + 250, 2, 0, -1);
    }
    if (_lpHintAvailableFont) {
        _lpHintAvailableFont->setColor(0, 0, 0, 1);
        _lpHintAvailableFont->setOpacity(1);
        _lpHintAvailableFont->drawTextBox(TaskListText("UI_TASK_HINTAVAILABLE").c_str(), 110, 530, y + 280, 2, 0, -1);
    }
}

bool ETaskList::isCloseHovered() { return notebookclose::isHovered(_lpCloseFont, _fOriginY); }

void ETaskList::DrawCloseButton() { notebookclose::draw(_lpCloseFont, _fOriginY); }

// Lines are tested before the close button, so a line over the button takes the click. Any hovered
// line takes it, including an objective or an answer, even when no question toggles.
bool ETaskList::Check() {
    if (_nMode != kModeHint || !EPointer::isLeftClicked()) return false;
    for (const PlacedLine& placed : PlaceLines()) {
        if (!placed.bHovered) continue;
        ClickQuestion(EPointer::getX(), EPointer::getY(), kTextX, truncated(placed.fBase), _lpObjectiveFont);
        EPointer::ConsumeClick();
        return true;
    }
    if (!isCloseHovered()) return false;
    // While the panel host's sequencer is busy the notebook stays open, but the click is still
    // consumed.
    if (EPanelHost::get()->isSequencerEmpty() && _lpNotebook) _lpNotebook->Close();
    EPointer::ConsumeClick();
    return true;
}

// Finds the first question whose box, at its laid-out place moved by fOffset and nBase, holds (x,
// y). A shown answer is hidden and its reveal reset, so showing it again grows it anew; a hidden
// answer is shown after every other answer is hidden. Either way the layout is marked dirty.
void ETaskList::ClickQuestion(float x, float y, float fOffset, int nBase, EFont* lpFont) {
    if (!_lpObjectives || !lpFont) return;
    for (const auto& lpObjective : *_lpObjectives)
        for (const auto& lpQuestion : lpObjective->_questions) {
            ETextLine& question = lpQuestion->_question;
            const float fLeft = question._fX + fOffset, fTop = question._fY + static_cast<float>(nBase);
            if (!inside(x, y, fLeft, fTop, textBox(question, lpFont, kQuestionWidth))) continue;
            _bLayoutDirty = true;
            ETextLine& answer = lpQuestion->_answer;
            if (answer._bVisible) {
                answer._bVisible = false;
                if (auto* lpAnim = dynamic_cast<EFancyStringAnim*>(answer._lpText.get())) lpAnim->_fRevealedHeight = 0;
            } else {
                // Hiding all answers first leaves this answer as the only one open after the
                // click.
                HideAnswers();
                answer._bVisible = true;
            }
            return;
        }
}
