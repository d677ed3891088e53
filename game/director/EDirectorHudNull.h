#pragma once
#include "game/scene/EDirectorHud.h"

// A HUD that shows nothing: every box, pointer shape, voice and sound is dropped. Test doubles
// derive from it and override what they watch.
class EDirectorHudNull : public virtual EDirectorHud {
public:
    void ShowIHM(bool) override {}
    void ShowMessageBox(const char*) override {}
    void ShowMiniGameMessage(const char*) override {}
    void ShowYesNoBox(int*, const char*) override {}
    void ForgetYesNoAnswer(int*) override {}
    void SetMousePointer(int) override {}
    void SetObjectMousePointer(int) override {}
    void SetMousePointerByName(const char*) override {}
    void SetUniverseCharacter(const char*) override {}
    KGraphic* getPortrait(const std::string&) override { return nullptr; }
    void VoiceOver(const char*, const char*, const char*, int) override {}
    void PlaySample(const char*) override {}
    void EarthQuake(bool, const char*) override {}
};
