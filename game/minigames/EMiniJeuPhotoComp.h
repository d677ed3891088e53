#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EFrescoCut.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EPhotoCompPart.h"

class KImageBuffer;

// The photographs of an Inca fresco: pieces cut from the whole fresco wait in a row, each
// turned at random; the player pins a line from each piece to its place on the fresco and
// submits. Submit mode, game number 13.
class EMiniJeuPhotoComp : public EMiniJeuBase {
public:
    EMiniJeuPhotoComp(const char* szFresco, const char* szBackground, const char* szArtefact, const char* szCartouche,
                      int x, int y, EMiniJeuHooks hooks = {});
    ~EMiniJeuPhotoComp() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    int FrescoWidth() const;
    int FrescoHeight() const;
    bool OnFresco(float x, float y) const;

    // Draws of one piece's cut before an overlapping draw is taken as it is.
    static constexpr int kMaxCutDraws = 1000;

    int _nPartCount = 5;
    std::unique_ptr<KImageBuffer> _lpFrescoBuffer;
    KGraphic* _lpFrescoPicture = nullptr;
    KGraphic* _lpCartouche = nullptr;
    float _fFrescoX = 0, _fFrescoY = 0;
    std::unique_ptr<EMiniJeuPart> _lpArtefact;
    std::vector<std::string> _vMaskNames;
    std::vector<std::unique_ptr<EPhotoCompPart>> _vParts;
    EPhotoCompPart* _lpCurrentPart = nullptr;
    std::unique_ptr<EMiniJeuGrid> _lpStockGrid;
    int _nMaskIndex = 0;
    std::string _szFrescoName;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawScenery() override;

private:
    EPoint drawCut(const EFrescoCut::Mask& mask, const std::vector<EPoint>& cuts);
};
