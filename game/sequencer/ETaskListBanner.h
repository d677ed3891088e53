#pragma once

class EObjectiveBanner;

// The task list's new-objective banner: a short text that fades in and out in the middle of
// the screen (the sequencer's ESequenceTextFade). Owned by the caller. The director hands it
// to the notebook, which hands it to its task list (an ETaskList::BannerMaker).
EObjectiveBanner* MakeNewObjectiveBanner(const char* szText);
