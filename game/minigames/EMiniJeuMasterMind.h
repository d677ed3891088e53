#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EMasterMindPart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class EFont;
class ESmartImage;

// The colour code game: a code of four different colours out of eight is guessed row by
// row from the bottom of an eight-row board; each full row is scored with pegs (right
// colour in the right place, right colour elsewhere). Eight wrong rows lose and start again
// with a new code. A switch offers pictures for colour-blind players. Automatic mode,
// game number 10.
class EMiniJeuMasterMind : public EMiniJeuBase {
public:
    explicit EMiniJeuMasterMind(EMiniJeuHooks hooks = {});
    ~EMiniJeuMasterMind() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    virtual void DrawHints();

    // The pegs of a guess against a code, exact ones first: 1 right place, 2 right colour
    // elsewhere, 0 none. Each colour of either side counts at most once.
    static std::vector<int> Score(const std::vector<const EMiniJeuPart*>& code,
                                  const std::vector<const EMiniJeuPart*>& guess);
    // Where palette token i lies (its cell), or (-1, -1) when it has none.
    EPoint PaletteCell(int i) const;
    void ToggleColorBlind();

    static constexpr size_t kTextSize = 256;
    float _fPartSize = 0;
    std::unique_ptr<EFont> _lpLabelFont, _lpRulesFont;
    bool _bColorBlind = false;
    // Held to at most kTextSize - 1 characters.
    std::string _szColorBlindOn, _szColorBlindOff, _szRules1, _szRules2;
    int _nCodeLength = 4;
    int _nRows = 8;
    int _nCurrentRow = 7;
    int _nColors = 8;
    int _nPaletteColumns = 4;
    int _nPaletteLayout = 0;
    KGraphic* _lpFrontPicture = nullptr;
    KGraphic* _lpQueryPicture = nullptr;
    KGraphic* _lpRowHighlight = nullptr;
    KGraphic* _lpPegEmpty = nullptr;
    KGraphic* _lpPegExact = nullptr;
    KGraphic* _lpPegColor = nullptr;
    KGraphic* _lpLegendPicture = nullptr;
    std::vector<std::unique_ptr<EMasterMindPart>> _vPalette;
    std::vector<std::unique_ptr<EMasterMindPart>> _vCode;
    std::vector<std::vector<std::unique_ptr<EMasterMindPart>>> _vGuesses;
    std::vector<std::vector<int>> _vScores;
    std::unique_ptr<EMiniJeuGrid> _lpGuessGrid, _lpScoreGrid, _lpCodeGrid, _lpPaletteGrid;
    int _nLegendX = 20, _nLegendY = 305, _nLegendWidth = 220;
    double _fPegScale = 1;
    std::unique_ptr<ESmartImage> _lpWaves;
    float _fWavesDelay = -1;
    std::unique_ptr<EMasterMindPart> _lpHeldPart;

    // Between the code's row and the rows played, right of the legend, left of the pegs.
    Area EndTitleArea() const override;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawOverlay() override;

private:
    void makeGrids();
    void drawCode();
    void dropHeld();
    void returnHeld();
    void takeFromPalette();
    void takeFromRow();
    void drawWaves();
    void drawRow(int r);
};
