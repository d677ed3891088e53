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

constexpr float kHoverRed = 0.55f, kHoverGreen = 0.12f, kHoverBlue = 0.1f;

int truncated(float f) { return static_cast<int>(f); }

// Makes the line's wrapped text object when it has none; answers its height.
float layoutLine(ETextLine& line, float x, float y, float fWidth, EFont* lpFont) {
    line._fX = x;
    line._fY = y;
    if (!line._lpText)
        line._lpText = std::make_unique<EFancyStringMultiline>(lpFont, line._szText.c_str(), 0, fWidth,
                                                               0, 1, line._fRed, line._fGreen, line._fBlue);
    return line._lpText->GetHeight();
}

}  // namespace

void ETaskList::Layout() {
    _bLayoutDirty = false;
    if (!_lpObjectives) return;
    float y = 0;
    for (const auto& lpObjective : *_lpObjectives) {
        y += layoutLine(lpObjective->_line, kObjectiveX, y, kColumnWidth, _lpObjectiveFont) + 5;
        for (const auto& lpQuestion : lpObjective->_questions) {
            y += layoutLine(lpQuestion->_question, kQuestionX, y, kQuestionWidth, _lpQuestionFont) + 5;
            ETextLine& answer = lpQuestion->_answer;
            if (!answer._bVisible) continue;
            answer._fX = kAnswerX;
            answer._fY = y;
            if (!answer._lpText)
                answer._lpText = std::make_unique<EFancyStringAnim>(_lpQuestionFont, answer._szText.c_str(), 0,
                                                                    kColumnWidth, 0, 1, answer._fRed, answer._fGreen,
                                                                    answer._fBlue);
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
        const float w = _lpObjectiveFont->getTextWidth(line._szText.c_str(), 0, 1, -1);
        const bool bHovered = px > x && px <= x + w && py > y && py < y + fLineHeight;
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

void ETaskList::Draw() {
    if (_nMode != kModeHint) return;
    DrawTitles();
    if (_bLayoutDirty && hasObjectives()) Layout();
    if (_lpObjectiveFont) _lpObjectiveFont->setColor(1, 1, 1, 1);
    for (const PlacedLine& placed : PlaceLines()) {
        ETextLine& line = *placed.lpLine;
        if (!line._bFixedColor) {
            // The line under the pointer (a question just clicked stays under it) turns dark
            // red: light grey would fade into the page.
            if (placed.bHovered)
                line.SetColor(kHoverRed, kHoverGreen, kHoverBlue);
            else
                line.SetColor(0, 0, 0);
        }
        if (!line._lpText) continue;
        line._lpText->_fX = placed.x;
        line._lpText->_fY = placed.y;
        line._lpText->Draw();
    }
    DrawCloseButton();
}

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

bool ETaskList::Check() {
    if (_nMode != kModeHint || !EPointer::isLeftClicked()) return false;
    for (const PlacedLine& placed : PlaceLines()) {
        if (!placed.bHovered) continue;
        ClickQuestion(EPointer::getX(), EPointer::getY(), kTextX, truncated(placed.fBase), _lpObjectiveFont);
        EPointer::ConsumeClick();
        return true;
    }
    if (!isCloseHovered()) return false;
    if (EPanelHost::get()->isSequencerEmpty() && _lpNotebook) _lpNotebook->Close();
    EPointer::ConsumeClick();
    return true;
}

void ETaskList::ClickQuestion(float x, float y, float fOffset, int nBase, EFont* lpFont) {
    if (!_lpObjectives || !lpFont) return;
    for (const auto& lpObjective : *_lpObjectives)
        for (const auto& lpQuestion : lpObjective->_questions) {
            ETextLine& question = lpQuestion->_question;
            const char* szText = question._szText.c_str();
            const float w = lpFont->getTextWidth(szText, 0, 1, -1);
            const float h =
                static_cast<float>(lpFont->getTextBoxHeight(szText, 0, truncated(kQuestionWidth), 0, 0, 1, -1));
            const float fLeft = question._fX + fOffset, fTop = question._fY + static_cast<float>(nBase);
            if (!(x > fLeft && x <= fLeft + w && y > fTop && y < fTop + h)) continue;
            _bLayoutDirty = true;
            ETextLine& answer = lpQuestion->_answer;
            if (answer._bVisible) {
                answer._bVisible = false;
                if (auto* lpAnim = dynamic_cast<EFancyStringAnim*>(answer._lpText.get())) lpAnim->_fRevealedHeight = 0;
            } else {
                HideAnswers();
                answer._bVisible = true;
            }
            return;
        }
}
