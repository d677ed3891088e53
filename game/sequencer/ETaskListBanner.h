#pragma once

class ESequenceBase;

// The task list's new-objective banner: a short text that fades in and out in the middle of
// the screen (the sequencer's ESequenceTextFade). Owned by the caller. The director hands it
// to the notebook, which hands it to its task list (an ETaskList::BannerMaker).
ESequenceBase* MakeNewObjectiveBanner(const char* szText);
