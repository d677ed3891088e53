/*
 * Wraps the strings table and the sound bank for the story's lines.
 */
#include "game/locations/LocationSpeech.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"

namespace location {

const char* text(const char* szId) {
    return lookUpString(szId, szId);
}

void playNow(const char* szSound) {
    // When the bank returns no sound, nothing plays.
    if (KSound* lpSound = ESoundBank::getSound(szSound, false, false, false)) lpSound->playSample();
}

}  // namespace location
