// Text by sight in the story: at each case's real moment, every text the game draws lies on
// the box, bubble, page or plate drawn to hold it and stands out from it (TextSight.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KTextFace.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESceneSequencer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TextOverlap.h"
#include "tests/support/TextSight.h"

namespace story_text_by_sight_test {

using textsight::expectReadable;
using textsight::Known;

// The lines spoken in the scenes, as the strings table holds them: every text but those of
// the panels, the puzzles, the notebook, the items and the boxes, which have boxes of their own.
bool isSpokenLine(const std::string& id) {
    static const char* const kOther[] = {"UI_",      "ERR_",     "DIARY",     "RULES",     "HINT",     "CAPTION",
                                         "MOUSEOVER", "MINIGAME", "TUTOBOX",  "objective", "inv_",     "mo_",
                                         "mo",       "question", "answer",    "ENVELOPE",  "INCABOOK", "TITLE",
                                         "LOADING",  "MENU",     "OPTIONS",   "MODE",      "DIALOG",   "EXTRAS",
                                         "PLAYER",   "CREDITS",  "HOUSE_OUT_TUTO", "CINEMATIC", "QUERY"};
    for (const char* szPrefix : kOther)
        if (id.rfind(szPrefix, 0) == 0) return false;
    return !id.empty() && id[0] >= 'A' && id[0] <= 'Z' && id.find("ZEZEZU") == std::string::npos &&
           id.find("_TUTO") == std::string::npos;
}

// Of the spoken lines of the strings table the game loaded, the one that wraps to the most
// lines in a speaker's bubble (its font, its 440-pixel column and line height), the longest of
// those.
std::string tallestSpokenLine() {
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath("l10n/tradfile.txt"), lpData, nSize)) return "";
    const std::string table(reinterpret_cast<const char*>(lpData), nSize);
    delete[] lpData;
    std::unique_ptr<EFont> lpFont(EFontBank::getFont("jancient22", -1));
    if (!lpFont) return "";
    std::string tallest;
    int nTallest = 0;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        const std::string id = line.substr(0, line.find_first_of(" \t"));
        const char* szText = isSpokenLine(id) ? lookUpString(id.c_str(), nullptr) : nullptr;
        if (!szText) continue;
        const int h = lpFont->getTextBoxHeight(szText, 0, 440, 0, K_TEXTBOX_ALIGN_CENTER, -1, 23);
        if (h > nTallest || (h == nTallest && strlen(szText) > tallest.size())) nTallest = h, tallest = szText;
    }
    return tallest;
}

// The first two words of a text of the strings table: what a case looks for on the screen (the
// first line of the text, however it wraps).
std::string opening(const char* szId) {
    const std::string text = lookUpString(szId, szId);
    size_t end = text.find(' ');
    if (end != std::string::npos) end = text.find(' ', end + 1);
    return text.substr(0, end);
}

storytest::Values livingRoomFirstVisit() {
    return storytest::profile("house_livingroom", storytest::endOfHouseFirstChapter());
}

// The living room's first visit: the Inca ghost's first speech from the top edge of the screen,
// the heroine's band after it, then the notebook's objectives and the diary page the meeting
// wrote.
TEST(TextBySight, LivingRoomGhostAtTheTopEdgeTheHeroineBandAndTheDiary) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    ASSERT_TRUE(game.startFromProfile(livingRoomFirstVisit()));
    ASSERT_TRUE(story.runUntilHeard("HOUSE_LIVINGROOM_STATUETTETALK1", 400));
    game.runFor(500);  // faded in
    expectReadable(game, "livingroom-ghost", opening("HOUSE_LIVINGROOM_STATUETTETALK1"));
    ASSERT_TRUE(story.runUntilHeard("HOUSE_LIVINGROOM_ZEZEZU_WHATWAS", 400));
    game.runFor(500);
    expectReadable(game, "livingroom-heroine", opening("HOUSE_LIVINGROOM_ZEZEZU_WHATWAS"));

    story.settle();
    game.clickAt(60, 755);  // the HUD's hint button: the notebook on its objectives
    game.runFor(1500);
    expectReadable(game, "notebook-objectives", "");
    game.clickAt(330, 45);  // its diary tab
    game.runFor(1500);
    expectReadable(game, "notebook-diary", opening("DIARY_LIVING1"));
}

// The Inca book, every page: its title, subtitle and text on the page picture.
TEST(TextBySight, IncaBookPages) {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_house_livingroom_placebook", "task_living_table_discover"})
        values.push_back({szKey, "1"});
    values.push_back({"house_book_page", "1"});
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    ASSERT_TRUE(game.startFromProfile(storytest::profile("house_incabook", values)));
    story.settle();
    // The first page has a title and no text.
    const char* const kPageTexts[] = {"INCABOOK_TITLE1", "INCABOOK_TEXT2", "INCABOOK_TEXT3",
                                      "INCABOOK_TEXT4",  "INCABOOK_TEXT5", "INCABOOK_TEXT6"};
    for (int nPage = 1; nPage <= 6; nPage++) {
        SCOPED_TRACE("page " + std::to_string(nPage));
        while (story.shown("livingroom_book_left")) game.clickObject("livingroom_book_left"), game.runFor(300);
        for (int i = 1; i < nPage; i++) game.clickObject("livingroom_book_right"), game.runFor(300);
        game.runFor(300);
        expectReadable(game, "incabook-page" + std::to_string(nPage), opening(kPageTexts[nPage - 1]));
    }
}

// A mini-game as the story hosts it, over its room with the game's own HUD: the living room's
// box and its jigsaw.
TEST(TextBySight, AMiniGameHostedByTheStory) {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    values.push_back({"task_living_discover", "1"});
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("house_livingroom_box", values)));
    story.settle();
    ASSERT_TRUE(game.clickObject("house_livingroom_boxtopclosed"));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600));
    game.runFor(1500);  // faded in
    expectReadable(game, "story-minigame-box", "");
}

// A ghost's (or a world's speaker's) first speech at its real place, as the chapter plays it: the prepared profile,
// the player's move that calls the ghost up (none when entering does) and the line.
struct Meeting {
    const char* szName;
    const char* szScene;
    storytest::Values values;
    const char* szArrival;
    std::function<void(gamedriver::GameDriver&)> move;
    const char* szLine;     // the text id of the first line
    const char* szSpeaker;  // the object the speaker's bubble stands on; null: the meeting
                            // leaves the room at once, the other lines are not said there
    std::vector<Known> known, knownTallest;  // at the first line, at the tallest
};

void PrintTo(const Meeting& m, std::ostream* os) { *os << m.szName; }

class GhostFirstSpeech : public ::testing::TestWithParam<Meeting> {};

TEST_P(GhostFirstSpeech, TextBySightInItsBubble) {
    const Meeting& m = GetParam();
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(m.szScene, m.values, m.szArrival)));
    if (m.move) m.move(game);
    ASSERT_TRUE(story.runUntilHeard(m.szLine, 600)) << m.szLine;
    game.runFor(500);  // faded in
    expectReadable(game, std::string("ghost-") + m.szName, opening(m.szLine), {}, m.known);

    // Any other line at the same place: the one that takes the most room in a bubble, said by
    // the same speaker as the story's lines are (after those queued).
    if (!m.szSpeaker) return;
    const std::string tallest = tallestSpokenLine();
    ASSERT_FALSE(tallest.empty());
    int x = 0, y = 0;
    game.scene()->GetObjectPosition(m.szSpeaker, x, y, true, false);
    game.director()->getSequencer()->Talk(nullptr, x, y, tallest.c_str(), "", false, false, nullptr);
    const std::string scene = game.sceneId();
    ASSERT_TRUE(story.runUntil([&] { return story.speaking(tallest.c_str()); }, 600));
    game.runFor(500);
    EXPECT_EQ(game.sceneId(), scene) << "the line was said elsewhere";
    expectReadable(game, std::string("ghost-") + m.szName + "-tallest", tallest.substr(0, tallest.find(' ')), {},
                   m.knownTallest);
}

const Meeting kMeetings[] = {
    // The top-edge speaker: the Inca ghost stands at the top of the living room.
    {"Yumanco", "house_livingroom", storytest::endOfHouseFirstChapter(), "", nullptr,
     "HOUSE_LIVINGROOM_STATUETTETALK1", "house_livingroom_ghost"},
    {"Murray", "house_diningroom", {}, "", nullptr, "DININGROOM_MURRAY_HELLO", "pirate_sit"},
    {"NatsumiAtTheKeyhole", "corridor", {{"__inventory__", storytest::inventory({"inv_basementkey"}, "house", 1)}}, "",
     [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.useItemOn("inv_basementkey", "stairsdown")); },
     "HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY", "keyhole"},
    {"NatsumiInTheBasement", "stairsdown",
     {{"task_house_basement_opendoor", "1"},
      {"task_house_basement_light", "0"},
      {"objective_house_helpnatsumi", "0"},
      {"question_house_helpnatsumi_where", "0"}},
     "", [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.clickObject("basement")); },
     "HOUSE_BASEMENT_NATSUMI_LETME", "basement_ghostup"},
    {"Neferes", "bathroom", {}, "completed", nullptr, "HOUSE_BATHROOM_NEFERES_GOD", nullptr},
    {"Priest", "house_room2_bedside",
     {{"task_house_firstfloor_isaacreunion", "1"}, {"task_house_hall_groundfloor", "1"}}, "",
     [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.clickObject("house_bedside_drawerzone")); },
     "ROOM2_PRIEST_APPEAR", "house_room2_priest_nobible"},
};

INSTANTIATE_TEST_SUITE_P(House, GhostFirstSpeech, ::testing::ValuesIn(kMeetings),
                         [](const auto& info) { return std::string(info.param.szName); });

// Speakers of the worlds, at their first words.
const Meeting kWorldMeetings[] = {
    {"IslandQueen", "island_beach", {}, "completed", nullptr, "ISLAND_QUEEN_EPILOG1", nullptr},
    {"IncaGuard", "inca_mainscreen", {}, "",
     [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.clickObject("inca_main_guard_nospear")); },
     "INCA_GUARD_NEEDSPEAR", "inca_main_guard_nospear"},
    {"EgyptWalker", "egypt_land", {}, "",
     [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.clickObject("egypt_walkingguy")); }, "EGYPT_MAIN_PEOPLE1",
     "egypt_walkingguy"},
    {"Seth", "hell_mainscreen", {}, "", nullptr, "HELL_SETH_MEET1", "hell_mainscreen_seth"},
};

INSTANTIATE_TEST_SUITE_P(Worlds, GhostFirstSpeech, ::testing::ValuesIn(kWorldMeetings),
                         [](const auto& info) { return std::string(info.param.szName); });

// A new player's first scene: the tutorial's question, then its first box.
TEST(TextBySight, TutorialQuestionAndFirstBox) {
    gamedriver::Options options;
    options.bPullSound = true;
    gamedriver::GameDriver game{options};
    storytest::Story story{game};
    game.start();
    story.newGame(true);
    ASSERT_EQ(game.sceneId(), "house_out");
    game.runFor(500);
    expectReadable(game, "tutorial-question", "");
    story.answer(true);
    game.runFor(800);
    expectReadable(game, "tutorial-box", opening("HOUSE_OUT_TUTO_CAR"));
}

// The line naming what the pointer is over stays out of the HUD's bar: over the car's way back,
// low on the screen, it goes above the pointer rather than under it.
TEST(TextBySight, TheHoverLineOverALowExitStaysAboveTheBar) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("house_out_car", {})));
    ASSERT_TRUE(game.director()->isIHMShown());
    game.moveTo(100, 640);
    game.runFor(300);
    ASSERT_NE(game.scene()->_szInfoText[0], 0) << "nothing named under the pointer";
    const textsight::Look look = textsight::lookAt(game);
    const std::string line = game.scene()->_szInfoText;
    bool bSeen = false;
    for (const textsight::DrawnText& text : look.texts) {
        if (text.text.find(line) == std::string::npos) continue;
        bSeen = true;
        for (const textsight::Glyph& glyph : text.glyphs)
            EXPECT_LE(glyph.bottom, ESceneDirector::kHudTop) << "'" << line << "' reaches into the bar";
    }
    EXPECT_TRUE(bSeen) << "'" << line << "' is not drawn:\n" << textsight::listTexts(look);
}

// The line by a centred pointer (the puzzle's) names the picture under the pointer's spot and
// keeps clear of its caption: over the edges of the Japan bedroom's scattered stones, low on
// the screen with the teapot mat taken, "Solve the puzzle" lies over no caption.
TEST(TextBySight, TheHoverLineOverTheStonesLeavesTheirCaptionInSight) {
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(
        storytest::profileTutorialSeen("japan_bedroom", {{"__mode_adventure__", "1"}, {"japan_underteapot_messy", "1"}})));
    game.runUntil([&] { return game.director()->isIHMShown(); }, 300);
    struct Spot {
        int x, y;
    };
    for (const Spot& spot : {Spot{505, 636}, Spot{605, 636}, Spot{555, 638}, Spot{505, 585}, Spot{605, 585}}) {
        game.moveTo(spot.x, spot.y);
        game.runFor(300);
        ASSERT_STREQ(game.scene()->_szInfoText, "Solve the puzzle") << spot.x << "," << spot.y;
        for (const textoverlap::Finding& f : textoverlap::lookNow(game))
            EXPECT_EQ(f.key.find("the hover line"), std::string::npos) << spot.x << "," << spot.y << ": " << f.what;
    }
}

}  // namespace story_text_by_sight_test
