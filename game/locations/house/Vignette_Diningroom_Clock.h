#pragma once
#include "game/locations/ELocation.h"

// "vignette_diningroom_clock": the grandfather clock, its two eight-position buttons and its
// two drawers. Once the picture has shown the code, left 5 with right 8 opens the first
// drawer (a book page); once the book asks for it, left 3 with right 1 opens the second (the
// boat's mast).
class Vignette_Diningroom_Clock : public ELocation {
public:
    explicit Vignette_Diningroom_Clock(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

    // What a setting of the two buttons opens: 1 the first drawer, 2 the second, 0 nothing.
    static int DrawerFor(int nLeft, int nRight);

private:
    void Turn(int nButton);
    void ResetDials();
    void OpenFirstDrawer();
    void OpenSecondDrawer();

    int _nLeftButton = 1;
    int _nRightButton = 5;
};
