#pragma once
// What the worlds' tests add to the island's helpers: emitters, the items of a prepared
// inventory, and leaving for the menu and coming back.
#include <string>
#include <vector>

#include "tests/support/StoryDriver.h"

namespace worldstest {

// A whole chapter: frames of 100 ms, so long stories need fewer frames drawn.
gamedriver::Options storyOptions();
// The emitter of the current scene is running.
bool emitterOn(gamedriver::GameDriver& game, const std::string& emitter);
// A line of that text id is being spoken now.
bool speaking(gamedriver::GameDriver& game, const char* szTextId);
// "__inventory__" holding these one-part items of the world.
std::string inventory(const char* szWorld, const std::vector<const char*>& items);
// The item taken from the inventory bar and used on the object (GameDriver::useItemOn).
bool useItem(gamedriver::GameDriver& game, const std::string& item, const std::string& object);

// The story player of the worlds' chapters.
class World : public storytest::Story {
public:
    using storytest::Story::Story;
    void use(const std::string& item, const std::string& object);
};

// Escape, the menu, then Play: the game resumes where it was stored. False when a step fails.
bool escapeAndPlayAgain(gamedriver::GameDriver& game);

}  // namespace worldstest
