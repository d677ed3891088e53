// The scene preload: scenes queue the ids of the scenes they may lead to; the picture
// thread reads their scene files and requests their pictures, sequences, sounds, emitters
// and music as preloads, so that they are decoded before they are needed.
#include <algorithm>

#include "engine/core/KPlatform.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/ESceneParser.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoader.h"

namespace Loader {

namespace {

bool contains(const std::list<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string stripBlanks(const std::string& text) {
    const size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string::npos) return "";
    return text.substr(nFirst, text.find_last_not_of(" \t") + 1 - nFirst);
}

// One entry of a scene's preload file list, requested as a preload.
void requestFile(const std::string& entry, bool bPriority) {
    const size_t nOgg = entry.rfind(".ogg");
    if (nOgg != std::string::npos) {
        const std::string rest = entry.substr(nOgg + 4);
        if (!rest.empty() && rest != ":loop") {
            // A data error in the scene file: the preload is only a head start, so the
            // sound is left to the scene that plays it.
            KPlatform::writeLog("Loader: preload entry '%s' has '%s' after \".ogg\" (only \":loop\" may follow), "
                                "skipped, ERROR",
                                entry.c_str(), rest.c_str());
            return;
        }
        ESoundBank::getSound(entry.substr(0, nOgg).c_str(), !rest.empty(), true, bPriority);
    } else if (entry.find('.') == std::string::npos) {
        EImageBank::PreloadSequence(entry.c_str(), bPriority);
    } else if (const size_t nColon = entry.find(':'); nColon != std::string::npos) {
        EImageBank::getImage(entry.substr(0, nColon).c_str(), "", true, true, bPriority,
                             entry.substr(nColon + 1).c_str());
    } else {
        EImageBank::getImage(entry.c_str(), "", true, true, bPriority, "pictures/");
    }
}

void addPreloadList(const std::string& files, std::list<std::string>& lstFiles) {
    size_t nStart = 0;
    for (;;) {
        const size_t nComma = files.find(',', nStart);
        std::string piece = stripBlanks(files.substr(nStart, nComma - nStart));
        if (!piece.empty()) lstFiles.push_back(std::move(piece));
        if (nComma == std::string::npos) break;
        nStart = nComma + 1;
    }
}

// Asked for by the scene's code, not named by its file: the particle pictures of the "flake"
// and "fire" emitters (SceneObjectParticleEmitter) and the sound of a change of companion
// (ESceneDirector::ChangeCharacter).
const char* emitterPicture(const std::string* lpType) {
    if (!lpType) return nullptr;
    if (*lpType == "flake") return "particule-etoile2.png";
    if (*lpType == "fire") return "particle.png";
    return nullptr;
}
constexpr const char* kCompanionChangeSound = "ghostchange.ogg";

// What one record of a scene file adds to the preload.
void readRecord(const ESceneRecord& record, const std::string& scene, std::list<std::string>& lstFiles,
                std::list<std::string>& lstDestinations) {
    const std::string* lpObject = ESceneParser::GetValue(record, "object");
    auto value = [&](const char* szKey) { return ESceneParser::GetValue(record, szKey); };
    if (lpObject && *lpObject == "preload") {
        if (const std::string* lpFiles = value("files")) addPreloadList(*lpFiles, lstFiles);
    } else if (lpObject && *lpObject == "image") {
        if (const std::string* lpFile = value("file")) {
            const std::string* lpBaseDir = value("basedir");
            lstFiles.push_back(lpBaseDir ? *lpFile + ":" + *lpBaseDir : *lpFile);
        }
    } else if (lpObject && *lpObject == "emitter") {
        const std::string *lpType = value("type"), *lpName = value("name"), *lpPreset = value("presetfile");
        const std::string* lpAnimation = value("animationfile");
        // The particle picture the scene's code gives an emitter of that kind as it builds it.
        if (const char* szPicture = emitterPicture(lpType)) lstFiles.push_back(szPicture);
        // Scene files always name the emitter and its preset; a record without them has
        // nothing to load.
        if (lpType && *lpType == "creepingsmoke" && lpName && lpPreset)
            EEmitterBank::getEmitter((scene + *lpName).c_str(), lpPreset->c_str(),
                                     lpAnimation ? lpAnimation->c_str() : nullptr, true);
    } else if (lpObject && *lpObject == "scene") {
        // A place of a world has its companion: arriving from another world (or from the
        // menu after a start) the director plays the companion's change as the place opens.
        const std::string* lpUniverse = value("universe");
        if (lpUniverse && !lpUniverse->empty() && *lpUniverse != "none") lstFiles.push_back(kCompanionChangeSound);
        if (const std::string* lpMusic = value("sounddesign")) {
            EMusicBank::getMusic(lpMusic->c_str());
            KPlatform::writeLog("Loader: Prechargement de la music %s", lpMusic->c_str());
        }
    }
    if (const std::string* lpDestination = value("destination")) lstDestinations.push_back(*lpDestination);
}

}  // namespace

void LoadScene(const char* szSceneName, bool bPriority) {
    const std::string name = szSceneName ? szSceneName : "";
    KPlatform::writeLog("Loader::LoadScene(%s)", name.c_str());
    if (!IsStarted()) return;
    KScopedLock lock(Current()._csSceneQueue);
    if (name == Current()._strPreloadScene) return;
    if (bPriority) {
        Current()._bPriorityPreload = true;
        Current()._lstSceneQueue.clear();
    }
    Current()._lstSceneQueue.push_back(name);
    WakeIdle();
}

void LoadChangeTarget(const char* szSceneName) {
    {
        KScopedLock lock(Current()._csSceneQueue);
        if (szSceneName && Current()._strPreloadScene == szSceneName) Current()._strPreloadScene.clear();
    }
    LoadScene(szSceneName, true);
}

void PreloadSceneFile(std::list<std::string>& lstFiles, std::list<std::string>& lstDestinations,
                      const char* szSceneName) {
    lstFiles.clear();
    const std::string scene = szSceneName ? szSceneName : "";
    char szPath[kMakeDataPathBuffer];
    MakeDataPath((scene + ".scn").c_str(), szPath);
    ESceneRecordList records;
    ESceneParser::Parse(szPath, records);
    for (const ESceneRecord& record : records) readRecord(record, scene, lstFiles, lstDestinations);
}

void PreloadNextScene() {
    std::list<std::string> lstScenes, lstDestinations, lstFiles;
    bool bPriority;
    {
        KScopedLock lock(Current()._csSceneQueue);
        if (Current()._lstSceneQueue.empty()) return;
        bPriority = Current()._bPriorityPreload;
        Current()._bPriorityPreload = false;
        lstScenes.push_back(Current()._lstSceneQueue.front());
        Current()._lstSceneQueue.pop_front();
        Current()._strPreloadScene = lstScenes.front();
    }
    // The requested scene, then (one level deep) the scenes its exits lead to, then "menu".
    int nDepth = 1;
    bool bMenu = true;
    for (auto it = lstScenes.begin(); it != lstScenes.end(); ++it) {
        // Stopped meanwhile (the game ends): the scenes not read yet are left.
        if (Current()._bEnding) break;
        PreloadSceneFile(lstFiles, lstDestinations, it->c_str());
        for (const std::string& entry : lstFiles) requestFile(entry, bPriority);
        bPriority = false;
        if (nDepth > 0)
            for (const std::string& destination : lstDestinations)
                if (!contains(lstScenes, destination)) lstScenes.push_back(destination);
        if (bMenu && nDepth == 0) {
            if (!contains(lstScenes, "menu")) lstScenes.push_back("menu");
            bMenu = false;
        }
        --nDepth;
    }
    Current()._bImagePreloadCleanup = true;
    Current()._bSoundPreloadCleanup = true;
}

}  // namespace Loader
