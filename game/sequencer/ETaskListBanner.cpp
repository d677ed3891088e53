#include "game/sequencer/ETaskListBanner.h"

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

private:
    ESequenceTextFade _fade;
};
}  // namespace

EObjectiveBanner* MakeNewObjectiveBanner(const char* szText) { return new TextFadeBanner(szText); }
