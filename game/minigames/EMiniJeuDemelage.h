#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPart.h"

// The untangling puzzle: ten nodes joined by links lie scattered around a pentagram; the
// player drags them onto the figure's points until no two links cross. Automatic mode,
// game number 24.
class EMiniJeuDemelage : public EMiniJeuBase {
public:
    using Link = std::pair<EMiniJeuPart*, EMiniJeuPart*>;

    explicit EMiniJeuDemelage(EMiniJeuHooks hooks = {});
    ~EMiniJeuDemelage() override;
    static void Preload();

    void BuildLinks(int nLevel);
    void DrawNode(EMiniJeuPart* lpNode);
    void DrawLink(const Link& link);
    void MoveCenterTo(EMiniJeuPart* lpPart, float x, float y, float fDuration);
    // A part's centre (the pointer while it is dragged).
    static EPoint CentreOf(const EMiniJeuPart* lpPart) { return lpPart->GetCenter(); }
    EPoint PentagramCentre() const;

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr int kGameNumber = 24;
    static constexpr int kNodes = 10;
    // Draws of a scatter place for one node before the best one drawn is taken.
    static constexpr int kMaxScatterDraws = 500;
    // The interface panel is drawn from this height down, over the board: a node lying lower
    // could be neither seen nor picked up, so no scatter or drop puts one there.
    static constexpr float kPanelTop = 561;

    std::unique_ptr<EMiniJeuPart> _lpPentagram;
    float _fDragRadius = 0;
    float _fLinkAlpha = 1;
    KGraphic* _lpHalo = nullptr;
    float _fHaloOffsetX = 0, _fHaloOffsetY = 0;
    KGraphic* _lpLinkPicture = nullptr;
    EMiniJeuPart* _lpHeldNode = nullptr;
    std::vector<std::unique_ptr<EMiniJeuPart>> _vNodes;
    std::vector<Link> _vLinks;
    std::vector<EPoint> _vAnchors;
    float _fSnapRadius = 0;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void startPentagramFade();
    void dropHeldNode();
    EPoint scatterPlace(size_t i, const EPoint& z);
    bool isAbovePanel(const EMiniJeuPart& node, const EPoint& centre) const;
};
