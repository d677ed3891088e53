#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EFrescoCut.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMissingPart.h"

class KImageBuffer;

// The broken fresco of the Inca stairs: holes are cut into a fresco and a stock row holds
// pieces cut with the same mask, the true ones and decoys, each turned at random. The player
// selects the pieces that fill the holes and submits. Submit mode, game number 12.
class EMiniJeuMissingParts : public EMiniJeuBase {
public:
    EMiniJeuMissingParts(const char* szFresco, const char* szBackground, const char* szArtefact, int x, int y,
                         EMiniJeuHooks hooks = {});
    ~EMiniJeuMissingParts() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    int FrescoWidth() const;
    int FrescoHeight() const;
    int SelectedCount() const;

    // Deals redrawn from scratch before the holes are taken without their spacing rule.
    static constexpr int kMaxDeals = 50;
    // Rejected draws for one hole before the whole deal is cut again.
    static constexpr int kMaxHoleDraws = 11;

    int _nPartCount = 5;
    int _nMissingCount = 2;
    std::unique_ptr<KImageBuffer> _lpFrescoBuffer;
    std::unique_ptr<KGraphic> _lpHoledFresco;
    float _fFrescoX = 0, _fFrescoY = 0;
    std::unique_ptr<EMiniJeuPart> _lpArtefact;
    std::vector<std::string> _vMaskNames;
    std::vector<std::unique_ptr<EMissingPart>> _vParts;
    std::unique_ptr<EMiniJeuGrid> _lpStockGrid;
    std::string _szFrescoName;
    // Of the current deal: the mask drawn and each piece's cut in fresco pixels.
    int _nMaskIndex = 0;
    std::vector<EPoint> _vCuts;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void cutPieces(const EFrescoCut::Mask& mask);
    bool chooseHoles(bool bSpaced);
    bool holeRejected(size_t j, bool bSpaced, const EFrescoCut::Mask& mask) const;
    EFrescoCut::Mask _mask;
};
