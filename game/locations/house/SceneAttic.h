#pragma once
#include "game/locations/ELocation.h"

class KSound;

// "house_attic": the attic. The first visit turns the pendant into the hexagram; after the
// ritual on the pentacle Nathan shows himself, rages and attacks, and the dark tunnel leads
// into the underworld. Back from there (the underworld's escape resolved), Nathan's end and the
// closing video, on every entry.
class SceneAttic : public ELocation {
public:
    explicit SceneAttic(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void FirstVisit();
    void PassageToHell();
    void Ending();
    void StartAtticSound();
    // Nathan's line at the anchor taken when the sequence was queued.
    void NathanSays(const char* szText);

    KSound* _lpAtticSound = nullptr;  // the music bank's
    int _nNathanX = 0;
    int _nNathanY = 0;
};
