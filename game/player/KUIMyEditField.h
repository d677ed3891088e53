#pragma once
#include "engine/ui/KUIEditField.h"

class EFont;

// The name entry of the new-player window: the picture "menu_butname.png" behind the text in
// every state, letters and digits only (and the two accented e's of Latin-1), at most 14
// characters, in "tahoma.ttf" at 42 (owned). Enter does not create the player: only the
// window's OK button does.
class KUIMyEditField : public KUIEditField {
public:
    static constexpr int kMaxChars = 14;

    explicit KUIMyEditField(KUIElement* lpParent);
    ~KUIMyEditField() override;

    int32_t filterChar(int32_t nChar) override;
    void onValidate() override;

    // Whether a typed character may join a player name.
    static bool isNameChar(int32_t nChar);

private:
    EFont* _lpFont = nullptr;
};
