#pragma once
#include <memory>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EPoint.h"

// The picture-swap jigsaw: a picture cut into a grid of pieces dealt so that none lies in
// its own cell; the player swaps pieces two at a time until the picture is whole. A piece
// that reaches its cell is veiled and can no longer be taken. Two variants: the box (game 1,
// 6 x 4 at a fixed place) and the book (game 11, 5 x 5 centred, with scissors and a shadow).
// Automatic mode: every swap is tested at once.
class EMiniJeuJigsawBook : public EMiniJeuBase {
public:
    // Builds the game of a variant (0 box, 1 book); the pieces are dealt once.
    explicit EMiniJeuJigsawBook(int nVariant = 0, EMiniJeuHooks hooks = {});
    ~EMiniJeuJigsawBook() override;
    static void Preload();

    // Selects and builds a variant: pictures, board, game number and a new deal.
    void SetVariant(int nVariant);
    // Cuts a picture into a new grid and deals the pieces.
    void CutPieces(const char* szPictureName, int nColumns, int nRows);
    // Forgets every home point and greying counter (the arrays keep their size).
    void ClearPieces();
    void DrawPiece(float fHomeColumn, float fHomeRow, float fColumn, float fRow);
    void DrawSolved();
    bool IsHome(int c, int r) const;

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    int _nVariant = 0;
    int _nColumns = 5, _nRows = 5;
    int _nHintStep = 1;
    const char* _szPictureName = nullptr;
    KGraphic* _lpPicture = nullptr;
    KGraphic* _lpOkPicture = nullptr;
    KGraphic* _lpScissors = nullptr;
    KGraphic* _lpDropShadow = nullptr;
    float _fPieceWidth = 0, _fPieceHeight = 0;
    // [row][column]: the home cell of the piece lying in that cell.
    std::vector<std::vector<std::unique_ptr<EPoint>>> _vPieces;
    std::vector<std::vector<std::unique_ptr<KEasedValue>>> _vPieceCounters;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    EPoint _ptSelected{-1, -1};
    bool _bSolved = false;
    std::unique_ptr<KEasedValue> _lpSolvedCounter;
    float _fSpacing = 0, _fBorder = 0;
    // Both negative: the grid is centred.
    float _fGridX = 0, _fGridY = 0;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
};
