#pragma once
#include "engine/ui/KUIText.h"

class EFont;
class KGraphic;

// One line of the player list: the player's name, or an empty line named "-EMPTY-". A press
// on a player's line highlights it (a dark band behind the name and a red outline); the
// game's UI callback then takes the highlight off the other lines. Highlighting a line only
// selects that player in the list: the current player changes when the choice is
// confirmed. Owns its font and its band picture.
class KUIMyText : public KUIText {
public:
    static constexpr const char* kEmptyName = "-EMPTY-";
    static constexpr const char* kClassTag = "KUIMyText";

    explicit KUIMyText(KUIElement* lpParent);
    ~KUIMyText() override;

    void onDown() override;
    void draw(float fBlend, const KTransformMatrix* lpMatrix) override;

    // The player's name as the line's text and element name; null or "" makes the line an
    // empty one. The highlight is cleared.
    void setPlayer(const char* szName);
    // The highlight: the selected flag with the red outline, or the black one.
    void setSelected(bool bSelected);
    bool isSelected() const { return _bSelected; }
    bool isEmptyLine() const;

private:
    KGraphic* _lpBand = nullptr;
    bool _bSelected = false;
    EFont* _lpFont = nullptr;
};
