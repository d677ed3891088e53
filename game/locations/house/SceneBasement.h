#pragma once
#include "engine/core/KEasedValue.h"
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "basement": the room of the Japanese ghost. The player restores the light (rag, bulb,
// switch), brings the ghost paper and charcoal so that she draws a model, and wins the bonsai
// puzzle with the repaired grip; the ghost then sends the heroine to Japan. Back from Japan,
// her farewell leaves the rope. Entered with "light" (the switch) or "completed" (the won
// bonsai) the room plays that step.
class SceneBasement : public ELocation {
public:
    explicit SceneBasement(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void ShowLight();
    void ShowThings();
    void Farewell();
    void Departure();
    bool SwitchClicked();
    // The hidden ghost comes up; the caller queues what she says.
    void ComeUp();
    void GiveItem(const char* szTask, const char* szQuestion, const char* szItem);
    void DrawingCheck();
    bool UseGrip(const std::string& szItemName, const std::string& szObjectName, bool& bHandled);
    void Natsumi(const char* szText, const char* szId, bool bLetInput);

    KEasedValue _lpGhostCounter;
    location::GhostStream _lpGhostVoice;
};
