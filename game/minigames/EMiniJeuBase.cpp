/*
 * Runs the parts every mini-game shares: the single live game, the shared panel pictures and
 * fonts, the texts and hints, the won flag and the end sequence. A constructor registers its game
 * as the live one and, once the shared assets are ready, makes the hint icons and end sounds; the
 * host then calls TakeHost. Each frame the host drives Check, Logic and Draw, which give the
 * derived game the pointer relative to its play area. Once the state reaches resolved, failed or
 * ended, UpdateEndSequence plays the ending and reports when it is over. Hooks, when set, replace
 * the picture bank, the sound bank, the HUD messages and the music stop.
 */
#include "game/minigames/EMiniJeuBase.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/EDirectorHud.h"
#include "game/scene/EDirectorNavigation.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

// Set by the constructor and cleared by the destructor; FindPicture and PlaySound go through its
// hooks.
EMiniJeuBase* EMiniJeuBase::_lpCurrent = nullptr;
// Filled by InitSharedPiece and emptied by FreeShared; bReady tells constructors and SetRulesText
// whether the assets may be used.
EMiniJeuShared EMiniJeuBase::_shared;

namespace {

KSound* bankSound(const char* szName) { return ESoundBank::getSound(szName, false, false, false); }

std::string gameText(const char* szId) {
    return lookUpString(szId, "");
}

// Draws a caption centred between x1 and x2 from the top y.
void caption(EFont* lpFont, const std::string& text, int x1, int x2, int y) {
    // Nothing is drawn without a font, as between pieces 0 and 3 of InitSharedPiece, or for an
    // empty text.
    if (lpFont && !text.empty()) lpFont->drawTextBox(text.c_str(), x1, x2, y, 2, 0, -1);
}

KGraphic* sharedPicture(const char* szName) {
    KGraphic* lpPicture = EImageBank::getImage(szName, "png", false, false, false, "pictures/");
    // Unlike GetPicture this only logs; the draws here test the shared pictures for null.
    if (!lpPicture) KPlatform::writeLog("MiniJeu: missing picture %s", szName);
    return lpPicture;
}

}  // namespace

namespace {

void playEndSound(KSound* lpSound) {
    if (lpSound) lpSound->playSample();
}

}  // namespace

KGraphic* EMiniJeuBase::ReplaceVictoryBackground(KGraphic* lpPicture) {
    std::swap(lpPicture, _shared.lpVictoryBackground);
    return lpPicture;
}

KGraphic* EMiniJeuBase::FindPicture(const char* szName, const char* szExtension) {
    if (_lpCurrent && _lpCurrent->_hooks.getPicture) return _lpCurrent->_hooks.getPicture(szName, szExtension);
    return EImageBank::getImage(szName, szExtension, false, false, false, "pictures/");
}

KGraphic* EMiniJeuBase::GetPicture(const char* szName, const char* szExtension) {
    KGraphic* lpPicture = FindPicture(szName, szExtension);
    // The name is logged before the assertion, so it reaches the log even when the assertion ends
    // the program.
    if (!lpPicture) {
        KPlatform::writeLog("MiniJeu: missing picture %s", szName);
        K_ASSERT(lpPicture != nullptr);
    }
    return lpPicture;
}

void EMiniJeuBase::PlaySound(const char* szName) {
    if (_lpCurrent && _lpCurrent->_hooks.playSound) {
        _lpCurrent->_hooks.playSound(szName);
    } else if (KSound* lpSound = bankSound(szName)) {
        lpSound->playSample();
    }
}

EMiniJeuBase::EMiniJeuBase(EMiniJeuHooks hooks) : _hooks(std::move(hooks)) {
    KPlatform::writeLog("MiniJeu start");
    if (_lpCurrent) {
        KPlatform::writeLog("MiniJeu: a game is already running (%s); only one game at a time",
                            _lpCurrent->_szCaption.c_str());
        K_ASSERT(_lpCurrent == nullptr);
    }
    _lpCurrent = this;
    _lpPanel = _shared.lpPanelAuto;
    // Before the shared assets are ready, the icons and sounds stay null: DrawInterface skips the
    // icons and the ending plays no sound.
    if (_shared.bReady) {
        _lpHintIcon1 = std::make_unique<EMiniJeuPart>("mg_hint2", 4, 0, 0, 1, 0, 0);
        _lpHintIcon2 = std::make_unique<EMiniJeuPart>("mg_hint3", 4, 0, 0, 1, 0, 0);
        for (auto* lpIcon : {_lpHintIcon1.get(), _lpHintIcon2.get()}) {
            // Both icons sit at y 561, the top of the panel DrawInterface draws, and start hidden.
            lpIcon->_fX = 0, lpIcon->_fY = 561;
            lpIcon->Hide();
        }
        _lpSuccessSound = bankSound("mg_success");
        _lpFailSound = bankSound("ghostappear");
    }
}

EMiniJeuBase::~EMiniJeuBase() {
    KPlatform::writeLog("MiniJeu stop: %s", _szCaption.c_str());
    // Only the registered game clears the slot, so destroying a second game leaves the first one
    // registered.
    if (_lpCurrent == this) _lpCurrent = nullptr;
}

void EMiniJeuBase::TakeHost(EDirectorNavigation* lpNavigation, EDirectorHud* lpHud) {
    _lpNavigation = lpNavigation;
    _lpHud = lpHud;
    GameHosted();
}

std::string EMiniJeuBase::WonFlagKey(int nNumber) { return "mg_gameresolved_" + std::to_string(nNumber); }

void EMiniJeuBase::LoadTexts(const char* szTextId) {
    // Each key is a prefix plus the text id, such as CAPTION_ followed by the id. A missing
    // required text is logged and asserted; a missing optional one becomes empty.
    auto text = [szTextId](const char* szPrefix, bool bRequired, bool& bFound) -> std::string {
        std::string key = std::string(szPrefix) + szTextId;
        const char* szText = lookUpString(key.c_str(), nullptr);
        bFound = szText != nullptr;
        if (!szText && bRequired) {
            KPlatform::writeLog("MiniJeu: missing text %s", key.c_str());
            K_ASSERT(szText != nullptr);
        }
        return szText ? szText : "";
    };
    bool bFound;
    _szCaption = text("CAPTION_", true, bFound);
    SetRulesText(text("RULES_", true, bFound).c_str());
    _szHint1 = text("HINT1_", true, bFound);
    _szHint2 = text("HINT2_", false, bFound);
    std::string query = text("HINTQUERY1_", false, bFound);
    // A hint query is replaced only when its text is found, so a query set before stays otherwise.
    if (bFound) _szHintQuery1 = query;
    query = text("HINTQUERY2_", false, bFound);
    if (bFound) _szHintQuery2 = query;
}

int EMiniJeuBase::FitFontSize(const std::function<float(int)>& measure, int nStart, int nFloor, float fAvailable,
                              bool& bClipped) {
    int nSize = nStart;
    while (measure(nSize) > fAvailable && nSize > nFloor) nSize--;
    // The final size is measured once more to tell whether even the floor size overflows.
    bClipped = measure(nSize) > fAvailable;
    return nSize;
}

void EMiniJeuBase::SetMode(int nMode) {
    _nMode = nMode;
    if (nMode == MINIJEU_MODE_SUBMIT) {
        _lpPanel = _shared.lpPanelSubmit;
        _fRulesX = 252, _fRulesY = 677, _fRulesWidth = 560, _fRulesHeight = 83;
    } else {
        _lpPanel = _shared.lpPanelAuto;
        _fRulesX = 284, _fRulesY = 663, _fRulesWidth = 466, _fRulesHeight = 88;
    }
    // The rules are fitted to the box they are finally shown in.
    if (!_szRules.empty()) SetRulesText(std::string(_szRules).c_str());
}

void EMiniJeuBase::SetGameNumber(int nNumber, int nWinsNeeded) {
    _nGameNumber = nNumber;
    _nWinsNeeded = nWinsNeeded;
    if (nNumber == MINIJEU_NONE) return;
    std::string key = WonFlagKey(nNumber);
    // The flag is made only when it is absent, so earlier wins are kept. With 3 wins needed it
    // starts at -2, and SetResolved raises it to -1, then 0, then 1.
    if (!EGlobalBank::hasValue(key.c_str()))
        EGlobalBank::addValue(key.c_str(), std::to_string(1 - nWinsNeeded).c_str(), false);
}

void EMiniJeuBase::SetResolved() {
    _nState = MINIJEU_STATE_RESOLVED;
    if (_nGameNumber == MINIJEU_NONE) return;
    std::string key = WonFlagKey(_nGameNumber);
    int v = EGlobalBank::getIntValue(key.c_str(), 0);
    // The flag stops at 1, the won value, however many more wins follow.
    if (v < 1) EGlobalBank::setValue(key.c_str(), std::to_string(v + 1).c_str());
}

bool EMiniJeuBase::TestResolved() {
    // Resolved, failed and ended games answer from their state without asking IsResolved again;
    // only resolved counts as true.
    if (_nState >= MINIJEU_STATE_RESOLVED) return _nState == MINIJEU_STATE_RESOLVED;
    if (_nState == MINIJEU_STATE_NOTSTARTED) return false;
    if (IsResolved()) {
        SetResolved();
        return true;
    }
    // In submit mode a negative test is a failed attempt when _bFailOnWrongSubmit is set; in auto
    // mode play goes on.
    if (_nMode == MINIJEU_MODE_SUBMIT && _bFailOnWrongSubmit) _nState = MINIJEU_STATE_FAILED;
    return false;
}

void EMiniJeuBase::Reset() {
    // A won game is not reset.
    if (_nState == MINIJEU_STATE_RESOLVED) return;
    // A failure or end whose end screen is still pending or running is not cut short;
    // UpdateEndSequence calls Reset itself once it is over.
    if ((_nState == MINIJEU_STATE_FAILED || _nState == MINIJEU_STATE_ENDED) && (_bEndScreenPending || _lpEndCounter))
        return;
    _bEndScreenPending = _bShowEndScreen;
    _lpEndSound = nullptr;
    _bEndAnnounced = false;
    GameReset();
    if (_nState != MINIJEU_STATE_NOTSTARTED) _nState = MINIJEU_STATE_PLAYING;
}

// Returns true only when the ending is over. For a win with an end screen, the first call plays
// the success sound, stops the music and starts the counter; later calls return false until the
// counter completes, and the next pass returns true. A failure that does not end the game resets
// it instead.
bool EMiniJeuBase::UpdateEndSequence() {
    if (_nState < MINIJEU_STATE_RESOLVED) return false;
    if (_lpEndCounter) {
        if (!_lpEndCounter->isCompleted()) return false;
        _lpEndCounter.reset();
        if (_bEndScreenPending) {
            _bEndScreenPending = false;
        } else if (_nState == MINIJEU_STATE_FAILED && !_bFailEnds) {
            Reset();
            return false;
        }
    }
    // An ended game, or one without an end screen, skips the screen.
    if (_nState == MINIJEU_STATE_ENDED || !_bShowEndScreen) _bEndScreenPending = false;
    if (!_bEndAnnounced) {
        _bEndAnnounced = true;
        _lpEndSound = _nState == MINIJEU_STATE_RESOLVED ? _lpSuccessSound
                      : _nState == MINIJEU_STATE_FAILED ? _lpFailSound
                                                        : nullptr;
        if (_nState != MINIJEU_STATE_ENDED) (_hooks.playEndSound ? _hooks.playEndSound : playEndSound)(_lpEndSound);
        // This method stops the music only when the game is over for good; a failure that restarts
        // keeps it playing.
        if (_nState == MINIJEU_STATE_RESOLVED || (_nState == MINIJEU_STATE_FAILED && _bFailEnds)) {
            if (_hooks.stopMusic)
                _hooks.stopMusic();
            else if (_lpNavigation)
                _lpNavigation->SetMusic(0, false);
        }
    }
    if (_bEndScreenPending) {
        _lpEndCounter = std::make_unique<KEasedValue>();
        // Draw advances this counter by the frame time; this method waits until it completes.
        _lpEndCounter->start(1, 0, 0, _fEndDuration, 0);
        return false;
    }
    if (_nState == MINIJEU_STATE_FAILED && !_bFailEnds) {
        Reset();
        return false;
    }
    return true;
}

const char* EMiniJeuBase::GetHintText() const {
    // Returns the text of the next hint: hint 1 at level 0, hint 2 at level 1, and nothing after
    // that.
    if (_nHintLevel == 0) return _szHint1.c_str();
    if (_nHintLevel == 1) return _szHint2.c_str();
    return "";
}

void EMiniJeuBase::SkipToSolved() {
    if (_nState < 0 || _nState >= MINIJEU_STATE_RESOLVED) return;
    Resolve();
    TestResolved();
}

void EMiniJeuBase::GiveHint(int nLevel) {
    if ((nLevel == MINIJEU_HINT_FIRST || nLevel == MINIJEU_HINT_SECOND) && GameHint(nLevel)) return;
    if (nLevel == MINIJEU_HINT_SKIP) {
        GameSkip();
        return;
    }
    KPlatform::writeLog("%s: hint level %d", HintLogName().c_str(), nLevel);
    KPlatform::assertFailed(__FILE__, __LINE__);
}

std::string EMiniJeuBase::HintLogName() const {
    const char* szMangled = typeid(*this).name();
    int nStatus = 0;
    // The demangler allocates with malloc, so its result is released with std::free; if demangling
    // fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(szMangled, nullptr, nullptr, &nStatus),
                                                      std::free);
    return nStatus == 0 && demangled ? demangled.get() : szMangled;
}

void EMiniJeuBase::showMessage(const char* szText) {
    if (_hooks.showMessage)
        _hooks.showMessage(szText);
    else if (_lpHud)
        _lpHud->ShowMiniGameMessage(szText);
}

void EMiniJeuBase::ShowHint(int nLevel) {
    // Silent once the hint level passes 2, as after the skip, or once the ending has begun.
    if (_nHintLevel > 2 || _nState >= MINIJEU_STATE_RESOLVED) return;
    // A hint is shown only after its level has been reached; asking for hint 2 at level 1 plays
    // the forbid sound.
    if ((nLevel == 1 && _nHintLevel >= 1) || (nLevel == 2 && _nHintLevel >= 2)) {
        const std::string& hint = nLevel == 1 ? _szHint1 : _szHint2;
        bool& bQueryPending = nLevel == 1 ? _bHintQuery1Pending : _bHintQuery2Pending;
        const std::string& query = nLevel == 1 ? _szHintQuery1 : _szHintQuery2;
        if (!hint.empty()) {
            showMessage(hint.c_str());
        } else if (bQueryPending && !query.empty()) {
            bQueryPending = false;
            showMessage(query.c_str());
        } else {
            PlaySound("mg_forbid");
        }
        return;
    }
    PlaySound("mg_forbid");
}

void EMiniJeuBase::GameStart() {
    _nState = MINIJEU_STATE_PLAYING;
    // The click that starts the game is consumed, so it is not also taken as a move.
    EPointer::ConsumeClick();
}

void EMiniJeuBase::Check() {
    if (!EPointer::hasButtonChanged()) return;
    // The game reads pointer positions relative to its play area; the offset is cleared afterwards
    // so later readers get screen positions.
    EPointer::SetOffset(float(_nPlayAreaX), float(_nPlayAreaY));
    if (_nState == MINIJEU_STATE_NOTSTARTED)
        GameStart();
    else if (_nState < MINIJEU_STATE_RESOLVED)
        GameCheck();
    EPointer::SetOffset(0, 0);
}

void EMiniJeuBase::Logic() {
    if (_nState == MINIJEU_STATE_NOTSTARTED) return;
    // The success or failure stars run during the ending, and GameLogic keeps running after the
    // win, unlike GameCheck.
    if (_nState == MINIJEU_STATE_RESOLVED && _shared.lpStarsSuccess) _shared.lpStarsSuccess->Logic();
    if (_nState == MINIJEU_STATE_FAILED && _shared.lpStarsFail) _shared.lpStarsFail->Logic();
    EPointer::SetOffset(float(_nPlayAreaX), float(_nPlayAreaY));
    GameLogic();
    EPointer::SetOffset(0, 0);
}

void EMiniJeuBase::DrawBackground() {
    if (_lpBackground)
        _lpBackground->drawRegionBlended(0, 0, _lpBackground->getWidth(), _lpBackground->getHeight(),
                                         int16_t(_nBackgroundX), int16_t(_nBackgroundY), false, false);
}

void EMiniJeuBase::DrawInterface() {
    // Fixed screen positions: the panel at y 561, its halo at 579, and the submit halo only in
    // submit mode.
    if (_lpPanel) _lpPanel->drawRegionBlended(0, 0, _lpPanel->getWidth(), _lpPanel->getHeight(), 0, 561, false, false);
    if (_lpHintIcon1) _lpHintIcon1->Draw();
    if (_lpHintIcon2) _lpHintIcon2->Draw();
    const EMiniJeuShared& sh = _shared;
    if (sh.lpPanelHalo)
        sh.lpPanelHalo->drawRegionBlended(0, 0, sh.lpPanelHalo->getWidth(), sh.lpPanelHalo->getHeight(), 0, 579, false,
                                          false);
    if (_nMode == MINIJEU_MODE_SUBMIT && sh.lpSubmitHalo)
        sh.lpSubmitHalo->drawRegionBlended(0, 0, sh.lpSubmitHalo->getWidth(), sh.lpSubmitHalo->getHeight(), 387, 603,
                                           false, false);
    DrawRules();
    caption(sh.lpButtonFont, sh.szExit, 98, 161, 678);
    caption(sh.lpButtonFont, sh.szReset, 37, 96, 622);
    caption(sh.lpButtonFont, sh.szHelp, 916, 981, 677);
    if (_nMode == MINIJEU_MODE_SUBMIT) caption(sh.lpButtonFont, sh.szSubmit, 479, 546, 634);
}

// The rules centred in their box; a text that does not fit even at the floor size starts at
// the box's top.
void EMiniJeuBase::DrawRules() {
    if (!_lpRulesFont || _szRules.empty()) return;
    const int x1 = int(_fRulesX), x2 = int(_fRulesX + _fRulesWidth);
    const float h = float(_lpRulesFont->getTextBoxHeight(_szRules.c_str(), x1, x2, 0, 2, 0, -1));
    // A 60-pixel text in the 88-pixel auto box is set at 663 + 14 = 677; a taller text starts at
    // the top and runs below the box.
    const float y = h < _fRulesHeight ? _fRulesY + (_fRulesHeight - h) / 2 : _fRulesY;
    _lpRulesFont->drawTextBox(_szRules.c_str(), x1, x2, int(y), 2, 0, -1);
}

void EMiniJeuBase::Draw() {
    // The order gives the layering: background, pieces or scenery, panel or skip bar, overlays,
    // then the end screen on top.
    DrawBackground();
    if (!_bHidePieces)
        GameDraw();
    else
        GameDrawScenery();
    if (!_bSkipBarOnly) {
        DrawInterface();
    } else {
        const EMiniJeuShared& sh = _shared;
        if (sh.lpSkipBar)
            sh.lpSkipBar->drawRegionBlended(0, 0, sh.lpSkipBar->getWidth(), sh.lpSkipBar->getHeight(), 0, 668, false, false);
        if (sh.lpButtonFont && !sh.szSkip.empty()) sh.lpButtonFont->drawTextCentered(sh.szSkip.c_str(), 0, 249, 702, 2);
    }
    if (_nState == MINIJEU_STATE_NOTSTARTED && !_bHidePieces) GameDrawBeforeStart();
    if (!_bHidePieces) GameDrawOverlay();
    if (_nState >= MINIJEU_STATE_RESOLVED && _lpEndCounter) {
        // The end counter moves only here, so the ending advances with drawn frames; a hidden
        // title still lets it run.
        _lpEndCounter->move(SceneFrameTime());
        if (!_bHideEndTitle) DrawEndScreen();
    }
}

void EMiniJeuBase::InitShared() {
    for (int i = 0; i < kSharedPieces; i++) InitSharedPiece(i);
}

// Each title alone, and its layer apart: rendering the titles takes tens of milliseconds, too
// long for a frame of the start.
void EMiniJeuBase::InitSharedPiece(int nPiece) {
    EMiniJeuShared& sh = _shared;
    switch (nPiece) {
    case 0:
        sh.lpPanelAuto = sharedPicture("mg_ihm");
        sh.lpPanelSubmit = sharedPicture("mg_ihm_submit");
        sh.lpPanelHalo = sharedPicture("mg_ihm_halo");
        sh.lpSubmitHalo = sh.lpSkipBar = sharedPicture("mg_ihm_submit_halo");
        sh.lpVictoryBackground = sharedPicture("mg_victory_bg.jpg");
        sh.szExit = gameText("MINIGAME_EXIT"), sh.szSubmit = gameText("MINIGAME_SUBMIT");
        sh.szReset = gameText("MINIGAME_RESET"), sh.szSkip = gameText("MINIGAME_SKIP");
        sh.szHelp = gameText("MINIGAME_HELP");
        sh.szSuccess = gameText("MINIGAME_SUCCES"), sh.szFail = gameText("MINIGAME_FAIL");
        // The font is dropped here and made again in piece 3, so captions are not drawn in
        // between.
        delete sh.lpButtonFont;
        sh.lpButtonFont = nullptr;
        break;
    case 1:
        RenderTitle(false);
        break;
    case 2:
        RenderTitle(true);
        break;
    case 3:
        MakeLayers();
        MakeStars();
        sh.lpButtonFont = EFontBank::getFont("NITECLUB.TTF", 32);
        if (sh.lpButtonFont) sh.lpButtonFont->setColor(0, 0, 0, 0.9f);
        // Set last, so games made afterwards get hint icons and sounds and can fit their rules.
        sh.bReady = true;
        break;
    default:
        break;
    }
}

void EMiniJeuBase::FreeShared() {
    EMiniJeuShared& sh = _shared;
    sh.lpPanelAuto = sh.lpPanelSubmit = sh.lpPanelHalo = nullptr;
    sh.lpSubmitHalo = sh.lpSkipBar = sh.lpVictoryBackground = nullptr;
    delete sh.lpButtonFont;
    sh.lpButtonFont = nullptr;
    FreeTitles();
    sh.bReady = false;
}

namespace {
const char* const kCommonPictures[] = {"mg_ihm",   "mg_ihm_submit", "mg_ihm_halo", "mg_ihm_submit_halo",
                                       "mg_hint2", "mg_hint3"};
}  // namespace

std::span<const char* const> EMiniJeuBase::CommonPictures() { return kCommonPictures; }

void EMiniJeuBase::PreloadCommon() {
    if (_shared.bCommonPreloaded) return;
    _shared.bCommonPreloaded = true;
    for (const char* szName : kCommonPictures) EImageBank::getImage(szName, "png", true, false, false, "pictures/");
}

void EMiniJeuBase::SetRulesText(const char* szText) {
    _szRules = szText ? szText : "";
    if (!_shared.bReady) return;  // no fonts before the shared assets
    const float fAvailable = _fRulesHeight;
    // Each size is measured with a font made and deleted for that size, at the box's width; a
    // missing font measures 0 and so fits.
    auto measure = [this](int nSize) -> float {
        EFont* lpFont = EFontBank::getFont("tahoma.ttf", nSize);
        if (!lpFont) return 0;
        lpFont->setColor(1, 1, 1, 0.9f);
        float h = float(lpFont->getTextBoxHeight(_szRules.c_str(), 0, int(_fRulesWidth), 0, 2, 0, -1));
        delete lpFont;
        return h;
    };
    bool bClipped = false;
    // Fitting starts from the size last fitted, so a later text can keep or lower the size but not
    // raise it.
    _nRulesFontSize = FitFontSize(measure, _nRulesFontSize, kRulesFontFloor, fAvailable, bClipped);
    if (bClipped)
        KPlatform::writeLog("MiniJeu: rules text clipped at font size %d (%zu characters)", _nRulesFontSize,
                            _szRules.size());
    _lpRulesFont.reset(EFontBank::getFont("tahoma.ttf", _nRulesFontSize));
    if (_lpRulesFont) _lpRulesFont->setColor(1, 1, 1, 0.9f);
}
