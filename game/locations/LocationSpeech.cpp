#include "game/locations/LocationSpeech.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/media/KSound.h"
#include "game/locations/LocationDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"

namespace location {

const char* text(const char* szId) {
    return lookUpString(szId, szId);
}

void heroineSays(const char* szId, const char* szText, bool bLetInput, const char* szVoice, bool bShowHud) {
    sequencer()->Talk(szId, kHeroineX, kHeroineY, text(szText), szVoice, bLetInput, bShowHud, nullptr);
}

void speakerSays(EScene& scene, const char* szObject, const char* szId, const char* szText, const char* szVoice,
                 bool bLetInput, KSound* lpGhostStream) {
    int x = 0, y = 0;
    scene.GetObjectPosition(szObject, x, y, true, false);
    sequencer()->Talk(szId, x, y, text(szText), szVoice, bLetInput, false, lpGhostStream);
}

void speakerSaysAt(int x, int y, const char* szId, const char* szText, const char* szVoice, bool bLetInput,
                   KSound* lpGhostStream) {
    sequencer()->Talk(szId, x, y, text(szText), szVoice, bLetInput, false, lpGhostStream);
}

void voiceOver(const char* szId, const char* szText, const char* szVoice) {
    sequencer()->VoiceOver(szId, text(szText), szVoice, 0);
}

void queueSound(const char* szId, const char* szSound) {
    sequencer()->PlaySound(szId, szSound, false);
}

void playNow(const char* szSound) {
    if (KSound* lpSound = ESoundBank::getSound(szSound, false, false, false)) lpSound->playSample();
}

}  // namespace location
