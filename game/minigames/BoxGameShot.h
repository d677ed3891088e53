#pragma once
#include <cstdint>

#include "game/player/EBox.h"

class KGraphic;

// One thumbnail of the extras menu: the game's screenshot in its frame, in full colour when
// the game is won, else darkened under an overlay. The pictures belong to the picture bank.
class BoxGameShot : public EBox {
public:
    // The shared pictures may be given by the menu, which fetches them once for the grid;
    // null ones are fetched here.
    struct Pictures {
        KGraphic* lpFrame = nullptr;
        KGraphic* lpOverlay = nullptr;
        KGraphic* lpDefault = nullptr;
    };
    BoxGameShot(int32_t nGameNumber, Pictures shared);
    explicit BoxGameShot(int32_t nGameNumber);
    // The frame, the overlay and the default screenshot.
    static Pictures FetchShared();
    ~BoxGameShot() override;
    void Draw() override;

    int32_t _nGameNumber;
    bool _bWon = false;  // the won flag equalled 1 when the thumbnail was built
    KGraphic* _lpScreenshot = nullptr;
    KGraphic* _lpFrame = nullptr;
    KGraphic* _lpOverlay = nullptr;
};
