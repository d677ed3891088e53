#include "game/locations/LocationPanels.h"

#include "engine/core/KPlatform.h"
#include "game/locations/LocationDirector.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EDiary.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneSequencer.h"

namespace location {

DiaryPage::DiaryPage(const char* szBackground) : _szBackground(szBackground ? szBackground : "") {}

DiaryPage& DiaryPage::picture(const char* szFileName) {
    _parts.push_back({true, szFileName, 0});
    return *this;
}

DiaryPage& DiaryPage::text(const char* szTextId, int nFont) {
    _parts.push_back({false, szTextId, nFont});
    return *this;
}

void DiaryPage::add() {
    EDiary* lpDiary = diary();
    if (!lpDiary) return;
    lpDiary->NewPage(_szBackground.empty() ? nullptr : _szBackground.c_str());
    for (const Part& part : _parts) {
        if (part.bPicture)
            lpDiary->AddPicture(part.name.c_str());
        else
            lpDiary->AddText(part.name.c_str(), part.nFont, 0, 0);
    }
    lpDiary->AddPage();
}

void takeEnvelopePiece(EScene& scene, const char* szObject, const char* szTextId, bool bStopFlake) {
    if (bStopFlake) scene.StopEmitter("flake_envelope");
    scene.PickupItem(szObject, "ihm_envelope");
    DiaryPage("letterpaper.png").text(szTextId, 1).picture("logofraternity.png").add();
}

bool tutorialOn() { return isDone("__tutorial__"); }

void tutorialBox(const char* szText, int x, int y, int nAngle, int nRadius) {
    if (!tutorialOn()) return;
    KPlatform::writeLog("Tutobox(%s,%d,%d,%d,%d);", szText, x, y, nAngle, nRadius);
    sequencer()->Tutobox(nullptr, location::text(szText), x, y, nAngle, nRadius);
}

}  // namespace location
