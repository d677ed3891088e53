// The whole story, played: a new player in adventure mode from the splash to the credits and
// the menu, through the real input path, the program quit and started again three times on the
// way (in a world, in the house, before the ending); and a new player in casual mode up to the
// first scene. Along the way: every scene of the story entered, no error line in the log, no
// ghost's murmur playing outside its room, no question, objective or caption still asking for
// what a step has done (StepWords.h).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <typeinfo>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/locations/ESceneFactoryTable.h"
#include "tests/playthrough/PlayThrough.h"
#include "tests/support/StepWords.h"
#include "tests/support/TestSupport.h"

namespace {

// The scenes no story step opens: the extras menu, the debug scenes, the test scene, the
// passage without a world (debug mode only) and the spirit's cut-scene (reached by id only).
const std::set<std::string> kOffTheStory = {"minigames", "debug_pell", "debug_preload", "pirate", "vignette_hands",
                                            "vignette_spirit"};

// Each ghost's murmur and the places it belongs to.
const std::map<std::string, std::set<std::string>> kMurmurRooms = {
    {"ghost_longvoice_island", {"house_diningroom"}},
    {"ghost_longvoice_inca", {"house_livingroom"}},
    {"ghost_longvoice_japan", {"basement", "keyhole"}},
    {"ghost_longvoice_egypt", {"bathroom"}},
    {"ghost_longvoice_middleage", {"house_room2"}},
};

std::mutex g_logMutex;
std::vector<std::string> g_errorLines;

// The picture bank names a video entry "referenced" while any zone, sequence or video is
// listed (neither holds a picture, and a video entry has none): it keeps the video and logs
// this line by design. A picture entry kept that way would be a fault.
bool isKeptVideoLine(const std::string& line) {
    const std::string kKept = "EImageBank::CouldBeDrop ERROR: Trying to delete a referenced KGraphic for ";
    return line.rfind(kKept, 0) == 0 && line.size() > 4 && line.compare(line.size() - 4, 4, ".ogv") == 0;
}

bool isErrorLine(const std::string& line) {
    if (isKeptVideoLine(line)) return false;
    std::string lower;
    for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* szMark : {"error", "fail", "not found", "cannot", "assert"})
        if (lower.find(szMark) != std::string::npos) return true;
    return false;
}

void watchLog(const char* szMessage) {
    if (!isErrorLine(szMessage)) return;
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_errorLines.push_back(szMessage);
}

// What the whole run must keep to, checked after every frame.
class Watch {
public:
    explicit Watch(gamedriver::GameDriver& game) : game_(game) {
        {
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_errorLines.clear();
        }
        logWatch_ = std::make_unique<testsupport::LogWatch>(watchLog);
        game_.setFrameHook([this] { check(); });
    }
    ~Watch() {
        game_.setFrameHook({});
        logWatch_.reset();
    }

    // The story's scenes not entered.
    std::vector<std::string> scenesNotEntered() const {
        std::vector<std::string> missing;
        const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
        for (int i = 0; i < GetSceneFactoryCount(); i++)
            if (!kOffTheStory.count(lpTable[i].szId) && !entered_.count(lpTable[i].szId))
                missing.push_back(lpTable[i].szId);
        return missing;
    }
    const std::vector<std::string>& strayMurmurs() const { return strays_; }
    // The mini-games played, by their class.
    const std::set<std::string>& gamesPlayed() const { return games_; }
    // The items the story handed out whose name the bar cannot show.
    std::vector<std::string> unnamedItems() const { return {unnamed_.begin(), unnamed_.end()}; }

private:
    std::unique_ptr<testsupport::LogWatch> logWatch_;
    void check() {
        ESceneDirector* lpDirector = game_.director();
        if (!lpDirector) return;
        for (EScene* lpScene : {lpDirector->getCurrentScene(), lpDirector->getVignette(), lpDirector->getMiniGameScene()})
            if (lpScene) entered_.insert(lpScene->GetName());
        if (auto* lpHost = dynamic_cast<SceneMiniJeu*>(lpDirector->getMiniGameScene()); lpHost && lpHost->GetGame()) {
            const EMiniJeuBase& game = *lpHost->GetGame();
            char* szName = abi::__cxa_demangle(typeid(game).name(), nullptr, nullptr, nullptr);
            games_.insert(szName ? szName : typeid(game).name());
            std::free(szName);
        }
        for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext)
            if (!g_lpGame->getString(p->_szItemName.c_str())) unnamed_.insert(p->_szItemName);
        // A murmur plays in its room only; while the scene changes, the old room still counts.
        EScene* lpScene = game_.scene();
        if (lpDirector->isChangingScene() || !lpScene || lpScene->_nFadeState != SCENEFADE_NONE) return;
        const std::string scene = game_.sceneId();
        for (const auto& [name, rooms] : kMurmurRooms) {
            KSound* lpStream = EMusicBank::getMusic(name.c_str());
            if (lpStream && lpStream->isPlaying() && !rooms.count(scene)) {
                const std::string stray = name + " in " + scene;
                if (strays_.empty() || strays_.back() != stray) strays_.push_back(stray);
            }
        }
    }

    gamedriver::GameDriver& game_;
    std::set<std::string> entered_;
    std::vector<std::string> strays_;
    std::set<std::string> unnamed_;
    std::set<std::string> games_;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(PlayThrough, ANewPlayerPlaysTheWholeStoryInAdventureModeWithThreeRestarts) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.setBySight(true);
    Watch watch(game);
    // After each step, nothing the notebook asks and no caption read asks for what is done.
    stepwords::StepWords words(game);
    story.setStepWatch([&](const std::string& step, bool bDone) { words.watch(step, bDone); });
    game.start();
    playthrough::playNewGame(story, true);
    playthrough::playHouseToInca(story);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    playthrough::chapter(story, "Restart in the Inca world");
    story.restartAndResume();
    ASSERT_EQ(game.sceneId(), "inca_mainscreen");
    playthrough::playIncaAndJapan(story);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    playthrough::chapter(story, "Restart in the basement");
    story.restartAndResume();
    ASSERT_EQ(game.sceneId(), "basement");
    playthrough::playIslandAndFirstFloor(story);
    playthrough::playEgyptAndMiddleAges(story);
    playthrough::playAtticToUnderworld(story);
    playthrough::playUnderworld(story);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    playthrough::chapter(story, "Restart before the ending");
    const std::string beforeEnding = game.sceneId();
    story.restartAndResume();
    EXPECT_EQ(game.sceneId(), beforeEnding);
    playthrough::playEnding(story);
    EXPECT_EQ(game.sceneId(), "menu");

    std::fprintf(stderr, "The play-through's chapters:\n%s", playthrough::takeChapterLog(story).c_str());
    std::string games;
    for (const std::string& name : watch.gamesPlayed()) games += " " + name;
    std::fprintf(stderr, "%zu mini-games played:%s\n", watch.gamesPlayed().size(), games.c_str());
    std::fprintf(stderr, "Reading the texts took %.1f s\n", storytest::Story::readingSeconds());
    EXPECT_TRUE(watch.scenesNotEntered().empty()) << "scenes never entered:" << joined(watch.scenesNotEntered());
    EXPECT_TRUE(watch.strayMurmurs().empty()) << "murmurs outside their rooms:" << joined(watch.strayMurmurs());
    EXPECT_TRUE(watch.unnamedItems().empty()) << "items without a name:" << joined(watch.unnamedItems());
    EXPECT_TRUE(words.findings().empty()) << "words that outlive their step:" << joined(words.findings());
    std::lock_guard<std::mutex> lock(g_logMutex);
    EXPECT_TRUE(g_errorLines.empty()) << "error lines in the log:" << joined(g_errorLines);
}

TEST(PlayThrough, ANewPlayerInCasualModeReachesTheFirstScene) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    Watch watch(game);
    game.start();
    playthrough::playNewGame(story, false);
    EXPECT_EQ(game.sceneId(), "house_out");
    EXPECT_EQ(game.global("__mode_adventure__", "0"), "0");
    std::lock_guard<std::mutex> lock(g_logMutex);
    EXPECT_TRUE(g_errorLines.empty()) << "error lines in the log:" << joined(g_errorLines);
}

}  // namespace
