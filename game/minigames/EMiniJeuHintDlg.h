#pragma once
#include <memory>
#include <string>

#include "engine/core/KEasedValue.h"

class EFont;
class EMiniJeuBase;
class KGraphic;

// The dialog the host's help zone opens over a game: buy the first or second hint, skip the
// game, or close. After the second hint it turns into a yes/no question about skipping.
// The dialog is centred on (512, 384); its buttons are laid out in fixed rows inside it.
class EMiniJeuHintDlg {
public:
    explicit EMiniJeuHintDlg(EMiniJeuBase* lpGame);
    ~EMiniJeuHintDlg();

    void Show();
    void Hide();
    // Button handling on a fresh left press over the dialog; consumes the mouse buttons.
    void Check();
    // Advances the fade by the frame time and draws.
    void Draw();
    float GetBlend() const { return _fBlend; }
    // Advances the fade by ms (Draw uses the frame time).
    void Advance(double fMs);

    // The rectangles of the dialog and its buttons (x1, y1, x2, y2); a button that is gone
    // (the get-hint button of the yes/no form) has x1 = x2.
    struct Rect {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool contains(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    };
    Rect _dialog, _hintButton, _skipButton, _noButton;
    std::string _szQuery;    // the question
    std::string _szCounter;  // the hints-left line
    bool _bYesNoPending = false;
    bool _bYesNo = false;

    // "MINIGAME_HINT_NUMBER" with its one number placeholder replaced by hand: the text is
    // never used as a format.
    static std::string FillNumber(const char* szText, int nNumber);

private:
    void layout();
    void drawTexts();
    static std::string text(const char* szId);

    EMiniJeuBase* _lpGame;
    KEasedValue _fade;
    float _fBlend = 0;
    KGraphic* _lpPicture = nullptr;
    KGraphic* _lpHalo = nullptr;  // behind the get-hint and skip buttons of the hint form
    std::unique_ptr<EFont> _lpQueryFont, _lpCounterFont, _lpButtonFont;
};
