/*
 * The bonsai game builds seven branch parts from a coordinate table, each with a standing and a
 * cut picture, plus the outline polygon that bounds the clicks that count. GameCheck turns a left
 * click inside the outline into a fading snip marker, then either marks the first uncut branch
 * under the pointer for a toggle or sets the failed state. GameLogic frees faded snips and lets
 * branches follow the mouse. CutCount feeds both the counter drawn by GameDraw and IsResolved.
 * Hints lower _nHintCount, and Resolve and GameReset act only on branches below that index.
 */
#include "game/minigames/EMiniJeuBonzai.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

struct Branch {
    float x1, y1, x2, y2;
};
// One row per branch, in picture order: row i pairs with ebonzai_m{i+1} and ebonzai_mr{i+1}. Both
// points are shifted by the play-area offset in the constructor.
const Branch kBranchTable[EMinijeuBonzai::kBranches] = {
    {458, 379, 460, 505}, {591, 365, 614, 473}, {517, 384, 514, 521}, {475, 86, 526, 594},
    {372, 106, 345, 463}, {630, 114, 661, 516}, {342, 189, 346, 503},
};
// Vertices of the polygon outside which GameCheck ignores clicks; they are added as given, without
// the play-area shift.
const float kOutline[9][2] = {{372, 121}, {522, 70}, {681, 90},  {792, 172}, {774, 342},
                              {622, 447}, {501, 448}, {445, 411}, {333, 221}};

}  // namespace

EMinijeuBonzai::EMinijeuBonzai(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("BONZAIMG");
    SetMode(MINIJEU_MODE_AUTO);
    _lpBackground = GetPicture("ebonzai_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(MINIJEU_BONZAI, 1);
    // Template part that snipAt copies for every snip marker; it is neither dragged nor rotated.
    _lpSelection = std::make_unique<EMiniJeuPart>(GetPicture("ebonzai_selection", "png"), 1, 0, 0, 0, 1, 0, 0);
    _lpSelection->_bDraggable = _lpSelection->_bRotatable = false;
    for (int i = 0; i < kBranches; i++) {
        std::string standing = "ebonzai_m" + std::to_string(i + 1), cut = "ebonzai_mr" + std::to_string(i + 1);
        const Branch& b = kBranchTable[i];
        _branches.push_back(std::make_unique<EBonzaiPart>(GetPicture(standing.c_str(), "png"),
                                                          GetPicture(cut.c_str(), "png"), b.x1 - _nPlayAreaX,
                                                          b.y1 - _nPlayAreaY, b.x2 - _nPlayAreaX, b.y2 - _nPlayAreaY));
    }
    // The counter font is loaded under the loaders' file lock, and only when SharedReady;
    // otherwise it stays null and GameDraw skips the counter.
    if (SharedReady()) {
        KScopedLock lock(Loader::_csFile);
        _lpCounterFont.reset(EFontBank::getFont("acmesa.ttf", _nCounterFontSize));
        if (_lpCounterFont) _lpCounterFont->setColor(0, 0, 0, 0.8f);
    }
    for (const auto& p : kOutline) _outline.AddPoint(p[0], p[1]);
    // "Well done!" on the tree's crown, above the pot and the cut branches.
    SetEndTitleArea({350, 150, 780, 300});
    Reset();
}

EMinijeuBonzai::~EMinijeuBonzai() = default;

void EMinijeuBonzai::Preload() {
    PreloadCommon();
    EImageBank::getImage("ebonzai_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("ebonzai_selection", "png", true, true, false, "pictures/");
    for (int i = 1; i <= kBranches; i++) {
        EImageBank::getImage(("ebonzai_m" + std::to_string(i)).c_str(), "png", true, true, false, "pictures/");
        EImageBank::getImage(("ebonzai_mr" + std::to_string(i)).c_str(), "png", true, true, false, "pictures/");
    }
    ESoundBank::getSound("mg_cut_fall", false, true, false);
    ESoundBank::getSound("mg_cut", false, true, false);
}

// The guard keeps a part that is already fading from restarting its fade. The fade runs from the
// current alpha to 0, and GameLogic frees the snip once it is no longer fading and its alpha is 0.
void EMinijeuBonzai::fadeOut(EMiniJeuPart& part) {
    if (part._bFading) return;
    part._lpFade->start(part._fAlpha, 0, 0, 500, 0);
    part._bFading = true;
}

// Centres a copy of the selection on the point: a 40-wide snip at cx 500 gets _fX 480.
std::unique_ptr<EMiniJeuPart> EMinijeuBonzai::snipAt(float cx, float cy) const {
    auto lpSnip = std::make_unique<EMiniJeuPart>(*_lpSelection);
    lpSnip->_fX = cx - lpSnip->_fWidth / 2;
    lpSnip->_fY = cy - lpSnip->_fHeight / 2;
    return lpSnip;
}

void EMinijeuBonzai::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (!_outline.IsInside(x, y)) return;
    // The snip takes the first empty slot. With all seven slots busy, no marker appears, but the
    // click is still handled below.
    for (auto& slot : _snips) {
        if (slot) continue;
        slot = snipAt(x, y);
        fadeOut(*slot);
        break;
    }
    // Only the first standing branch under the pointer is marked. The cut goes through
    // _bTogglePending instead of being applied here, and the return skips the failure below.
    for (auto& lpBranch : _branches) {
        if (!lpBranch->IsInside(x, y) || lpBranch->FinallyCut()) continue;
        lpBranch->_bTogglePending = true;
        TestResolved();
        PlaySound("mg_cut_fall");
        return;
    }
    // Any click inside the outline that finds no uncut branch, including one on an already cut
    // branch, fails the game.
    PlaySound("mg_cut");
    _nState = MINIJEU_STATE_FAILED;
}

void EMinijeuBonzai::GameLogic() {
    for (auto& slot : _snips)
        if (slot && !slot->_bFading && slot->_fAlpha == 0) slot.reset();
    for (auto& lpBranch : _branches) lpBranch->FollowMouse();
}

int EMinijeuBonzai::CutCount() const {
    int n = 0;
    for (const auto& lpBranch : _branches) n += lpBranch->FinallyCut() ? 1 : 0;
    return n;
}

void EMinijeuBonzai::GameDraw() {
    // Drawn only up to the resolved state: the count is right-aligned to x 60 and the literal "/7"
    // starts there, giving for example "3/7".
    if (_nState <= MINIJEU_STATE_RESOLVED && _lpCounterFont) {
        std::string count = std::to_string(CutCount());
        _lpCounterFont->drawTextRight(count.c_str(), 60, 380, 0);
        _lpCounterFont->drawText("/7", 60, 380, 0, -1);
    }
    for (auto& lpBranch : _branches) lpBranch->Draw();
    for (auto& slot : _snips)
        if (slot) slot->Draw();
}

bool EMinijeuBonzai::IsResolved() { return CutCount() == kBranches; }

// Cuts every branch not yet given by a hint and puts a snip on its centre, so that IsResolved
// passes and SetResolved runs while playing. The branches are then set back to uncut with a toggle
// pending, the same path a click takes.
void EMinijeuBonzai::Resolve() {
    for (int i = 0; i < _nHintCount; i++) {
        EBonzaiPart& b = *_branches[i];
        _snips[i] = snipAt(b._fX + b._fWidth / 2, b._fY + b._fHeight / 2);
        b.SetCut(true);
    }
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
    for (int i = 0; i < _nHintCount; i++) {
        _branches[i]->SetCut(false);
        _branches[i]->_bTogglePending = true;
    }
}

// Each hint lowers _nHintCount and toggles the branch at the new index, so the first hint takes
// index 6, the next 5, and so on. Branches from that index up are left alone by Resolve and
// GameReset.
bool EMinijeuBonzai::GameHint(int nLevel) {
    ShowHint(nLevel);
    _nHintCount--;
    EBonzaiPart& b = *_branches[_nHintCount];
    if (!b.FinallyCut()) b._bTogglePending = true;
    Reset();
    return true;
}

// Fades every snip. Each cut branch below _nHintCount gets one pending toggle, and the
// _bTogglePending test keeps a second toggle from cancelling the first. Hinted branches stay cut.
void EMinijeuBonzai::GameReset() {
    for (auto& slot : _snips)
        if (slot) fadeOut(*slot);
    for (int i = 0; i < _nHintCount; i++) {
        EBonzaiPart& b = *_branches[i];
        if (b.FinallyCut() && !b._bTogglePending) b._bTogglePending = true;
    }
}
