#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/EPoint.h"

class EMatch3Board;
class EMiniJeuGrid;

enum EMatch3PartState {
    MATCH3_IDLE = 0,
    MATCH3_WOBBLING = 1,
    MATCH3_FALLING = 2,
    MATCH3_EXPLODING = 3,
    MATCH3_EXPLODED = 4,
    MATCH3_FADING = 5
};

// One symbol of the match-three board (EMatch3Board), which holds it, its neighbours and
// the moves that run. Everything runs in the game's drawing and input passes on the main
// thread.
class EMatch3Part : public EMiniJeuPart {
public:
    EMatch3Part(KGraphic* lpPicture, EMatch3Board* lpBoard);
    ~EMatch3Part() override;

    int GetState() const;
    bool CanFall() const;
    void SetCell(int nColumn, int nRow);
    void Select(bool bSelect);
    void DragUpdate();
    bool CanSlideInto(float fColumn, float fRow);
    // With no picture: looks for a line through this part and, unless bTestOnly, sets it
    // exploding. With a picture: one step of the run along nDirection.
    bool FindMatch(KGraphic* lpPicture, bool bTestOnly, EPoint direction);
    void ExplodeNow();
    void UpdateWobble();
    void UpdateFall();
    void UpdateBounce();

    void Check() override;
    void Draw() override;
    void GetDrawOffset(EPoint& offset) const override;

    float _fCellX = -1, _fCellY = -1;
    KEasedValue* _lpExplodeCounter = nullptr;
    float _fFadeDuration = 0;
    float _fWobblePhase = 0;
    KEasedValue* _lpWobbleCounter = nullptr;
    KEasedValue* _lpFallCounter = nullptr;
    EPoint _ptWobbleOffset;
    EPoint _ptFallOffset;
    EPoint _ptWobbleDir;
    EPoint _ptFallDir;
    bool _bExploded = false;
    EPoint _ptBounceOffset;
    std::unique_ptr<KEasedValue> _lpBounceCounter;
    std::unique_ptr<KEasedValue> _lpZoomCounter;
    float _fZoomDuration = 150;
    float _fSelectedScale = 1.2f;
    EPoint _ptPress;
    float _fDragOffset = 0;

    // The board the part lies on.
    EMatch3Board* _lpBoard;
    static const EPoint _vDirections[4];

private:
    EMiniJeuGrid& grid() const;
    EPoint cell() const { return EPoint(_fCellX, _fCellY); }
    EPoint cellPixel() const;
    double pendingTime() const;
    void moveStackDown(KEasedValue* lpShared, bool bWobbleStack);
};
