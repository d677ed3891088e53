#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/KEasedValue.h"
#include "game/player/EImgBox.h"

class EFont;
class EMiniJeuBase;
class ETextBox;
class KGraphic;

// The dialog the host's help zone opens over a game: buy the first or second hint, skip the
// game, or close. After the second hint it turns into a yes/no question about skipping.
//
// A tree of layout boxes on the dialog picture, kept centred on (512, 384): the question,
// then a row with the get-hint button above the hints-left line and the skip button, then
// the no-thanks button. The yes/no form keeps the question and a row of the skip and
// no-thanks texts.
class EMiniJeuHintDlg : public EImgBox {
public:
    explicit EMiniJeuHintDlg(EMiniJeuBase* lpGame);
    ~EMiniJeuHintDlg() override;

    void Show();
    void Hide();
    // Button handling on a fresh left press over the dialog; consumes the mouse buttons.
    void Check();
    // Advances the fade by the frame time, then draws the picture and the tree.
    void Draw() override;
    float GetBlend() const { return _fBlend; }
    // Advances the fade by ms (Draw uses the frame time).
    void Advance(double fMs);

    // A box's rectangle (x1, y1, x2, y2); empty (x1 = x2) for a box that is gone.
    struct Rect {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool contains(float x, float y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
    };
    static Rect RectOf(EBox* lpBox);
    Rect DialogRect() { return RectOf(this); }
    Rect HintButtonRect() { return RectOf(_lpHintButton); }
    Rect SkipButtonRect() { return RectOf(_lpSkipButton); }
    Rect NoButtonRect() { return RectOf(_lpNoButton); }
    // The question and the hints-left line as shown (the line is empty in the yes/no form).
    std::string GetQueryText() const;
    std::string GetCounterText() const;
    bool IsYesNo() const { return _lpHintButton == nullptr; }

    // "MINIGAME_HINT_NUMBER" with its one number placeholder replaced by hand: the text is
    // never used as a format.
    static std::string FillNumber(const char* szText, int nNumber);

    // The dialog's fonts: a bitmap font by name with a size of 0, else an outline font
    // file at a size. Replaceable by tests (default: the font bank once the shared
    // mini-game assets are ready, else none).
    static std::function<EFont*(const char*, int)> _getFont;

    // Boxes of the tree (the tree owns them).
    EBox* _lpSkipButton = nullptr;
    EBox* _lpHintButton = nullptr;  // null in the yes/no form
    EBox* _lpNoButton = nullptr;
    ETextBox* _lpCounterText = nullptr;  // null in the yes/no form
    ETextBox* _lpQueryText = nullptr;
    bool _bYesNoPending = false;

private:
    void BuildTree();
    ETextBox* MakeButtonText(const char* szId, float fWidth);
    EImgBox* MakeHaloButton(const char* szId);
    void TurnIntoYesNo();
    void SetTexts();
    static void Resize(EBox* lpChanged);
    static std::string text(const char* szId);

    std::unique_ptr<EFont> _lpQueryFont, _lpCounterFont, _lpButtonFont;
    EMiniJeuBase* _lpGame;
    KEasedValue _fade;  // the dialog's blend (EBox::_fBlend follows it)
    EBox* _lpRow = nullptr;
    EBox* _lpColumn = nullptr;  // the get-hint button over the hints-left line
};
