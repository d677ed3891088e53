/*
 * Builds a scene image object from its record. Init picks the smart image's source from the file
 * name: no extension means a picture sequence, ".ogv" a video from the picture bank, anything else
 * a bank picture. SetMousePointer then decides whether the glitch sparkle starts at once or after
 * a random delay. Draw runs that delay and draws the image and sparkle. Logic presents due video
 * frames and runs the sparkle.
 */
#include "game/scene/SceneObjectImage.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/media/KVideo.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EResourceError.h"
#include "game/scene/EDirectorNavigation.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/EUtil.h"

namespace {

// Only the low 32 bits of the address, used only as a log id.
uint32_t imageIdOf(const void* lpObject) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lpObject)); }

// Treats null and "" alike.
bool isEmpty(const char* sz) { return !sz || !*sz; }

}  // namespace

SceneObjectImage::SceneObjectImage(const char* szSceneName, EDirectorNavigation* lpNavigation)
    : SceneObject(szSceneName), _lpNavigation(lpNavigation) {}

SceneObjectImage::~SceneObjectImage() = default;

ESmartImage* SceneObjectImage::GetSmartImage() { return _lpSmartImage.get(); }

void SceneObjectImage::SetInvImage(const char* szInvImage) { CopySceneText(_szInvImage, szInvImage); }

void SceneObjectImage::SetSmartImage(std::unique_ptr<ESmartImage> lpImage) { _lpSmartImage = std::move(lpImage); }

void SceneObjectImage::Init(const char* szType, const char* szFile, const char* szName, int nbFrame, bool bFade,
                            int nFade, float x, float y, int nWidth, int nHeight, bool bVisible, bool bDisable,
                            bool bHalo, float fHaloSpeed, bool bLoop, float fMaxBlend, const char* szInvImage,
                            const char* szBaseFolder) {
    SetName(szName);
    CopySceneText(_szFile, szFile);
    CopySceneText(_szType, szType);
    CopySceneText(_szInvImage, szInvImage);
    _bVisible = bVisible;
    _bDisable = bDisable;
    _bHalo = bHalo;

    // An empty file leaves no smart image, which makes the object a zone.
    if (!isEmpty(_szFile)) {
        K_ASSERT(!_lpSmartImage);  // set up once
        // No dot means a picture sequence; nbFrame of 0 or 1 falls back to 24 frames.
        if (!strchr(_szFile, '.')) {
            _lpSmartImage = std::make_unique<ESmartImage>(_szFile, x, y, bVisible, bFade, nFade, bLoop,
                                                          nbFrame > 1 ? nbFrame : 24);
        } else if (strstr(_szFile, ".ogv")) {
            // If the bank returns no video, no smart image is made and the object behaves as a
            // zone.
            _lpVideo = EImageBank::getVideo(_szFile, bLoop, false, true);
            if (_lpVideo) _lpSmartImage = std::make_unique<ESmartImage>(_lpVideo, x, y, bVisible, bFade, nFade);
        } else {
            // A null or empty base folder becomes "pictures/"; the name is looked up with the
            // "png" extension.
            const char* szFolder = isEmpty(szBaseFolder) ? "pictures/" : szBaseFolder;
            _lpGraphic = EImageBank::getImage(_szFile, "png", false, false, false, szFolder);
            if (_lpGraphic)
                _lpSmartImage = std::make_unique<ESmartImage>(_lpGraphic, x, y, nbFrame, bVisible, bFade, nFade);
        }
        // Logged even when no smart image was made; the id is then 00000000.
        KPlatform::writeLog("ESceneObject: create smart image %s, id:%08x", _szFile, imageIdOf(_lpSmartImage.get()));
        if (ESmartImage* lpImage = _lpSmartImage.get()) {
            // Shown or hidden at once: an object does not fade in when its scene is built.
            lpImage->setMaxBlend(fMaxBlend);
            lpImage->ForceVisible(bVisible);
            lpImage->setGlitch(bHalo);
            lpImage->setGlitchStep(fHaloSpeed);
            lpImage->setGlitchTarget(0.5f);
        }
    }

    // The picture of one piece of an item: the name, "_", the piece number, ".png".
    if (!isEmpty(_szInvImage) && !strchr(_szInvImage, '.')) {
        // For example, an inventory image "key" becomes "key_2.png" when ParseIndex of the object
        // name gives 2. A name that already contains a dot is kept as it is.
        const std::string piece = std::string(_szInvImage) + "_" + IntToString(ParseIndex(_szName)) + ".png";
        CopySceneText(_szInvImage, piece.c_str());
    }

    _fStartX = _fX = x;
    _fStartY = _fY = y;
    // Both sizes must be non-zero to be used. Otherwise they come from the smart image, and a zone
    // keeps its earlier size (0 when new).
    if (nWidth != 0 && nHeight != 0) {
        _nWidth = nWidth;
        _nHeight = nHeight;
    } else if (_lpSmartImage) {
        _nWidth = _lpSmartImage->getWidth();
        _nHeight = _lpSmartImage->getHeight();
    }
    // Init clears the exit and info-text data, so SetExit and SetInfoText must come after it.
    _bExit = _bExitDoor = _bExitWalkTo = _bExitWalkBack = false;
    _szDestination[0] = 0;
    _bHasInfoText = false;
    _szInfoTextId[0] = 0;
}

void SceneObjectImage::SetMousePointer(const char* szPointer) {
    K_ASSERT(szPointer != nullptr);
    CopySceneText(_szMousePointer, szPointer);
    // In adventure mode the pointer is stored, but no sparkle or sparkle delay is set up.
    if (EGlobalBank::getIntValue("__mode_adventure__", 0) == 1) return;
    const std::string pointer = _szMousePointer;
    if (pointer == "arrow_puzzle" || pointer == "arrow_look" || pointer == "arrow_action") {
        StartGlitch();
    } else if (pointer == "arrow_take") {
        // An item to pick up sparkles 20 to 40 seconds after its scene was built.
        const double fDelay = 20000.0 + static_cast<double>(KRandom15::next()) * 20000.0 / 32768.0;
        _lpSparkleTimer = std::make_unique<KEasedValue>();
        // The value eases from 0 to 1 over fDelay. Draw advances it and calls StartGlitch when it
        // completes.
        _lpSparkleTimer->start(0, 1, 0, fDelay, K_EASE_LINEAR);
    }
}

void SceneObjectImage::StartGlitch() {
    if (!_bGlitch || strcmp(_szName, "back") == 0) return;
    // Centred on the object's own position with integer halves: a width of 101 adds 50.
    _lpSparkle = std::make_unique<EParticleEffect>(_fX + static_cast<float>(_nWidth / 2),
                                                   _fY + static_cast<float>(_nHeight / 2));
    // If the "glow" picture fails, an error box is shown and the sparkle is left unstarted.
    if (!_lpSparkle->SetPicture("glow")) {
        ShowResourceErrorBox("Cannot load particule-etoile2 for Glitch");
        return;
    }
    _lpSparkle->_nStyle = EPARTICLE_GLINT;
    // For a hidden object the sparkle is made but waits for SetVisible(true) to start.
    if (_bVisible) _lpSparkle->Start();
}

void SceneObjectImage::SetExit(bool bDoor, const char* szDestination, bool bWalkTo, bool bWalkBack) {
    _bExitDoor = bDoor;
    _bExitWalkTo = bWalkTo;
    _bExitWalkBack = bWalkBack;
    _bExit = true;
    CopySceneText(_szDestination, szDestination);
}

void SceneObjectImage::SetInfoText(const char* szTextId) {
    // A null or empty id clears the flag and stores "".
    _bHasInfoText = !isEmpty(szTextId);
    CopySceneText(_szInfoTextId, _bHasInfoText ? szTextId : "");
}

void SceneObjectImage::SetVisible(bool bVisible) {
    if (ESmartImage* lpImage = _lpSmartImage.get()) lpImage->SetVisible(bVisible, true);
    _bVisible = bVisible;
    if (_lpSparkle) {
        if (bVisible)
            _lpSparkle->Start();
        else
            _lpSparkle->_bRunning = false;
    }
}

float SceneObjectImage::GetX() { return _lpSmartImage ? _lpSmartImage->getCurrentX() : _fX; }

float SceneObjectImage::GetY() { return _lpSmartImage ? _lpSmartImage->getCurrentY() : _fY; }

void SceneObjectImage::SetPosition(float x, float y) {
    _fX = x;
    _fY = y;
    if (_lpSmartImage) {
        _lpSmartImage->setX(x);
        _lpSmartImage->setY(y);
    }
    if (_lpSparkle) _lpSparkle->Move(x, y);
}

void SceneObjectImage::Draw() {
    // The timer is advanced only until it completes, so StartGlitch fires once per timer.
    if (_lpSparkleTimer && !_lpSparkleTimer->isCompleted()) {
        _lpSparkleTimer->move(SceneFrameTime());
        if (_lpSparkleTimer->isCompleted()) StartGlitch();
    }
    if (_lpSmartImage) _lpSmartImage->Draw();
    // Narration and cut-scenes hide the sparkle.
    const bool bStory = _lpNavigation && (_lpNavigation->isNarration() || _lpNavigation->isCutscene());
    // The sparkle is only not drawn during a story mode; Logic still runs it.
    if (_lpSparkle && !bStory) _lpSparkle->Draw(SceneFrameTime());
}

void SceneObjectImage::Logic() {
    if (ESmartImage* lpImage = _lpSmartImage.get()) {
        // A video frame marked due is presented on the logic tick, and its graphic is handed back
        // to the smart image.
        if (lpImage->getVideo() && lpImage->isFrameDue()) {
            lpImage->getVideo()->presentFrame();
            lpImage->setFrameDue(false);
            lpImage->setGraphic(lpImage->getVideo()->getGraphic());
        }
    }
    if (_lpSparkle) _lpSparkle->Logic();
}
