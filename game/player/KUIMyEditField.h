#pragma once
#include "engine/ui/KUIEditField.h"

class EFont;

// The name entry of the new-player window: the picture "menu_butname.png" behind the text in
// every state, letters and digits only (and the two accented e's of Latin-1), at most 14
// characters, in "tahoma.ttf" at 42 (owned). Enter validates the name: the window's owner
// reads it as a press of OK.
class KUIMyEditField : public KUIEditField {
public:
    static constexpr int kMaxChars = 14;

    explicit KUIMyEditField(KUIElement* lpParent);
    ~KUIMyEditField() override;

    int32_t filterChar(int32_t nChar) override;
    void onValidate() override;

    // Whether Enter validated the field since the last call (the flag is cleared).
    bool takeValidated();
    // The toolkit buttons' clicks counted when Enter last validated (the press's turn among
    // the frame's clicks).
    uint32_t getValidatedAfter() const { return _nValidatedAfter; }

    // Whether a typed character may join a player name.
    static bool isNameChar(int32_t nChar);

private:
    EFont* _lpFont = nullptr;
    uint32_t _nValidatedAfter = 0;
};
