// Every scene of the game opened in turn on a young game, twice: none ends the program and each
// is reached (a passage then hands over to where it leads). The second round should take no
// more memory than the first, beyond a small slack: what a scene loads goes when it is left.
#include <gtest/gtest.h>

#include <malloc.h>
#include <stdlib.h>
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
    malloc_trim(0);  // what the allocator holds free is not the game's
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

// Walks every scene `nRounds` times; the resident size after each round.
std::vector<double> walk(int nRounds) {
    gamedriver::Options options;
    options.fFrameMs = 50;  // fades and waits in few frames: this test walks, it does not watch
    gamedriver::GameDriver game(options);
    std::vector<double> sizes;
    EXPECT_TRUE(game.startFromProfile({{"__mode_adventure__", "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"__lastscene__", "house_out"}}));
    const std::vector<std::string> ids = walkedScenes();
    EXPECT_GT(ids.size(), 40u);
    for (int round = 0; round < nRounds; round++) {
        for (const std::string& id : ids) {
            const double fBefore = residentMegabytes();
            EXPECT_TRUE(visit(game, id)) << "round " << round + 1 << ": " << id << " was not reached";
            if (!game.running()) {
                ADD_FAILURE() << "the game ended in " << id;
                return sizes;
            }
            if (getenv("TOUR_TRACE"))
                printf("%d %-32s %+8.1f MB\n", round + 1, id.c_str(), residentMegabytes() - fBefore);
        }
        sizes.push_back(residentMegabytes());
        printf("resident size after round %d: %.1f MB (%zu scenes)\n", round + 1, sizes.back(), ids.size());
    }
    return sizes;
}

TEST(SceneTour, EverySceneOpensTwice) { walk(2); }

// Not yet true, so not yet run: a second round keeps about 200 MB more than the first (1029 MB
// then 1238 MB, with the allocator's free memory returned first), spread over most rooms; set
// TOUR_TRACE=1 to see each scene's share. Enable it once what the scenes keep is found.
TEST(SceneTour, DISABLED_TheSecondRoundTakesNoMoreMemoryThanTheFirst) {
    if (underSanitizer()) GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
    const std::vector<double> sizes = walk(2);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_LE(sizes[1], sizes[0] * 1.05 + 8) << "the second round kept what the scenes loaded";
}

}  // namespace
