// EScene: the scene-file reader.
#include "engine/core/KPlatform.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/ESceneFileRecords.h"
#include "game/assets/ESceneParser.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"

// Builds this scene's objects from the file one record per line. Returns true only when the parser
// read the file, at least one record was found and no record was damaged. The universe is reset to
// "none" first, so a file with no scene record leaves it "none".
bool EScene::parseSceneFile(const char* szPath) {
    const std::string path = szPath ? szPath : "";
    KPlatform::writeLog("parseSceneFile(%s)", path.c_str());
    _strUniverse = "none";
    bool bSceneRecord = false;
    bool bRead = false;
    bool bRecord = false;   // the file holds at least one record
    bool bDamaged = false;  // a record lacks a key it needs
    {
        // The parser lives only in this block, which also holds the logging and the EndLoading
        // call.
        ESceneParser parser(path.c_str());
        bRead = parser.IsRead();
        scenefile::Reader reader;
        std::string line;
        while (parser.GetLine(line)) {
            KPlatform::writeLog("Parse %s", line.c_str());
            // One reader serves every line of the file.
            const scenefile::Line record = reader.read(line);
            if (record.missingKey) {
                // A damaged file (cut short, say): the record is left out, and the scene is
                // reported as one that cannot be loaded.
                KPlatform::writeLog("parseSceneFile(%s): required key %s missing or too long, ERROR", path.c_str(),
                                    record.missingKey);
                // A damaged record does not stop the reading: later records are still applied, but
                // the result becomes false.
                bDamaged = true;
                continue;
            }
            // Lines that yield no record do not count as a record.
            if (record.kind != scenefile::Kind::none) bRecord = true;
            switch (record.kind) {
                case scenefile::Kind::scene:
                    bSceneRecord = true;
                    ApplySceneRecord(record.scene);
                    break;
                case scenefile::Kind::image:
                // Image and zone records both become image objects.
                case scenefile::Kind::zone: CreateImage(record.image); break;
                case scenefile::Kind::emitter: CreateEmitter(record.emitter); break;
                case scenefile::Kind::text: CreateText(record.text); break;
                case scenefile::Kind::anime: CreateAnimation(record.anime); break;
                case scenefile::Kind::none: break;
            }
        }
        // A missing scene record is only logged; it does not change the result.
        if (!bSceneRecord) KPlatform::writeLog("No scene section for %s", path.c_str());
        // Logged only when the file was read; an unread file already returns false through bRead.
        if (bRead && !bRecord) KPlatform::writeLog("parseSceneFile(%s): no record in the file, ERROR", path.c_str());
        KPlatform::writeLog("-end-parseSceneFile(%s)", path.c_str());
        // EndLoading is called whatever the outcome, failures included.
        if (_lpSceneDirector) _lpSceneDirector->EndLoading();
    }
    return bRead && bRecord && !bDamaged;
}

void EScene::ApplySceneRecord(const scenefile::SceneRecord& record) {
    // The walk sound is copied from every scene record. The sound design is copied, and its music
    // looked up, only when the record has one; otherwise it is emptied.
    CopySceneText(_szWalkSound, record.walkSound.c_str());
    if (record.hasSoundDesign) {
        CopySceneText(_szSoundDesign, record.soundDesign.c_str());
        _lpSoundDesign = EMusicBank::getMusic(_szSoundDesign);
    } else {
        _szSoundDesign[0] = 0;
    }
    _strUniverse = record.universe;
    // The scene's universe is marked visited on every scene record read.
    if (_lpSceneDirector) _lpSceneDirector->SetUniverseVisited(_strUniverse.c_str(), true);
}

void EScene::CreateImage(const scenefile::ImageRecord& r) {
    // Each Create method makes a node keyed by scene and object name, sets its type, builds the
    // object, attaches it to the node's matching slot, and only then adds the node to the
    // container.
    EObjectContainerNode* lpNode = EObjectContainer::CreateNode(_strName.c_str(), r.name.c_str());
    lpNode->_nType = SCENEOBJECT_IMAGE;
    SceneObjectImage* lpObject = new SceneObjectImage(_strName.c_str(), _lpSceneDirector);
    // The glitch is set before Init.
    lpObject->SetGlitch(r.glitch);
    lpObject->Init(r.type.c_str(), r.file.c_str(), r.name.c_str(), r.nbFrame, r.fade, r.fadeTime, r.x, r.y, r.width,
                   r.height, r.visible, r.disable, r.halo, r.haloSpeed, r.loop, r.maxBlend, r.invImage.c_str(),
                   r.baseDir.empty() ? nullptr : r.baseDir.c_str());
    lpObject->SetMousePointer(r.mousePointer.c_str());
    // The exit is set only when the record asks for one.
    if (r.exit) lpObject->SetExit(r.exitDoor, r.destination.c_str(), r.exitWalkTo, r.exitWalkBack);
    lpObject->SetInfoText(r.infoText.c_str());
    lpNode->_lpImage = lpObject;
    EObjectContainer::AddNode(lpNode);
}

void EScene::CreateEmitter(const scenefile::EmitterRecord& r) {
    EObjectContainerNode* lpNode = EObjectContainer::CreateNode(_strName.c_str(), r.name.c_str());
    lpNode->_nType = SCENEOBJECT_EMITTER;
    SceneObjectParticleEmitter* lpObject = new SceneObjectParticleEmitter(_strName.c_str());
    lpObject->Init(r.name.c_str(), r.type.c_str(), r.x, r.y, r.width, r.height, r.start, r.loop);
    // Creeping smoke is set up after Init, at the same x and y as the emitter.
    if (r.creepingSmoke) lpObject->InitCreepingSmoke(r.presetFile.c_str(), r.animationFile.c_str(), r.x, r.y, r.scale);
    lpNode->_lpEmitter = lpObject;
    EObjectContainer::AddNode(lpNode);
}

void EScene::CreateText(const scenefile::TextRecord& r) {
    EObjectContainerNode* lpNode = EObjectContainer::CreateNode(_strName.c_str(), r.name.c_str());
    lpNode->_nType = SCENEOBJECT_TEXT;
    SceneObjectText* lpObject = new SceneObjectText(_strName.c_str());
    lpObject->Init(r.name.c_str(), r.textId.c_str(), r.fontName.c_str(), r.fontSize, r.style, r.x1, r.x2, r.y,
                   r.rotation, r.fadeTime);
    // Colour and alpha are set directly on the object after Init; visibility is set through
    // SetVisible.
    lpObject->_fRed = r.red;
    lpObject->_fGreen = r.green;
    lpObject->_fBlue = r.blue;
    lpObject->_fAlpha = r.alpha;
    lpObject->SetVisible(r.visible);
    lpNode->_lpText = lpObject;
    EObjectContainer::AddNode(lpNode);
}

void EScene::CreateAnimation(const scenefile::AnimeRecord& r) {
    EObjectContainerNode* lpNode = EObjectContainer::CreateNode(_strName.c_str(), r.name.c_str());
    lpNode->_nType = SCENEOBJECT_ANIMATION;
    SceneObjectAnimation* lpObject = new SceneObjectAnimation(_strName.c_str());
    // Init takes a leading 0, and r.direction is passed in two positions, as they stand.
    lpObject->Init(0, r.name.c_str(), r.target.c_str(), r.type.c_str(), r.loop, r.angle1, r.angle2, r.direction,
                   r.bounce, r.x, r.y, r.x2, r.y2, r.duration, r.curve, r.delayMin, r.delayMax, r.direction);
    lpNode->_lpAnimation = lpObject;
    EObjectContainer::AddNode(lpNode);
}
