#pragma once
#include <cstdint>
#include <memory>

class KTextFace;

// A retained line of text: it remembers its text, corner, colour and blend and draws itself
// through a text face (an EFont in the game), optionally over a soft dark outline. The
// multi-line and revealing kinds derive from it. The text is copied; the face is only
// referenced. Main thread only.
class EFancyString {
public:
    EFancyString(KTextFace* lpFace, const char* szText, float x, float y, float fBlend, float r, float g, float b);
    EFancyString(const EFancyString&) = delete;
    EFancyString& operator=(const EFancyString&) = delete;

    // The five virtual operations, in the order of their slots.
    virtual ~EFancyString();
    virtual float GetHeight();  // the face's line height
    virtual float GetWidth();   // the width of the text on one line
    virtual void Update();      // nothing for a plain string
    virtual void DrawText();    // the text once, in whatever colour the face holds

    // Once a frame: Update, the 25 outline copies when the outline is on, the text in its
    // colour. Leaves the face white and opaque (colour 1, 1, 1, 1 and opacity 1), which
    // overrides an EFont's own colour and blend; the panels draw with that in mind.
    void Draw();

    float _fX = 0, _fY = 0;
    int32_t _nTag = 0;  // the owner's own number; never read here
    std::unique_ptr<char[]> _szText;
    KTextFace* _lpFace = nullptr;  // not owned
    float _fRed = 1, _fGreen = 1, _fBlue = 1;
    float _fBlend = 1;  // opacity, also the alpha of the colour
    bool _bOutline = false;

protected:
    const char* text() const { return _szText.get(); }
};
