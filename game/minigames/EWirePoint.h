#pragma once
class EConnectPart;
class EMiniJeuGrid;

// An end of a wire of the wire puzzle: a colour, the tile it touches, the direction it faces
// from that tile, and the other end of the same colour.
class WirePoint {
public:
    static constexpr int kRows = 5, kColumns = 9;
    using Board = EConnectPart* [kRows][kColumns];

    // The end touches lpTile of the board laid out on grid (both the game's, outliving it).
    WirePoint(int nColour, EConnectPart* lpTile, float fAngle, const Board& board, const EMiniJeuGrid& grid);
    virtual ~WirePoint();

    // Follows the wire from this end through the tiles of its colour; true (and both ends
    // connected) when it reaches the partner from the partner's side.
    bool Trace();

    int _nColour;
    EConnectPart* _lpTile;
    float _fStartX = 0, _fStartY = 0;
    float _fAngle;
    bool _bConnected = false;
    WirePoint* _lpPartner = nullptr;

private:
    const Board& _board;
    const EMiniJeuGrid& _grid;
};
