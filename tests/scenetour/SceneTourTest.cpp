// Every scene of the game opened in turn on a young game, twice: none ends the program, each
// is reached (or hands over at once to where it leads), and the second round takes no more
// memory than the first, beyond a small slack: what a scene loads goes when it is left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneFactoryTable.h"
#include "tests/support/GameDriver.h"

namespace {

// The front end's and the hosts' scenes: they are opened by their own paths, not by a walk.
const std::set<std::string> kNotWalkedTo = {
    "menu", "mode", "loading", "title", "title_splashscreen", "video_player", "vignette_cinematic",
    "minijeu", "poltergeist", "minigames", "debug_pell", "debug_preload", "pirate",
};

// The resident size of this process, in megabytes.
double residentMegabytes() {
    long nPages = 0, nResident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const int n = fscanf(f, "%ld %ld", &nPages, &nResident);
    fclose(f);
    return n == 2 ? static_cast<double>(nResident) * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

bool underSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

std::vector<std::string> walkedScenes() {
    std::vector<std::string> ids;
    const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
    for (int i = 0; i < GetSceneFactoryCount(); i++)
        if (!kNotWalkedTo.count(lpTable[i].szId)) ids.push_back(lpTable[i].szId);
    return ids;
}

// The scenes that are entered with an arrival name: the passages to a world name the world.
std::string arrivalOf(const std::string& id) {
    const std::string hands = "vignette_hands";
    if (id == hands) return "island";
    if (id.compare(0, hands.size() + 1, hands + "_") == 0) return id.substr(hands.size() + 1);
    return "";
}

// Goes to the scene, runs until it is current (false when it never is), then lets it run a
// moment and waits until no scene change is pending (a passage hands over to where it leads).
bool visit(gamedriver::GameDriver& game, const std::string& id) {
    game.director()->GoToScene(id.c_str(), arrivalOf(id).c_str(), false);
    const bool bReached = game.runUntil([&] { return game.sceneId() == id; }, 200);
    game.runFor(300);
    game.runUntil([&] { return !game.director()->_bChangingScene; }, 200);
    return bReached;
}

TEST(SceneTour, EverySceneOpensTwiceWithoutGrowingTheMemory) {
    gamedriver::Options options;
    options.fFrameMs = 50;  // fades and waits in few frames: this test walks, it does not watch
    gamedriver::GameDriver game(options);
    ASSERT_TRUE(game.startFromProfile({{"__mode_adventure__", "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"__lastscene__", "house_out"}}));
    const std::vector<std::string> ids = walkedScenes();
    ASSERT_GT(ids.size(), 40u);
    double fAfterRound[2] = {};
    for (int round = 0; round < 2; round++) {
        for (const std::string& id : ids) {
                    EXPECT_TRUE(visit(game, id)) << "round " << round + 1 << ": " << id << " was not reached";
            ASSERT_TRUE(game.running()) << id;
        }
        fAfterRound[round] = residentMegabytes();
    }
    printf("resident size: %.1f MB after the first round, %.1f MB after the second (%zu scenes)\n",
           fAfterRound[0], fAfterRound[1], ids.size());
    if (underSanitizer()) GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
    EXPECT_LE(fAfterRound[1], fAfterRound[0] * 1.05 + 8) << "the second round kept what the scenes loaded";
}

}  // namespace
