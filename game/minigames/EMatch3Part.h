#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/EPoint.h"

class EMiniJeuGrid;

enum EMatch3PartState {
    MATCH3_IDLE = 0,
    MATCH3_WOBBLING = 1,
    MATCH3_FALLING = 2,
    MATCH3_EXPLODING = 3,
    MATCH3_EXPLODED = 4,
    MATCH3_FADING = 5
};

// One symbol of the match-three board. The board, the running explosions, wobbles and falls
// and the symbol being dragged are class-wide: one board exists at a time. Everything runs
// in the game's drawing and input passes on the main thread.
class EMatch3Part : public EMiniJeuPart {
public:
    explicit EMatch3Part(KGraphic* lpPicture);
    ~EMatch3Part() override;

    int GetState() const;
    // The part in a cell, or null for an empty cell or one outside the board.
    static EMatch3Part* PartAt(float fColumn, float fRow);
    bool CanFall() const;
    void SetCell(int nColumn, int nRow);
    // Exchanges the contents of two cells (either may be empty).
    static void Swap(float c1, float r1, float c2, float r2);
    void Select(bool bSelect);
    void DragUpdate();
    bool CanSlideInto(float fColumn, float fRow);
    // With no picture: looks for a line through this part and, unless bTestOnly, sets it
    // exploding. With a picture: one step of the run along nDirection.
    bool FindMatch(KGraphic* lpPicture, bool bTestOnly, EPoint direction);
    static void ScanMatches();
    void ExplodeNow();
    void UpdateWobble();
    void UpdateFall();
    void UpdateBounce();

    static void BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols);
    // For tests: a board from a layout, one text per row from the top, '1' to '9' for the
    // symbol of that rank, any other character for an empty cell. No line is checked.
    static void BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols,
                           const std::vector<std::string>& layout);
    static void ClearBoard();
    // Advances the board by the window's frame time, draws it and removes what has gone.
    static void UpdateBoard();
    static void UpdateBoard(double fElapsed);
    static float Pitch();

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

    static std::vector<std::vector<std::unique_ptr<EMatch3Part>>> _board;
    static std::vector<KGraphic*> _vSymbols;
    static std::vector<EMatch3Part*> _lMatch;
    static std::vector<std::unique_ptr<KEasedValue>> _lExplodeCounters, _lWobbleCounters, _lFallCounters;
    static EMatch3Part* _lpSelected;
    static EMatch3Part* _lpPartner;
    static EMiniJeuGrid* _lpBoardGrid;
    static KEasedValue* _lpSharedCounter;
    static const EPoint _vDirections[4];

private:
    EPoint cell() const { return EPoint(_fCellX, _fCellY); }
    EPoint cellPixel() const;
    double pendingTime() const;
    void moveStackDown(KEasedValue* lpShared, bool bWobbleStack);
    static void place(int c, int r, std::unique_ptr<EMatch3Part> lpPart);
    static void removeGone();
};
