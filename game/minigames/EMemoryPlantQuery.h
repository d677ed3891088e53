#pragma once
#include <memory>
#include <string>

class EFont;
class EMiniJeuMemoryPlant;
class KGraphic;

// The question asked once the plant memory game's grid has been hidden. Each variant deals
// its question from the dealt grid, draws it, takes the answer and judges it.
class EMemoryPlantQuery {
public:
    EMemoryPlantQuery(EMiniJeuMemoryPlant* lpGame, const char* szQuestionId);
    virtual ~EMemoryPlantQuery();
    EMemoryPlantQuery(const EMemoryPlantQuery&) = delete;
    EMemoryPlantQuery& operator=(const EMemoryPlantQuery&) = delete;

    virtual void Prepare() = 0;
    virtual void Draw() = 0;
    virtual void Check() = 0;
    virtual bool IsResolved() = 0;
    virtual void Resolve() = 0;
    // Levels 1 and 2: the variant's hint becomes the game's hint of that level and is shown.
    virtual void GiveHint(int nLevel);

    void DrawQuestion();
    // The question's wrapped width and height in a box from x1 to x2 (0 without a font).
    float TextWidth(int x1, int x2) const;
    float TextHeight(int x1, int x2) const;

    EMiniJeuMemoryPlant* _lpGame;
    KGraphic* _lpQueryCell = nullptr;
    KGraphic* _lpWrongSign = nullptr;
    std::unique_ptr<EFont> _lpFont;
    std::string _szQuestion;  // at most 255 characters
    std::string _szQueryHint1, _szQueryHint2;
    float _fTextX1 = 0, _fTextX2 = 1024, _fTextY = 0, _fTextHeight = 0;
};
