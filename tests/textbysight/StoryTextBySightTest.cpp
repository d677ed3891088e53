// Text by sight in the story: at each case's real moment, every text the game draws lies on
// the box, bubble, page or plate drawn to hold it and stands out from it (TextSight.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/director/ESceneDirector.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TextSight.h"

namespace story_text_by_sight_test {

// Looks at the screen now and checks every text on it; the case's own text must be among them.
// With TEXT_BY_SIGHT_FRAMES set to a folder, the frames looked at are written there.
void expectReadable(gamedriver::GameDriver& game, const std::string& name, const std::string& text) {
    const textsight::Look look = textsight::lookAt(game);
    if (const char* szFolder = std::getenv("TEXT_BY_SIGHT_FRAMES")) {
        textsight::writePng(look.shown, std::string(szFolder) + "/" + name + ".png");
        textsight::writePng(look.bare, std::string(szFolder) + "/" + name + "-bare.png");
    }
    EXPECT_EQ(textsight::describe(textsight::checkShowing(look, text)), "") << name << "; the texts drawn:\n" << textsight::listTexts(look);
}

storytest::Values livingRoomFirstVisit() {
    return storytest::profile("house_livingroom", storytest::endOfHouseFirstChapter());
}

TEST(TextBySight, LivingRoomGhostFirstSpeechAtTheTopEdgeAndTheHeroineBand) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    ASSERT_TRUE(game.startFromProfile(livingRoomFirstVisit()));
    ASSERT_TRUE(story.runUntilHeard("HOUSE_LIVINGROOM_STATUETTETALK1", 400));
    game.runFor(500);  // faded in
    expectReadable(game, "livingroom-ghost", "Who dares");
    ASSERT_TRUE(story.runUntilHeard("HOUSE_LIVINGROOM_ZEZEZU_WHATWAS", 400));
    game.runFor(500);
    expectReadable(game, "livingroom-heroine", "");
}

}  // namespace story_text_by_sight_test
