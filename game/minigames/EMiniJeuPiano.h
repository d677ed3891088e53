#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPolygon.h"
#include "game/minigames/EScoreNote.h"

// The rune piano: the tune of six runes shown on a score is played on four rune keys. A
// right key lights the next note; a wrong key shows the expected note in red and fails the
// attempt, after which the tune starts again. Automatic mode; its win is counted under the
// book jigsaw's number (11).
class EMiniJeuPiano : public EMiniJeuBase {
public:
    explicit EMiniJeuPiano(EMiniJeuHooks hooks = {});
    ~EMiniJeuPiano() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr float kKeyRadius = 20;
    std::unique_ptr<EMiniJeuPart> _lpScore;
    std::vector<int> _vTune;
    std::vector<EPoint> _vRuneKeys;
    std::vector<const char*> _vRuneSounds;
    std::vector<std::unique_ptr<ScoreNote>> _vNotes;
    std::unique_ptr<ScoreNote> _lpCluster;
    EMiniJeuPolygon _lpKeyboard;
    int _nNotesPlayed = 0;
    bool _bOverKey = false;  // the pointer is within a key's reach (the action cursor shows)

    // The key within reach of that point of the keyboard (0..3), or -1.
    int KeyAt(float x, float y) const;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void playKey(int nKey);
    void missKey(int nKey);
};
