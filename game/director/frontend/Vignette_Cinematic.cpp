/*
 * Plays a world's prologue or the credits as a scrolling close-up. Init sets the music, picks the
 * text by the additional name, measures its height and queues the pictures. Logic moves the text
 * up each tick, and Draw clears the screen and draws the text, the mask and the click line. Leave
 * runs once the text has scrolled out or at a click, and the _bLeaving flag it shares with Draw
 * keeps the exit to a single run.
 */
#include "game/director/frontend/Vignette_Cinematic.h"

#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/frontend/FrontEndHelpers.h"

namespace {

constexpr int kCinematicMusic = 1;  // "music_cinematic"
// The text box spans x 490 to 940, and kLineHeight is the line spacing passed to the font.
constexpr int kTextLeft = 490, kTextRight = 940;
constexpr float kLineHeight = 22;

// The worlds whose prologue leads into their soul tunnel.
const char* const kWorlds[] = {"island", "japan", "inca", "middleage", "egypt"};

bool isWorld(const std::string& name) {
    for (const char* szWorld : kWorlds)
        if (name == szWorld) return true;
    return false;
}

}  // namespace

Vignette_Cinematic::Vignette_Cinematic(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    {
        // Only the bitmap font load is made under Loader::_csFile, so it cannot run alongside
        // other holders of that lock.
        KScopedLock lock(Loader::_csFile);
        KPlatform::writeLog("EFontBank: getFont('%s',%d)", "jancient22", -1);
        _lpFont = EFontBank::getBitmapFont("jancient22", -1);
    }
    _lpCloseFont = EFontBank::getFont("tahoma.ttf", 20);
    _lpMask = EImageBank::getImage("vignette_cinematicmask", "png", false, false, false, "pictures/");
}

Vignette_Cinematic::~Vignette_Cinematic() {
    delete _lpFont;
    delete _lpCloseFont;
}

const char* Vignette_Cinematic::TextIdFor(const std::string& szAdditionalName) {
    if (szAdditionalName == "island") return "CINEMATIC_ISLAND_PROLOG";
    if (szAdditionalName == "japan") return "CINEMATIC_JAPAN_PROLOG";
    if (szAdditionalName == "inca") return "CINEMATIC_INCA_PROLOG";
    if (szAdditionalName == "egypt") return "CINEMATIC_EGYPT_PROLOG";
    if (szAdditionalName == "middleage") return "CINEMATIC_MIDDLEAGE_PROLOG";
    if (szAdditionalName == "hell") return "CINEMATIC_HELL_PROLOG";
    // Any other name, "credits" included, gets the credits text.
    return "CINEMATIC_CREDITS";
}

void Vignette_Cinematic::Init() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (lpDirector) lpDirector->SetMusic(kCinematicMusic, false);
    _szText = frontend::Text(TextIdFor(GetAdditionalName()));
    // The height is measured once for the whole text from kStartY, and Draw compares it with the
    // scroll to end the scene. Without a font it stays 0.
    _nTextHeight = _lpFont ? _lpFont->getTextBoxHeight(_szText.c_str(), kTextLeft, kTextRight,
                                                       static_cast<int>(kStartY), 2, 0, kLineHeight)
                           : 0;
    ShowPictures();
}

void Vignette_Cinematic::ShowPictures() {
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (!lpSequencer) return;
    const std::string name = GetAdditionalName();
    if (name == "island") {
        lpSequencer->ShowImage(nullptr, "island1", true, false);
    } else if (name == "japan") {
        SetVisible("japan1", true, false);
        lpSequencer->ShowImage(nullptr, "japan1", true, false);
        // Japan shows a second picture 20 seconds after the first; Leave purges that step if the
        // scene ends earlier.
        lpSequencer->Wait(nullptr, 20000);
        lpSequencer->ShowImage(nullptr, "japan2", true, false);
    } else if (name == "inca" || name == "middleage" || name == "egypt") {
        lpSequencer->ShowImage(nullptr, name.c_str(), true, false);
    } else {
        lpSequencer->ShowImage(nullptr, "picture_tbd", true, false);
    }
}

void Vignette_Cinematic::Logic() {
    EScene::Logic();
    // The text moves 0.2 pixels per logic tick. A text 440 pixels high, starting at 690, ends when
    // the scroll falls below -440, which takes (690 + 440) / 0.2 = 5650 ticks.
    _fScrollY -= 0.2f;
}

void Vignette_Cinematic::Draw() {
    // No background of its own: without a clear, the screen before (the menu, the last film)
    // would show through, and the scrolling text would leave a trail of its earlier frames.
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // The clear is made only while this scene is the current one.
    if (lpDirector && lpDirector->getCurrentScene() == this)
        if (KWindow* lpWindow = KPlatform::getCurrentWindow()) lpWindow->setViewTransform(0, 0, 0, 1, true);
    EScene::Draw();
    const float fBlend = GetFadeBlend();
    if (_lpFont) {
        _lpFont->setColor(1, 1, 1, fBlend);
        _lpFont->drawTextBox(_szText.c_str(), kTextLeft, kTextRight, static_cast<int>(_fScrollY), 2, 0, kLineHeight);
    }
    // The mask is drawn after the text, so it lies over it, and the click line is drawn after the
    // mask so it stays on top.
    if (_lpMask) _lpMask->drawRegionBlended(0, 0, 1024, 768, 0, 0, false, false);
    if (_lpCloseFont) {
        _lpCloseFont->setColor(1, 1, 1, fBlend);
        _lpCloseFont->drawTextCentered(frontend::Text("CINEMATIC_CLOSETXT"), 0, 1024, 720, 0);
    }
    // This test stays true on every later frame, so Leave relies on _bLeaving to act only once.
    if (static_cast<float>(_nTextHeight) + _fScrollY < 0) Leave();
}

void Vignette_Cinematic::Check() {
    EScene::Check();
    if (!EPointer::isLeftClicked()) return;
    EPointer::ConsumeClick();
    Leave();
}

void Vignette_Cinematic::Leave() {
    if (_bLeaving) return;
    _bLeaving = true;
    if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->Purge();
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector) return;
    lpDirector->SetExitZoom(false);
    const std::string name = GetAdditionalName();
    // A world goes to its soul tunnel video, for instance "soul_tunnel_inca", and records
    // "cinematic_inca_done". "credits" returns to the menu, and any other name only sets the flag
    // and purges the queue.
    if (isWorld(name)) {
        lpDirector->GoToScene("video_player", ("soul_tunnel_" + name).c_str(), false);
        EGlobalBank::addValue(("cinematic_" + name + "_done").c_str(), "1", false);
    } else if (name == "credits") {
        lpDirector->GoToScene("menu", "", true);
    }
}
