#pragma once

class EMiniJeuBase;

// PLACEHOLDER for the one thing the sequencer does with a mini-game object of its own: free
// one that never reached the director (a refused add, a step purged before it started).
// The mini-game framework is built separately; until then no mini-game object can be made,
// so Destroy only hands the object to the destroyer installed (tests) and otherwise does
// nothing. The framework replaces the body of Destroy with a delete through EMiniJeuBase's
// virtual destructor.
namespace SequenceMiniGamePlaceholder {

void Destroy(EMiniJeuBase* lpMiniGame);

using Destroyer = void (*)(EMiniJeuBase* lpMiniGame);
// Null puts the default back.
void SetDestroyer(Destroyer lpDestroyer);

}  // namespace SequenceMiniGamePlaceholder
