#pragma once
#include <array>

#include "game/minigames/EMemoryPlantQuery.h"

class EMemoryPlantPart;

// The questions answered by selecting cells ("where was this herb", "where was this colour"):
// the player selects every cell that held the asked thing and submits. Hints reveal, dimmed,
// the cells of one or two other herbs. The variants differ in what a cell is compared by.
class EMemoryPlantCellQuery : public EMemoryPlantQuery {
public:
    EMemoryPlantCellQuery(EMiniJeuMemoryPlant* lpGame, const char* szQuestionId, const char* szHint1Id,
                          const char* szHint2Id);

    void Prepare() override;
    void Draw() override;
    void Check() override;
    bool IsResolved() override;
    void Resolve() override;

    // What a cell is compared by: its herb picture or its colour tile.
    virtual KGraphic* KeyOf(const EMemoryPlantPart& part) const = 0;
    // The picture drawn beside the question, and the layout's vertical tweak.
    virtual KGraphic* SidePicture() const = 0;
    virtual float LayoutTweak() const = 0;
    virtual void DrawBeside() const;

    static constexpr int kRows = 3, kColumns = 4;
    std::array<std::array<bool, kColumns>, kRows> _vSelected{};
    std::array<std::array<KGraphic*, kColumns>, kRows> _vRevealed{};
    KGraphic* _lpAsked = nullptr;  // the asked herb or colour tile
    KGraphic* _lpRevealedPlant1 = nullptr;
    KGraphic* _lpRevealedPlant2 = nullptr;
    float _fSideX = 0, _fSideY = 0;

private:
    void layout();
    KGraphic* revealNext(KGraphic* lpOtherKey);
    bool isAsked(int c, int r) const;
};
