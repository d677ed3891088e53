#pragma once
#include <memory>
#include <string>

class EFancyString;

// One positioned line of text of the task list and the diary: where it sits relative to its
// owner's origin, the text object that draws it (made by the owner's layout), its colour and
// whether the owner may recolour it, whether it is shown, the id it stands for and the text
// shown. Main thread only.
class ETextLine {
public:
    ETextLine();
    ~ETextLine();
    ETextLine(const ETextLine&) = delete;
    ETextLine& operator=(const ETextLine&) = delete;

    // Assigns the text id.
    void SetText(const char* szTextId);
    // Sets the colour, and the text object's when there is one.
    void SetColor(float r, float g, float b);

    float _fX = 0, _fY = 0;
    std::unique_ptr<EFancyString> _lpText;  // EFancyString, EFancyStringMultiline or EFancyStringAnim
    bool _bFixedColor = false;
    float _fRed = 1, _fGreen = 1, _fBlue = 1;
    bool _bVisible = true;
    std::string _szTextId;
    std::string _szText;
};
