/*
 * Runs a test bench that builds several interface boxes and a tutorial box whose arrow can be
 * moved with the mouse. GameCheck records where a press started, on the tutorial box for the left
 * button or anywhere for the right one. It sets _ptPress to (-1, -1) on any release. GameDraw
 * calls dragArrow and turnArrow each frame to move or turn the arrow by the pointer's motion since
 * _ptPress, then draws every box. The destructor releases the hint dialog, tutorial box and text
 * box in a fixed order.
 */
#include "game/minigames/EMiniJeuTest.h"

#include "engine/core/KPlatform.h"
#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/player/EBox.h"
#include "game/assets/EFont.h"
#include "game/player/EImgBox.h"
#include "game/player/EImgExpendableBox.h"
#include "game/player/ETextBox.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

const char* const kCaption = "Connect the colored wires";
const char* const kRules =
    "Connect the 3 pairs of colored wires by placing the appropriate tiles on the grid. Right clic to rotate a "
    "tile.\n\nClick on HELP to lower the difficulty.";
const char* const kGreeting =
    "Bonjour\n\nje suis actellement a la recherche du plus somptueux des palaces.\n\nPourriez vous m'aider?";
// The accented letters are Mac Roman bytes (0x8F e grave, 0x8E e acute).
const char* const kTutorial =
    "hello,\n\n\n ceci es un test de tutorial.\nVous devriez voir en dessous de cette zone. Une indication sur la "
    "mani\x8Fre dont le tuto doit es r\x8Eussi\n";

}  // namespace

EMiniJeuTest::EMiniJeuTest(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    _szCaption = kCaption;
    SetRulesText(kRules);
    SetMode(MINIJEU_MODE_AUTO);
    _lpBackground = GetPicture("mg_poltergeist_bg.jpg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    _lpPictureBox = std::make_unique<EImgBox>(GetPicture("dialogbox.png", "png"), 10, 0, 0);
    _lpPictureBox->MoveTo(200, 200);
    std::unique_ptr<EFont> lpFont;
    {
        // The font is fetched under the loader's file lock.
        KScopedLock lock(Loader::_csFile);
        lpFont.reset(EFontBank::getFont("tahoma.ttf", 20));
    }
    _lpTextBox = std::make_unique<ETextBox>(nullptr, "", 350, -1);
    _lpTextBox->SetMargins(10, 10, 5, 5);
    _lpTextBox->UpdateSize();
    _lpTextBox->MoveTo(30, 30);
    _lpTextBox->SetSize(350, 80);
    _lpTextBox->SetText(kGreeting);
    // The text box is moved twice, and only the second position, (100, 400), applies.
    _lpTextBox->MoveTo(100, 400);
    _lpTextBox->SetFont(lpFont.get());  // the box keeps its own copy
    _lpTextBox->SetKeepCentred(true);
    _lpStretchBox = std::make_unique<EImgExpendableBox>(GetPicture("tuto_img_bg.png", "png"), 6, 6, 6, 6, 2, 0, 0);
    _lpStretchBox->SetSize(700, 200);
    _lpChildBoxA = new EBox(10, 10, 60, 20, 2, 2, 2, 2);
    _lpChildBoxB = new EBox(10, 10, 50, 20, 2, 2, 2, 2);
    _lpTextBox->AddChild(_lpChildBoxA);
    _lpTextBox->AddChild(_lpChildBoxB);
    _lpTutoBox = std::make_unique<ETutoBox>(kTutorial, 30, 30, 120, 0);
    _lpTutoBox->Show();
    // The bench's box is a drag target, not a tutorial waiting for its click: kept out of the
    // director's modal pass, which would take the presses meant for it.
    _lpTutoBox->LeaveInputPass();
    // The dialog gets this game, so it is created last, once the game's own boxes exist.
    _lpTestHintDlg = std::make_unique<EMiniJeuHintDlg>(this);
}

void EMiniJeuTest::GameHosted() { _lpTutoBox->UseDirector(Navigation(), Hud()); }

EMiniJeuTest::~EMiniJeuTest() {
    _lpTestHintDlg.reset();
    _lpTutoBox.reset();
    _lpTextBox.reset();  // with its children
}

void EMiniJeuTest::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg.jpg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("dialogbox.png", "png", true, true, false, "pictures/");
    EImageBank::getImage("tuto_img_bg.png", "png", true, true, false, "pictures/");
}

void EMiniJeuTest::GameCheck() {
    // The bench's own hint dialog handles input only while it is at least partly visible.
    if (_lpTestHintDlg->GetBlend() > 0) _lpTestHintDlg->Check();
    const float x = EPointer::getX(), y = EPointer::getY();
    // A left press on the tutorial box starts a drag. It records the pointer and the arrow's
    // current target, then consumes the click.
    if (EPointer::isLeftClicked() && !EPointer::wasDown(1) && _lpTutoBox->IsMouseOver()) {
        _ptPress = EPoint(x, y);
        if (_lpTutoBox->_lpArrow) _ptArrowTarget = EPoint(_lpTutoBox->_lpArrow->_fTargetX, _lpTutoBox->_lpArrow->_fTargetY);
        EPointer::ConsumeLeftClick();
    } else if (EPointer::isPressed(1) && !EPointer::wasDown(0)) {
        _ptPress = EPoint(x, y);
    }
    if (EPointer::isReleased(0) || EPointer::isReleased(1)) {
        // Setting the point to (-1, -1) stops any drag or turn until the next press.
        _ptPress = EPoint(-1, -1);
        EPointer::ConsumeLeftClick();
    }
}

// A drag goes on from where it was last seen: (0, 0) at the start, or inside the screen.
bool EMiniJeuTest::dragAllowed() const { return EPoint(0, 0) <= _ptPress; }

void EMiniJeuTest::dragArrow() {
    if (!(EPointer::wasDown(0) && !EPointer::wasDown(1) && dragAllowed())) return;
    // The movement is cut to whole pixels, and _ptPress stays put while it is zero, so slow motion
    // adds up until it reaches a pixel.
    const int dx = int(EPointer::getX() - _ptPress.x), dy = int(EPointer::getY() - _ptPress.y);
    if (dx == 0 && dy == 0) return;
    _lpTutoBox->SetTarget(_ptArrowTarget.x + float(dx), _ptArrowTarget.y + float(dy));
    // Reads the target back after SetTarget, so the next step builds on the arrow's actual target.
    if (_lpTutoBox->_lpArrow) _ptArrowTarget = EPoint(_lpTutoBox->_lpArrow->_fTargetX, _lpTutoBox->_lpArrow->_fTargetY);
    _ptPress = EPoint(EPointer::getX(), EPointer::getY());
}

void EMiniJeuTest::turnArrow() {
    ETutoBoxArrow* lpArrow = _lpTutoBox->_lpArrow.get();
    if (!(EPointer::wasDown(1) && !EPointer::wasDown(0) && lpArrow && dragAllowed())) return;
    const float tx = lpArrow->_fTargetX, ty = lpArrow->_fTargetY;
    // The turn is the change in angle around the arrow's target, from the last press point to the
    // pointer, cut to whole units. A change under one unit is dropped, and _ptPress stays put so
    // the motion adds up.
    const int a = int(EGeometry::Angle(tx, ty, EPointer::getX(), EPointer::getY())) -
                  int(EGeometry::Angle(tx, ty, _ptPress.x, _ptPress.y));
    if (a == 0) return;
    lpArrow->_fAngle += float(a);
    // The box is positioned again after each turn, because the arrow's angle changed.
    _lpTutoBox->UpdatePosition();
    _ptPress = EPoint(EPointer::getX(), EPointer::getY());
}

void EMiniJeuTest::GameDraw() {
    // The arrow is moved and turned here, once per frame before drawing, not in GameLogic.
    dragArrow();
    turnArrow();
    _lpStretchBox->UpdateSize();
    _lpStretchBox->Layout();
    _lpPictureBox->Draw();
    _lpStretchBox->Draw();
    _lpTextBox->Draw();
    _lpTutoBox->Draw();
    _lpTestHintDlg->Draw();
    // The bench never sets itself resolved, so this check only reports the state the host may have
    // set.
    TestResolved();
}

bool EMiniJeuTest::GameHint(int nLevel) {
    // A hint only resets the bench, and its GameReset does nothing.
    Reset();
    return true;
}
