#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMirorBeamPath.h"
#include "game/minigames/EMirorPart.h"

class EFont;

// The mirror grid of the bedroom mirror: an 8 by 8 board framed by four strips of numbered
// cells. Beams entering at a strip cell are traced live through the mirrors; each number's
// two cells must be joined. Eight mirrors are fixed, seven wait in the stock and are carried
// onto the board. Won when every mirror stands in its solution cell. Automatic mode, game
// number 19.
class EMiniJeuMirorBeam : public EMiniJeuBase {
public:
    static constexpr int kSize = 8;
    using Board = std::array<std::array<int, kSize>, kSize>;

    explicit EMiniJeuMirorBeam(EMiniJeuHooks hooks = {});
    ~EMiniJeuMirorBeam() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    void BuildTables();
    void TraceAllBeams();
    void DrawBeams();
    // The beam record of a strip cell.
    EMirorBeamPath& Beam(int nSide, int nIndex) { return *_vBeams[nSide][nIndex]; }
    // The kind (1 or 2) of a loose mirror.
    int KindOf(const EMiniJeuPart& part) const { return part._lpGraphic == _lpMirrorPicture1 ? 1 : 2; }
    bool IsFixed(int c, int r) const { return _vSolution[r][c] > 0; }

    KGraphic* _lpFramePicture = nullptr;
    KGraphic* _lpMirrorPicture1 = nullptr;
    KGraphic* _lpMirrorPicture2 = nullptr;
    KGraphic* _lpArrowPicture = nullptr;
    KGraphic* _lpStockBackground = nullptr;
    std::unique_ptr<EFont> _lpLabelFont;
    int _nLabelLineHeight = 0;
    std::vector<std::unique_ptr<EMirorPart>> _vPrototypes;
    Board _vSolution{};
    std::array<std::array<std::string, kSize>, 4> _vLabels;
    std::array<std::array<std::unique_ptr<EMirorBeamPath>, kSize>, 4> _vBeams;
    Board _vBoard{};
    std::vector<std::unique_ptr<EMiniJeuGrid>> _vSideGrids;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    std::vector<std::unique_ptr<EMirorPart>> _vStock;
    std::unique_ptr<EMiniJeuGrid> _lpStockGrid;
    std::unique_ptr<EMirorPart> _lpHeldMirror;
    float _fArrowX = 0, _fArrowY = 0;

    // The beams' segment pictures, the cell whose beams are shown after a change (-1: none)
    // and for how long, and the beams drawn this frame.
    std::array<KGraphic*, 6> _lpSegments{};  // T1, T2, T3, T4, S1, S2
    int _nHighlightColumn = -1, _nHighlightRow = -1;
    std::unique_ptr<KEasedValue> _lpHighlightCounter;
    int _nBeamsDrawn = 0;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawOverlay() override;

private:
    std::unique_ptr<EMirorPart> newMirror(int nKind) const;
    void checkHeld();
    void checkEmptyHanded();
    void returnHeldToStock(int nSlot);
    int firstEmptySlot() const;
    void drawLabels();
};
