#pragma once
#include <memory>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EPoint.h"

class EBox;
class EImgBox;
class EImgExpendableBox;
class EMiniJeuHintDlg;
class ETextBox;
class ETutoBox;

// A test bench for the interface boxes: a text box with two child boxes, a picture box, a
// stretchable box, a tutorial box whose arrow is dragged with the left button and turned
// with the right one, and a hint dialog of its own. It is never won nor lost; the player
// leaves it through the host. No game number. Automatic mode.
class EMiniJeuTest : public EMiniJeuBase {
public:
    explicit EMiniJeuTest(EMiniJeuHooks hooks = {});
    ~EMiniJeuTest() override;
    static void Preload();

    bool IsResolved() override { return _nState == MINIJEU_STATE_RESOLVED; }
    void Resolve() override {}
    bool GameHint(int nLevel) override;
    void GameReset() override {}

    std::unique_ptr<ETextBox> _lpTextBox;
    EBox* _lpChildBoxA = nullptr;  // children of the text box
    EBox* _lpChildBoxB = nullptr;
    std::unique_ptr<EImgBox> _lpPictureBox;
    std::unique_ptr<EImgExpendableBox> _lpStretchBox;
    std::unique_ptr<ETutoBox> _lpTutoBox;
    std::unique_ptr<EMiniJeuHintDlg> _lpTestHintDlg;
    EPoint _ptPress{0, 0};
    EPoint _ptArrowTarget{0, 0};

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
    // The tutorial box clears the director's pointer and hover texts from now on.
    void GameHosted() override;

private:
    bool dragAllowed() const;
    void dragArrow();
    void turnArrow();
};
