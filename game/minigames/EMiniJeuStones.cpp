/*
 * Defines the stones game as a propositions game with a fixed set of seven pictures and positions.
 * The set is built once and shared by the constructor and Preload, so both always read the same
 * pictures. The stone parts are made by a factory that the shared propositions base calls for each
 * entry.
 */
#include "game/minigames/EMiniJeuStones.h"

#include "game/minigames/EStonePart.h"

const EPropositionSet& EMiniJeuStones::Set() {
    // A function-local static, built on the first call and returned by reference to every later
    // caller.
    static const EPropositionSet set{"EMiniJeuStones",
                                     "STONES",
                                     MINIJEU_STONES,
                                     "estones_bg",
                                     {{"estones_propositions_1", 141, 48},
                                      {"estones_propositions_2", 400, 45},
                                      {"estones_propositions_3", 658, 36},
                                      {"estones_propositions_4", 140, 234},
                                      {"estones_propositions_5", 657, 239},
                                      {"estones_propositions_6", 138, 426},
                                      {"estones_propositions_7", 658, 427}},
                                     2,
                                     0,
                                     4};
    return set;
}

EMiniJeuStones::EMiniJeuStones(EMiniJeuHooks hooks)
    : EMiniJeuPropositions(
          Set(),
          [](KGraphic* lpPicture, KGraphic* lpHalo, float x, float y) {
              // Each proposition is an EStonePart, returned as its base type so the propositions
              // base can own it.
              return std::unique_ptr<EPropositionPart>(std::make_unique<EStonePart>(lpPicture, lpHalo, x, y));
          },
          std::move(hooks)) {}

void EMiniJeuStones::Preload() { PreloadSet(Set()); }
