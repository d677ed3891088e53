/*
 * Defines the zen garden game as a data-only propositions game. Its set gives the class name, the
 * text key, game number 9, the background, and the six proposition pictures with their screen
 * positions, followed by three numbers passed on to EPropositionSet. The constructor hands that
 * set to EMiniJeuPropositions together with a factory that builds each proposition as an
 * EZenGardenPart.
 */
#include "game/minigames/EMiniJeuZenGarden.h"

#include "game/minigames/EZenGardenPart.h"

const EPropositionSet& EMiniJeuZenGarden::Set() {
    // A function-local static is built once on the first call, so Preload and every constructor
    // read the same set and positions.
    static const EPropositionSet set{"EMiniJeuZenGarden",
                                     "ZENGARDEN",
                                     MINIJEU_ZENGARDEN,
                                     "ezengarden_bg",
                                     {{"ezengarden_propositions_1", 81, 91},
                                      {"ezengarden_propositions_2", 278, 90},
                                      {"ezengarden_propositions_3", 477, 76},
                                      {"ezengarden_propositions_4", 305, 256},
                                      {"ezengarden_propositions_5", 509, 254},
                                      {"ezengarden_propositions_6", 722, 243}},
                                     2,
                                     4,
                                     1};
    return set;
}

EMiniJeuZenGarden::EMiniJeuZenGarden(EMiniJeuHooks hooks)
    : EMiniJeuPropositions(
          Set(),
          [](KGraphic* lpPicture, KGraphic* lpHalo, float x, float y) {
              // The factory returns the base pointer type, so EMiniJeuPropositions holds every
              // proposition as an EPropositionPart.
              return std::unique_ptr<EPropositionPart>(std::make_unique<EZenGardenPart>(lpPicture, lpHalo, x, y));
          },
          std::move(hooks)) {
    // "Well done!" on the gardens' second row, under the numbers in their corners.
    SetEndTitleArea({110, 300, 880, 392});
}

void EMiniJeuZenGarden::Preload() { PreloadSet(Set()); }
