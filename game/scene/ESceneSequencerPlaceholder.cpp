// PLACEHOLDER for the command sequencer, which is built separately: an empty queue. Every
// add operation is accepted and dropped, nothing runs, nothing blocks the scene's input and
// purges have nothing to free. The real ESceneSequencer.cpp (with the step classes)
// replaces this file; the header stays as it is.
#include "engine/core/KPlatform.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ESequenceBase.h"
#include "game/scene/ESequenceContainer.h"

KObjectList g_SequenceList;

ESequenceBase* ESequenceContainer::GetSequence() { return nullptr; }

void ESequenceContainer::PurgePickup(const char* szScene) {
    KPlatform::writeLog("ESequenceContainer::PurgePickup(%s)", szScene ? szScene : "");
}

ESceneSequencer::ESceneSequencer(ESceneDirector* lpSceneDirector) : _lpSceneDirector(lpSceneDirector) {}
ESceneSequencer::~ESceneSequencer() = default;

void ESceneSequencer::VoiceOver(const char*, const char*, const char*, int) {}
void ESceneSequencer::Talk(const char*, int, int, const char*, const char*, bool, bool, KSound*) {}
void ESceneSequencer::EarthQuake(const char*, bool, const char*) {}
void ESceneSequencer::ShowImage(const char*, const char*, bool, bool) {}
void ESceneSequencer::SwitchImage(const char*, const char*, const char*) {}
void ESceneSequencer::ShowEmitter(const char*, const char*, bool) {}
void ESceneSequencer::PlaySound(const char*, const char*, bool) {}
void ESceneSequencer::Animation(const char*, const char*, bool) {}
void ESceneSequencer::PickupItem(const char*, const char*, float, float, int) {}
void ESceneSequencer::NarrationMode(const char*, int, bool) {}
void ESceneSequencer::CloseVignette(const char*) {}
void ESceneSequencer::GotoScene(const char*, const char*, const char*, bool) {}
void ESceneSequencer::Wait(const char*, int) {}
// No mini-game object can be made before the mini-game framework exists, so there is
// nothing to free here yet.
void ESceneSequencer::Minigame(const char*, EMiniJeuBase*) {}
void ESceneSequencer::Energy(const char*, float, float, float, float, float, float) {}
void ESceneSequencer::Tutobox(const char*, const char*, int, int, int, int) {}
void ESceneSequencer::Objective(const char*, const char*, const char*) {}
void ESceneSequencer::GotoVideo(const char*, const char*, const char*) {}
void ESceneSequencer::Callback(const char*, const char*) {}

ESequenceContainer* ESceneSequencer::isAlready(const char*) { return nullptr; }
ESequenceContainer* ESceneSequencer::getNextSequence() { return nullptr; }
void ESceneSequencer::Run() {}
void ESceneSequencer::Purge() { _lpRunningContainer = nullptr; }
void ESceneSequencer::PurgeScene(std::string) {}
void ESceneSequencer::CleanUp() {}

ESequenceBase* ESceneSequencer::getRunningStep() const { return nullptr; }
bool ESceneSequencer::isQueueEmpty() const { return g_SequenceList.getCount() == 0; }
