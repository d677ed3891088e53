#pragma once

class EFont;
class KUIButton;
class KUIElement;
class KUIImage;
class KUIText;

// The director's HUD widgets: the bar's buttons (inventory arrows, menu, hint, map, envelope,
// diary) and the three message boxes (a message, a mini-game's message, a yes/no question),
// all toolkit elements under one root, all created hidden. Owned by the director, which
// decides when each is shown; the pictures drawn with the bar stay the director's.
// Main thread only.
class ESceneDirectorHud {
public:
    enum EButton {
        BUTTON_LEFT = 0, BUTTON_RIGHT, BUTTON_MENU, BUTTON_HINT, BUTTON_MAP, BUTTON_ENVELOPE, BUTTON_DIARY_CLOSED,
        BUTTON_DIARY_OPEN, BUTTON_MESSAGE_OK, BUTTON_MINIGAME_OK, BUTTON_YES, BUTTON_NO, BUTTON_COUNT
    };

    ESceneDirectorHud();
    ~ESceneDirectorHud();  // the root with every widget, and the faces
    ESceneDirectorHud(const ESceneDirectorHud&) = delete;
    ESceneDirectorHud& operator=(const ESceneDirectorHud&) = delete;

    KUIButton* getButton(EButton nButton) const { return _lpButtons[nButton]; }
    bool isClicked(EButton nButton) const;
    bool isVisible(EButton nButton) const;
    void setVisible(EButton nButton, bool bVisible);
    // A shown widget of the HUD lies under that point.
    bool isWidgetAt(float x, float y) const;

    // The envelope button's count caption ("n/7").
    void SetEnvelopeCount(const char* szCount);
    // The scroll arrows: hidden with the bar, else shown where the inventory can scroll.
    void UpdateArrows(bool bBarShown, int nFirstVisible, int nCells, int nItems);

    // The boxes fade in and out; the yes/no answer (-1 while open, then 1 or 0) is written
    // through lpnAnswer unless its owner has gone (ForgetYesNoAnswer). A box's buttons are
    // shown from its opening to the end of its closing fade, and a click they kept is dropped
    // when the box opens or closes: no button answers for a box that is not open.
    enum EBoxKind { BOX_MESSAGE = 0, BOX_MINIGAME, BOX_YESNO, BOX_COUNT };
    bool isOpen(EBoxKind nBox) const;
    bool isAnyBoxOpen() const;
    // Whether an open box (message, mini-game message, yes or no) lies under that point.
    bool isOpenBoxAt(float x, float y) const;
    void ShowMessage(const char* szText);
    void CloseMessage();
    void ShowMiniGameMessage(const char* szText);
    void CloseMiniGameMessage();
    void ShowYesNo(int* lpnAnswer, const char* szText);
    void CloseYesNo(bool bYes);
    void ForgetYesNoAnswer(int* lpnAnswer);
    // The question belongs to the place that asked it: when the place is left the box goes
    // without an answer. False when no question was open.
    bool DismissYesNo();
    float getYesNoBlend() const;

    class BoxImage;

private:
    void CreateBar();
    void CreateMessageBoxes();
    EFont* KeepFont(EFont* lpFont);
    void OpenBox(EBoxKind nBox, const char* szText, double fDuration);
    void CloseBox(EBoxKind nBox, double fDuration);

    KUIElement* _lpRoot = nullptr;
    KUIButton* _lpButtons[BUTTON_COUNT] = {};
    BoxImage* _lpBoxes[BOX_COUNT] = {};
    KUIText* _lpTexts[BOX_COUNT] = {};
    int* _lpnYesNoAnswer = nullptr;
    // The faces given to the widgets (the widgets do not own them).
    EFont* _lpFonts[8] = {};
};
