// Every scene of the game opened in turn on a young game, twice: none ends the program and each
// is reached (a passage then hands over to where it leads). The second round should take no
// more memory than the first, beyond a small slack: what a scene loads goes when it is left.
//
// The banks shed what older scenes loaded one entry a frame; a tour that moves on after a few
// frames outruns them and only measures their backlog (about 800 pictures after one round, 1 GB).
// The memory test therefore stays in each scene until every bank's purge has switched itself
// off, as a player who looks at a room for a second or two lets it.
#include <gtest/gtest.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirector.h"
#include "game/locations/ESceneFactoryTable.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"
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

bool loadersIdle() {
    return Loader::_lstImageQueue.getCount() == 0 && Loader::_lstSoundQueue.getCount() == 0 &&
           Loader::_lstEmitterQueue.getCount() == 0;
}

bool banksPurging() { return EImageBank::_bCleanEnabled || ESoundBank::_bCleanEnabled || EEmitterBank::_bCleanEnabled; }

// Goes to the scene, runs until it is current (false when it never is), then lets it run a
// moment and waits until no scene change is pending (a passage hands over to where it leads).
// With bSettle it then stays until the banks have dropped all they may.
bool visit(gamedriver::GameDriver& game, const std::string& id, bool bSettle) {
    game.director()->GoToScene(id.c_str(), arrivalOf(id).c_str(), false);
    const bool bReached = game.runUntil([&] { return game.sceneId() == id; }, 200);
    game.runFor(300);
    game.runUntil([&] { return !game.director()->isChangingScene(); }, 200);
    if (bSettle) {
        EXPECT_TRUE(game.runUntil([] { return !banksPurging(); }, 1000)) << id << ": the purges never end";
    }
    return bReached;
}

// Walks every scene `nRounds` times; the resident size after each round.
std::vector<double> walk(int nRounds, bool bSettle) {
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
            EXPECT_TRUE(visit(game, id, bSettle)) << "round " << round + 1 << ": " << id << " was not reached";
            if (!game.running()) {
                ADD_FAILURE() << "the game ended in " << id;
                return sizes;
            }
            if (getenv("TOUR_TRACE"))
                printf("%d %-32s %+8.1f MB, %d pictures, %d sounds, %d emitters\n", round + 1, id.c_str(),
                       residentMegabytes() - fBefore, g_ImageBankList.getCount(), g_SoundBankList.getCount(),
                       g_EmitterBankList.getCount());
        }
        if (bSettle) {
            // Which pictures a round leaves depends on how far the loader threads had come
            // when the last rooms were left (a busy machine: 116 to 165 pictures). Two more
            // rooms, the same after every round, leave only theirs to the banks' rules.
            visit(game, ids[0], true);
            visit(game, ids[1], true);
            EXPECT_TRUE(game.runUntil([] { return loadersIdle() && !banksPurging(); }, 1000));
        }
        sizes.push_back(residentMegabytes());
        printf("resident size after round %d: %.1f MB (%zu scenes, %d pictures)\n", round + 1, sizes.back(),
               ids.size(), g_ImageBankList.getCount());
    }
    return sizes;
}

TEST(SceneTour, EverySceneOpensTwice) { walk(2, false); }

// Set TOUR_TRACE=1 to see each scene's share and the banks' sizes. Both rounds end in the same
// scene with the same pictures in the banks, so what the second adds is what a round keeps.
// The slack, 16 MB, covers the heap's fragmentation and the software renderer's own pools
// (the two rounds differed by about 1 MB when this was written); it is a few pictures, well
// under what a single room loads (10 to 60 MB), so a room kept whole still fails.
TEST(SceneTour, TheSecondRoundTakesNoMoreMemoryThanTheFirst) {
    if (underSanitizer()) GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
    const std::vector<double> sizes = walk(2, true);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_LE(sizes[1], sizes[0] + 16) << "the second round kept what the scenes loaded";
}

}  // namespace
