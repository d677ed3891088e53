#pragma once
// The four frescos of the Inca temple and the artefacts they free (two in the stairs, two in
// the passage), and the count of the artefacts taken.
class EMiniJeuBase;
class ELocation;

namespace inca {

struct Fresco {
    const char* szZone;        // where the repaired fresco or the cartouche is used
    const char* szItem;        // the repaired fresco or the cartouche
    const char* szGame;        // the game's result name
    const char* szRepairFlag;  // the game is won
    const char* szArtefact;    // the artefact's picture, shown when the game is won
    const char* szArtefactItem;
    const char* szTakenFlag;   // the artefact has been taken
    const char* szGlow;
    const char* szWall;        // the cartouche on the wall (passage frescos only)
};

// Frescos 1 to 4; null outside.
const Fresco* fresco(int nFresco);
// The fresco whose game has that result name, or null.
const Fresco* frescoOfGame(const char* szGame);
// A new game of that fresco; null while another game is alive.
EMiniJeuBase* buildFrescoGame(int nFresco);
// The artefact's picture clicked: it flies to the inventory, its flag is set, and when it
// was the fourth the search is over.
void takeArtefact(ELocation& scene, const Fresco& fresco);
// A won fresco game: the glow, the reveal, the artefact shown and the zone gone.
void frescoWon(ELocation& scene, const Fresco& fresco);

}  // namespace inca
