#pragma once
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "bathroom": the room of the Egyptian ghost. Four pairs of half flacons become four full
// flacons, set out on four squares; the right colours on the right squares show the frame of
// the bottle game, whose win wakes the ghost, who sends the heroine to Egypt. Back from
// there, the farewell and the chalk.
class SceneBathroom : public ELocation {
public:
    explicit SceneBathroom(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ObjectOver(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
    std::string getDebugHelp() override { return "F6:Resolve"; }

    // The picture a flacon of that colour becomes on that square ("blue", 1 ->
    // "house_bathroom_flacon_blue_small_left").
    static std::string PlacedPicture(const std::string& szColour, int nSquare);
    // The square's variable holds one of the sixteen placed pictures; anything else (a
    // damaged or foreign profile) counts as an empty square.
    static bool IsPlacedPicture(const std::string& szValue);

private:
    void ShowSquares();
    void Departure();
    void Farewell();
    void TakeBackPlacedFlacon(const std::string& szObjectName);
    void TestArrangement();

    location::GhostStream _ghostVoice;
};
