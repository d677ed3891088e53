#include "game/player/ETaskListBanner.h"

#include "game/scene/ESequenceBase.h"

// PLACEHOLDER until the sequencer's text-fade step (ESequenceTextFade) is in this tree: a
// step that shows nothing and is over at once. With the step in, this returns
// new ESequenceTextFade(szText).
ESequenceBase* MakeNewObjectiveBanner(const char*) { return new ESequenceBase(); }
