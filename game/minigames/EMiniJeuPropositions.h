#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EPropositionPart.h"

// What tells one riddle game of propositions from another.
struct EPropositionSet {
    struct Item {
        const char* szPicture;  // "pictures/" + name + ".png"
        float x, y;             // top-left
    };
    const char* szClass;  // for the log
    const char* szTextId;
    int nGameNumber;
    const char* szBackground;  // "pictures/" + name + ".jpg"
    std::vector<Item> items;
    int nAnswer;
    int nFirstHintEliminates, nSecondHintEliminates;
};

// A riddle game of propositions: the player selects the picture that answers the riddle of
// the rules text and submits it; each of the two hints eliminates a wrong one for the rest of
// the game. Submit mode. The stones and the zen garden are its two sets.
class EMiniJeuPropositions : public EMiniJeuBase {
public:
    using MakePart = std::function<std::unique_ptr<EPropositionPart>(KGraphic*, KGraphic*, float, float)>;
    EMiniJeuPropositions(const EPropositionSet& set, const MakePart& makePart, EMiniJeuHooks hooks = {});
    ~EMiniJeuPropositions() override;
    static void PreloadSet(const EPropositionSet& set);

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    std::string HintLogName() const override;
    void GameReset() override;
    // The index of the selected proposition, -1 when none.
    int Selected() const;

    const EPropositionSet& _set;
    std::vector<std::unique_ptr<EPropositionPart>> _vPropositions;
    int _nAnswer = 0;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
};
