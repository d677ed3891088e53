#include "game/sequencer/ETaskListBanner.h"

#include "game/sequencer/ESequenceTextFade.h"

ESequenceBase* MakeNewObjectiveBanner(const char* szText) { return new ESequenceTextFade(szText); }
