/*
 * Plays the rune tune game. A click inside the keyboard polygon is matched to the first of four
 * key centres within kKeyRadius, and that key must equal the tune's entry at _nNotesPlayed.
 * playKey lights that note and moves on. missKey shows a red cluster, fades every note and puts
 * the game in the failed state. GameLogic only swaps the cursor, GameDraw draws each note's off
 * picture behind it, and GameReset or a hint starts the tune again from the first note.
 */
#include "game/minigames/EMiniJeuPiano.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/EDirectorHud.h"

namespace {

const int kTune[] = {0, 3, 2, 1, 3, 1};  // runes 1, 4, 3, 2, 4, 2
// Centres of the four rune keys in screen pixels, in the same order as the key numbers in kTune.
const float kKeys[4][2] = {{319, 565}, {507, 511}, {702, 454}, {903, 397}};
const char* const kRuneSounds[4] = {"pianocode_1", "pianocode_2_1", "pianocode_3", "pianocode_4_1"};
// The second notes of runes 4 and 2 in the tune have samples of their own.
const char* const kNoteSounds[6] = {"pianocode_1", "pianocode_4_1", "pianocode_3",
                                    "pianocode_2_1", "pianocode_4_2", "pianocode_2_2"};
// Corners of the keyboard polygon; a click outside it is ignored without a sound.
const float kKeyboard[4][2] = {{99, 490}, {880, 301}, {1015, 382}, {117, 651}};

std::string runePicture(int nRune, const char* szLight) {
    return "mg_piano_rune" + std::to_string(nRune) + "_" + szLight;
}

}  // namespace

EMiniJeuPiano::EMiniJeuPiano(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("PIANO");
    _bFailEnds = false;
    SetMode(MINIJEU_MODE_AUTO);
    _nGameFlags |= 4;
    _lpBackground = GetPicture("mg_pianobg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(11, 1);
    _lpScore = std::make_unique<EMiniJeuPart>(GetPicture("mg_piano_score.png", nullptr), 4, 0, 0, 0, 1, 0, 0);
    // Centred on the 1024-pixel screen and cut to a whole pixel.
    _lpScore->_fX = float(int((1024 - _lpScore->_fWidth) / 2)), _lpScore->_fY = 0;
    _lpScore->Hide();
    _lpScore->FadeIn(500, false);
    _vTune.assign(std::begin(kTune), std::end(kTune));
    _vRuneSounds.assign(std::begin(kRuneSounds), std::end(kRuneSounds));
    for (size_t n = 0; n < _vTune.size(); n++) {
        int k = _vTune[n];
        // Each note steps 60 pixels right per position and 10 pixels up per key index. The fourth
        // note (n 3, key 1) sits at score x + 330, score y + 140.
        float x = _lpScore->_fX + 150 + 60 * float(n), y = _lpScore->_fY + 150 - 10 * float(k);
        _vNotes.push_back(std::make_unique<ScoreNote>(GetPicture(runePicture(k + 1, "off").c_str(), "png"),
                                                      GetPicture(runePicture(k + 1, "on").c_str(), "png"),
                                                      kNoteSounds[n], x, y));
    }
    for (const auto& key : kKeys) _vRuneKeys.emplace_back(key[0], key[1]);
    _lpCluster = std::make_unique<ScoreNote>(GetPicture("mg_piano_rune1_off", "png"),
                                             GetPicture("mg_piano_rune1_on", "png"), "mg_pianocluster", 0, 0);
    for (const auto& p : kKeyboard) _lpKeyboard.AddPoint(p[0], p[1]);
    Reset();
}

EMiniJeuPiano::~EMiniJeuPiano() = default;

void EMiniJeuPiano::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_pianobg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("mg_piano_score.png", nullptr, true, true, false, "pictures/");
    for (int r = 1; r <= 4; r++)
        for (const char* szLight : {"on", "off"})
            EImageBank::getImage(runePicture(r, szLight).c_str(), "png", true, true, false, "pictures/");
    for (const char* szSound :
         {"pianocode_1", "pianocode_2_1", "pianocode_3", "pianocode_4_1", "pianocode_4_2", "pianocode_2_2",
          "mg_pianocluster"})
        ESoundBank::getSound(szSound, false, true, false);
}

int EMiniJeuPiano::KeyAt(float x, float y) const {
    if (!_lpKeyboard.IsInside(x, y)) return -1;
    for (int k = 0; k < int(_vRuneKeys.size()); k++)
        if (EGeometry::IsNear(kKeyRadius, _vRuneKeys[k].x, _vRuneKeys[k].y, x, y)) return k;
    return -1;
}

void EMiniJeuPiano::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (!_lpKeyboard.IsInside(x, y)) return;
    const int k = KeyAt(x, y);
    // The click is inside the polygon but farther than kKeyRadius from every key centre: the
    // forbid sound plays and nothing else changes.
    if (k < 0) {
        PlaySound("mg_forbid");
        return;
    }
    if (_nNotesPlayed < int(_vTune.size()) && k == _vTune[_nNotesPlayed])
        playKey(k);
    else
        missKey(k);
    // The resolved state is set only while the state lies between 0 and resolved.
    if (_nState >= 0 && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
}

// The keys are places on the background, not parts: within a key's reach the pointer shows
// the action cursor, as over any piece a click acts on, and the arrow again outside.
void EMiniJeuPiano::GameLogic() {
    const bool bOver = _nState >= 0 && _nState < MINIJEU_STATE_RESOLVED && KeyAt(EPointer::getX(), EPointer::getY()) >= 0;
    // The cursor changes only when the over-key test flips, not on every frame. Outside a playing
    // state the pointer counts as off every key, so the arrow comes back.
    if (bOver == _bOverKey) return;
    _bOverKey = bOver;
    EDirectorHud* lpHud = Hud();
    if (!lpHud) return;
    if (bOver)
        lpHud->SetMousePointerByName("arrow_action");
    else
        lpHud->SetMousePointer(EDirectorHud::POINTER_POINT);
}

void EMiniJeuPiano::playKey(int) {
    // The key number is not needed here because it already matched the tune; the note at
    // _nNotesPlayed lights up with its own sample.
    ScoreNote& note = *_vNotes[_nNotesPlayed];
    note.Light();
    PlaySound(note._szNoteSound.c_str());
    _nNotesPlayed++;
}

void EMiniJeuPiano::missKey(int nKey) {
    const ScoreNote& expected = *_vNotes[_nNotesPlayed];
    // The cluster takes the expected note's pictures and column but the height of the key actually
    // pressed; pressing key 3 draws it 30 pixels above key 0's line.
    _lpCluster->_lpGraphic = expected._lpGraphic;
    _lpCluster->_lpOffPicture = expected._lpOffPicture;
    PlaySound(_lpCluster->_szNoteSound.c_str());
    _lpCluster->FadeTo(_lpCluster->_fFullAlpha, 300);
    _lpCluster->_fX = expected._fX;
    _lpCluster->_fY = _lpScore->_fY + 150 - 10 * float(nKey);
    // Fade lengths shrink by 70 ms per note, from 800 ms for the first note to 450 ms for the
    // sixth.
    for (size_t n = 0; n < _vNotes.size(); n++) _vNotes[n]->FadeTo(0, 800 - 70 * double(n));
    _nState = MINIJEU_STATE_FAILED;
}

void EMiniJeuPiano::GameDraw() {
    _lpScore->Draw();
    for (auto& lpNote : _vNotes) {
        KGraphic* lpOff = lpNote->_lpOffPicture;
        // The off picture is drawn 89 pixels above the note's own position, before the note
        // itself.
        lpOff->drawRegionBlendedFloat(0, 0, lpNote->_fWidth, lpNote->_fHeight, lpNote->_fX, lpNote->_fY - 89, false,
                                      false);
        lpNote->Draw();
    }
    // The cluster shares its picture with a note, so the tint goes back to white afterwards;
    // otherwise that note would also draw red.
    _lpCluster->_lpGraphic->setTint(1, 0, 0, 1);
    _lpCluster->Draw();
    _lpCluster->_lpGraphic->setTint(1, 1, 1, 1);
}

bool EMiniJeuPiano::IsResolved() { return _nNotesPlayed >= int(_vTune.size()); }

void EMiniJeuPiano::Resolve() {
    for (auto& lpNote : _vNotes) lpNote->Light();
    _nNotesPlayed = int(_vTune.size());
    if (_nState >= 0 && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
}

bool EMiniJeuPiano::GameHint(int nLevel) {
    ShowHint(nLevel);
    Reset();
    return true;
}

void EMiniJeuPiano::GameReset() {
    _lpCluster->FadeTo(0, 300);
    _nNotesPlayed = 0;
    // The notes go dark at once, even one still lighting up: a note left lit after the
    // restart would show a note the player has not played.
    for (auto& lpNote : _vNotes) lpNote->Hide();
}
