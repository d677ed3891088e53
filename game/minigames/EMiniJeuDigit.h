#pragma once
#include <memory>

class EFont;
class KGraphic;

// A 0 to 9 selector: the digit between a plus button above and a minus button below.
// A click on the digit or on plus adds one, on minus takes one away, both wrapping.
class EMiniJeuDigit {
public:
    // The font is copied; null measures with a 20-pixel digit and a 32-pixel line (tests).
    EMiniJeuDigit(const EFont* lpFont, float fScale, float fHeight);
    ~EMiniJeuDigit();

    void Measure();
    void SetPosition(int x, int y);
    void SetValue(int nValue);
    int GetValue() const { return _nValue; }
    void Increment() { SetValue((_nValue + 1) % 10); }
    void Check();
    void Draw();
    float GetWidth() const;
    float GetLeft() const;
    // The y at which the digit is drawn.
    float GetDigitTop() const { return _fY + _nLineHeight - _nDigitHeight; }

    std::unique_ptr<EFont> _lpFont;
    KGraphic* _lpPlus = nullptr;
    KGraphic* _lpMinus = nullptr;
    float _fPlusX = 0, _fPlusY = 0, _fMinusX = 0, _fMinusY = 0;
    float _fX = 0, _fY = 0;
    float _fScale;
    int _nButtonWidth = 0, _nButtonHeight = 0;
    int _nMargin = 5;
    int _nWidestDigit = 0;
    int _nValue = 0;
    int _nDigitWidth = 0;
    int _nDigitHeight = 0;
    int _nLineHeight = 32;

private:
    int glyphWidth(int nDigit) const;
};
