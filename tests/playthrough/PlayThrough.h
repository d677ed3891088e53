#pragma once
// The whole story played through the game test driver, as a player plays it with the mouse:
// each part of the story is a function that starts where the previous one ends (or where a
// restarted game resumes from the profile) and ends settled where the next one begins.
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/StoryDriver.h"

namespace playthrough {

// Marks the start of a chapter in the play-through's log (frames and wall time per chapter).
void chapter(storytest::Story& story, const std::string& name);
// The log so far: one line per chapter with its frames and wall time; the chapters' list
// starts empty again.
std::string takeChapterLog(storytest::Story& story);

// The open mini-game is won by its own moves (never by its skip), its end sequence and the
// reward that follows are over: the story is settled again.
void winByMoves(storytest::Story& story);

// The small moves and checks every part uses. Each fails the test with the place it stood.
// An exit (or any object that changes the place) clicked, then the place it leads to, settled.
void walk(storytest::Story& story, const std::string& exit, const std::string& scene);
// The objects clicked in turn, the story settled after each.
void clickAll(storytest::Story& story, std::initializer_list<const char*> objects);
// Bank values, and items held (or no longer held).
void expectValue(storytest::Story& story, const char* szKey, const char* szValue);
void expectValues(storytest::Story& story, std::initializer_list<std::pair<const char*, const char*>> values);
void expectItems(storytest::Story& story, std::initializer_list<const char*> items, bool bHeld = true);

// The parts of the story, in its order. Each is given the story settled where the previous
// part left it (or resumed there after a restart) and leaves it settled.

// From the splash of a game with no player (a new player named "Ada", the mode chosen, the
// dream and the title) up to the settled "house_out", its tutorial question open.
void playNewGame(storytest::Story& story, bool bAdventure);
// From "house_out" to the Inca world: the tutorial declined (when still asked), the car, the
// porch, the hall and the first meeting, the corridor, kitchen and closet, the living room, its
// box, piano, table and book, the four powers, the departure; ends settled in "inca_mainscreen".
void playHouseToInca(storytest::Story& story);
// The Inca world, the way home and the farewell, the basement key, the second meeting, the
// rag and the bulb (kitchen and closet, unless taken before), the keyhole, the basement and
// its bonsai, Japan and the way home; ends settled in the basement with the objective
// "house"/"freemurray" and the rope offered there.
void playIncaAndJapan(storytest::Story& story);
// From the basement after Japan (the rope taken there, the pan filled in the kitchen): the
// dining room and its close-ups, the island and the way home, the third meeting and the hook,
// the rope at the stairs and the first floor; ends settled on the first floor.
void playIslandAndFirstFloor(storytest::Story& story);
// The bathroom and Egypt with its way home and the chalk, the fourth meeting on the first
// floor, bedroom 2 and the Middle Ages with their way home and the flask; ends settled on the
// first floor ("firstfloor"), whose door "house_atticdoor" begins the attic's way.
void playEgyptAndMiddleAges(storytest::Story& story);
// From the first floor (or the bathroom or bedroom 2, whose exit leads there): the attic door,
// the attic and its pentacle, Nathan and the passage below; ends settled on the underworld's
// first scene, "hell_mainscreen", after Seth's welcome.
void playAtticToUnderworld(storytest::Story& story);
// The underworld up to its last door; ends settled on "hell_door", before the door game that
// is the way back to the attic.
void playUnderworld(storytest::Story& story);
// From "hell_door" (also in a game restarted there): the door game, the way back to the
// attic, the ending, the last video, the credits; ends settled on "menu".
void playEnding(storytest::Story& story);

}  // namespace playthrough
