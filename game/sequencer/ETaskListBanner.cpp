/*
 * Adapts ESequenceTextFade to the objective-banner interface: each banner call is forwarded to an
 * owned fade step. Size comes from the fade's font and is 0 when it is missing. PlaceAt stores the
 * banner position and also re-centres the fade's text and stars. The factory returns a heap banner
 * for the caller to delete.
 */
#include "game/sequencer/ETaskListBanner.h"

#include "engine/render/KTextFace.h"
#include "game/player/EObjectiveBanner.h"
#include "game/sequencer/ESequenceTextFade.h"

namespace {
// The text fade, never queued, driven by the task list and the director as a banner.
class TextFadeBanner final : public EObjectiveBanner {
public:
    explicit TextFadeBanner(const char* szText) : _fade(szText) {}

    void Start() override { _fade.Start(); }
    void Logic() override { _fade.Logic(); }
    void Check() override { _fade.Check(); }
    void Draw() override { _fade.Draw(); }
    bool isFinished() override { return _fade.isFinished(); }
    int Width() override {
        return _fade._lpFont ? static_cast<int>(_fade._lpFont->getTextWidth(_fade._szText, 0, 1, -1)) : 0;
    }
    int Height() override { return _fade._lpFont ? _fade._lpFont->getLineHeight() : 0; }
    // The base banner keeps its own position, and the fade's centre must match it because the fade
    // draws from that centre.
    void PlaceAt(int nCenterX, int nCenterY) override {
        EObjectiveBanner::PlaceAt(nCenterX, nCenterY);
        _fade._nCenterX = nCenterX;
        _fade._nCenterY = nCenterY;
    }

private:
    ESequenceTextFade _fade;
};
}  // namespace

EObjectiveBanner* MakeNewObjectiveBanner(const char* szText) { return new TextFadeBanner(szText); }
