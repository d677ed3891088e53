#pragma once
// Helpers of the house tests: the way from an empty state folder into the first scene, a
// settled game between steps (tutorial boxes and the diary out of the way), the tutorial
// boxes a step queued, and what a scene shows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameDriver.h"

namespace housetest {

// A tutorial box as the places queue it: text id, arrow target, angle and click radius.
struct Box {
    std::string text;
    int x = 0, y = 0, angle = 0, radius = 0;
    bool operator==(const Box&) const = default;
};
std::string describe(const std::vector<Box>& boxes);

// From the splash of a game with no player: a new player, the mode, the dream video and the
// title, up to the settled "house_out" (its tutorial question open).
void newGameToHouseOut(gamedriver::GameDriver& game, bool bAdventure);
// Runs until nothing more happens by itself: the sequencer is idle, or a tutorial box or the
// yes/no box waits for the player. An open diary is closed on the way.
void settle(gamedriver::GameDriver& game);
// The boxes shown and closed by closeBoxes since forgetBoxes, in order: target, radius,
// and the text and angle of the place's box at that target ("?" for another box).
std::vector<Box> loggedBoxes(gamedriver::GameDriver& game);
void forgetBoxes();
// Records and closes the shown boxes, one after the other, with a click inside their radius
// at a point where the scene has no object (so the click changes nothing else); settles.
void closeBoxes(gamedriver::GameDriver& game);
// Answers the tutorial question.
void answerTutorial(gamedriver::GameDriver& game, bool bYes);
// Goes to that scene as an exit would and settles there.
void enter(gamedriver::GameDriver& game, const std::string& scene, const std::string& arrival = "");
// The global bank, without the keys that record where the player stands.
std::map<std::string, std::string> bank();
// The image objects of the current scene that are shown.
std::set<std::string> shownObjects(gamedriver::GameDriver& game);
// Clicks an object of the current scene and settles; fails the test when it is missing.
void click(gamedriver::GameDriver& game, const std::string& object);
void use(gamedriver::GameDriver& game, const std::string& item, const std::string& object);

}  // namespace housetest
