#include "game/scene/ETaskListBanner.h"

#include "game/scene/ESequenceTextFade.h"

// The banner is a heap-allocated text-fade step handed to the caller.
ESequenceBase* MakeNewObjectiveBanner(const char* szText) { return new ESequenceTextFade(szText); }
