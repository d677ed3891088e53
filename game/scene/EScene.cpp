/*
 * Implements the EScene base: construction and teardown, the default virtual slots, the fade
 * opacity, the sounds, name lookups, reporting of damaged scene files and the info line. Lookups
 * walk g_ObjectContainerList from the oldest entry and do not filter by scene, so an object of
 * another open scene with the same name can be found first. A missing object, or one of the wrong
 * kind, is reported to the director through NoteDamagedFile, at most once per scene.
 */
#include "game/scene/EScene.h"

#include <cstring>

#include "engine/app/KGame.h"
#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESceneNumbers.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"

namespace {

// The oldest entry of that name, of any kind.
EObjectContainerNode* findNode(const std::string& name) {
    // Matches the name only; the kind and the scene of the entry are not checked.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (name == lpNode->_szName) return lpNode;
    return nullptr;
}

}  // namespace

EScene::EScene(ESceneDirectorServices* lpSceneDirector)
    : _lpSceneDirector(lpSceneDirector),
      _lpFadeIn(std::make_unique<KEasedValue>()),
      _lpFadeOut(std::make_unique<KEasedValue>()),
      _lpVeil(createRendererGraphic()) {}

EScene::~EScene() {
    KPlatform::writeLog("EScene::~EScene() : %s", _strName.c_str());
    // The stream belongs to the music bank, so it is only stopped here, not deleted.
    if (_lpSoundDesign) _lpSoundDesign->stopStream();
    delete _lpVeil;
    if (_lpSceneDirector) _lpSceneDirector->EndTravellingItem();
}

// ---------------------------------------------------------------- the base slots

void EScene::Init() {}
bool EScene::canLeave() { return true; }
void EScene::Close() {}
bool EScene::ObjectClicked(const std::string&, float, float) { return false; }
bool EScene::ObjectOver(const std::string&, float, float) { return false; }
bool EScene::ItemUsed(const std::string&, const std::string&) { return false; }
void EScene::MiniGameDone(const std::string&, bool) {}
void EScene::Callback(const std::string&) {}
bool EScene::isGameScene() { return true; }
std::string EScene::getDebugHelp() { return "F5:Menu"; }

// ---------------------------------------------------------------- identity

void EScene::SetAdditionalName(const std::string& szName) {
    _strAdditionalName = szName;
    KPlatform::writeLog("SetAdditionalName(%s);", _strAdditionalName.c_str());
}

void EScene::SetVignetteMode(bool bVignette) {
    _bBlendFade = bVignette;
    _bShowSceneBehind = bVignette;
}

float EScene::GetFadeBlend() const {
    switch (_nFadeState) {
        // A close-up uses the eased value as its opacity, and any other scene uses its inverse: a
        // value of 0.25 gives 0.25 in vignette mode and 0.75 otherwise.
        case SCENEFADE_IN: return _bBlendFade ? _lpFadeIn->getValue() : 1 - _lpFadeIn->getValue();
        case SCENEFADE_OUT: return _bBlendFade ? _lpFadeOut->getValue() : 1 - _lpFadeOut->getValue();
        default: return 1;
    }
}

void EScene::PlaySoundDesign() {
    if (_lpSoundDesign) _lpSoundDesign->playStream(true);
}

void EScene::PlayWalkSound() {
    // An empty walk sound or the word "none" means the scene plays no step sound.
    if (!_szWalkSound[0] || strcmp(_szWalkSound, "none") == 0) return;
    if (KSound* lpSound = ESoundBank::getSound(_szWalkSound, false, false, false)) lpSound->playSample();
}

// ---------------------------------------------------------------- lookups

SceneObjectImage* EScene::GetImageObject(const std::string& szName) {
    // Unlike FindOfKind, this skips entries of another kind that share the name and goes on to the
    // oldest image of that name, without reporting a damaged file.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_nType == SCENEOBJECT_IMAGE && szName == lpNode->_szName) return lpNode->_lpImage;
    return nullptr;
}

// The oldest object of that name when it is of that kind. One of another kind comes from a
// scene file that gives the name to two objects: told as a damaged file.
EObjectContainerNode* EScene::FindOfKind(const std::string& szName, int nType, const char* szKind) {
    EObjectContainerNode* lpNode = findNode(szName);
    // When no entry has the name, it gives null without a report; only a kind mismatch reports a
    // damaged file.
    if (!lpNode || lpNode->_nType == nType) return lpNode;
    KPlatform::writeLog("EScene: the object %s asked for in scene %s is not %s, ERROR", szName.c_str(),
                        _strName.c_str(), szKind);
    NoteDamagedFile();
    return nullptr;
}

SceneObjectText* EScene::GetTextObject(const std::string& szName) {
    EObjectContainerNode* lpNode = FindOfKind(szName, SCENEOBJECT_TEXT, "a text");
    return lpNode ? lpNode->_lpText : nullptr;
}

SceneObjectParticleEmitter* EScene::GetEmitterObject(const std::string& szName) {
    EObjectContainerNode* lpNode = FindOfKind(szName, SCENEOBJECT_EMITTER, "an emitter");
    return lpNode ? lpNode->_lpEmitter : nullptr;
}

SceneObjectAnimation* EScene::GetAnimationObject(const std::string& szName) {
    EObjectContainerNode* lpNode = FindOfKind(szName, SCENEOBJECT_ANIMATION, "an animation");
    return lpNode ? lpNode->_lpAnimation : nullptr;
}

bool EScene::GetObjectPosition(const std::string& szName, int& x, int& y, bool bCenterX, bool bCenterY) {
    SceneObjectImage* lpObject = GetImageObject(szName);
    if (!lpObject) {
        x = y = 0;
        NoteMissingObject("GetObjectPosition", szName);
        return false;
    }
    // With bCenterX, an object at x 10.7 and 31 wide gives 10 + 31 / 2 = 25 in integer arithmetic.
    x = SceneTruncInt(lpObject->GetX());
    y = SceneTruncInt(lpObject->GetY());
    if (bCenterX) x += lpObject->GetWidth() / 2;
    if (bCenterY) y += lpObject->GetHeight() / 2;
    return true;
}

// ---------------------------------------------------------------- a damaged scene file

void EScene::NoteDamagedFile() {
    // Reports only once per scene; with no director nothing is reported and the flag stays unset.
    if (_bDamageNoted || !_lpSceneDirector) return;
    _bDamageNoted = true;
    // The path reported is the scene name plus ".scn" under the data folder.
    const std::string path = KPlatform::makeDataPath((_strName + ".scn").c_str());
    _lpSceneDirector->NoteUnreadableScene(_strName.c_str(), path.c_str());
}

void EScene::NoteMissingObject(const char* szAsker, const std::string& szName) {
    KPlatform::writeLog("%s: no object %s in scene %s, ERROR", szAsker ? szAsker : "EScene", szName.c_str(),
                        _strName.c_str());
    NoteDamagedFile();
}

bool EScene::HitTest(int mx, int my, float x, float y, int w, int h) {
    const float fX = static_cast<float>(mx), fY = static_cast<float>(my);
    // Checks the right edge at x + w + 20, the top at y - 10 and the bottom at y + h + 20. For an
    // object at (100, 50) of 40 x 30, together with the caller's left test, the point is a hit
    // when mx is in 90..160 and my in 40..100.
    return fX <= x + static_cast<float>(w) + 20 && y - 10 <= fY && fY <= y + static_cast<float>(h) + 20;
}

void EScene::SetInfoText(const char* szPrefix, const char* szTextId) {
    // Cleared first, so a shorter line leaves nothing of the previous one behind.
    memset(_szInfoText, 0, sizeof _szInfoText);
    const std::string prefix = szPrefix ? szPrefix : "", id = szTextId ? szTextId : "";
    // The id may be an exit's destination from the scene file: a damaged one is cut with the
    // line, not a reason to stop the game.
    if (prefix.size() + id.size() >= sizeof _szInfoText)
        KPlatform::writeLog("SetInfoText: the line for %.40s... in scene %s is too long and cut, ERROR", id.c_str(),
                            _strName.c_str());
    std::string line = prefix;
    // "flaskpieces[2]" is looked up as "flaskpieces", then as "mo_flaskpieces[2]".
    const char* szText = g_lpGame ? g_lpGame->getString(id.substr(0, id.find('[')).c_str()) : nullptr;
    if (!szText && g_lpGame) szText = g_lpGame->getString(("mo_" + id).c_str());
    // When neither lookup finds a text, the line is the prefix alone, with no trailing space.
    if (szText) line += std::string(" ") + szText;
    CopySceneText(_szInfoText, line.c_str());
}
