/*
 * Walks the game's scenes in a fixed order through a GameDriver and takes snapshots of what the
 * asset banks hold. Tour builds its scene list once, from the scene factory table minus
 * kNotWalkedTo. start loads a profile, and round visits each scene through visit, which asks the
 * director for the scene and runs frames until it is current and no change is pending. bankEntries
 * reads each bank's list into sorted names, and differences compares two such snapshots with set
 * differences. loadersIdle and banksPurging are the resting conditions a settled tour waits for.
 */
#include "tests/support/SceneTour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/core/KLock.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/locations/ESceneFactoryTable.h"
#include "game/director/ESceneDirector.h"

namespace scenetour {

namespace {

// Scene ids left out of the walk; an id is matched whole, not by prefix.
const std::set<std::string> kNotWalkedTo = {
    "menu", "mode", "loading", "title", "title_splashscreen", "video_player", "vignette_cinematic",
    "minijeu", "poltergeist", "minigames", "debug_pell", "debug_preload", "pirate",
};

// The scenes that are entered with an arrival name: the passages to a world name the world.
std::string arrivalOf(const std::string& id) {
    const std::string hands = "vignette_hands";
    if (id == hands) return "island";
    // Comparing the first size+1 characters is a prefix test for "vignette_hands_", so
    // "vignette_hands_x" gives "x"; any other scene gets an empty arrival name.
    if (id.compare(0, hands.size() + 1, hands + "_") == 0) return id.substr(hands.size() + 1);
    return "";
}

template <class Entry, class Name>
std::vector<std::string> namesOf(const KObjectList& list, Name name) {
    std::vector<std::string> names;
    Entry* lpEntry = nullptr;
    // getFirst and getNext fill lpEntry and return false at the end; the names are sorted so that
    // describe's set_difference can work on them.
    for (bool bMore = list.getFirst(lpEntry); bMore; bMore = list.getNext(lpEntry)) names.push_back(name(lpEntry));
    std::sort(names.begin(), names.end());
    return names;
}

void describe(std::string& out, const char* szBank, const std::vector<std::string>& first,
              const std::vector<std::string>& second) {
    std::vector<std::string> gone, added;
    // set_difference needs both inputs sorted, which namesOf ensures; gone holds what only first
    // has, added what only second has.
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(gone));
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(), std::back_inserter(added));
    // A bank whose lists match adds nothing, so identical snapshots give an empty string.
    if (gone.empty() && added.empty()) return;
    out += szBank;
    out += ":";
    for (const std::string& name : gone) out += " -" + name;
    for (const std::string& name : added) out += " +" + name;
    out += "\n";
}

}  // namespace

std::vector<std::string> walkedScenes() {
    std::vector<std::string> ids;
    const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
    for (int i = 0; i < GetSceneFactoryCount(); i++)
        if (!kNotWalkedTo.count(lpTable[i].szId)) ids.push_back(lpTable[i].szId);
    return ids;
}

BankEntries bankEntries() {
    BankEntries entries;
    {
        // Each lock is held only while its list is walked, released at the end of its block.
        KScopedLock lock(g_ImageBankLock);
        entries.pictures = namesOf<EImageBank>(g_ImageBankList, [](EImageBank* e) { return e->_szPath; });
    }
    {
        KScopedLock lock(g_SoundBankLock);
        entries.sounds = namesOf<ESoundBank>(g_SoundBankList,
                                             [](ESoundBank* e) { return e->_szPath + (e->_bLoop ? " (loop)" : ""); });
    }
    {
        KScopedLock lock(g_EmitterBankLock);
        entries.emitters =
            namesOf<EEmitterBankEntry>(g_EmitterBankList, [](EEmitterBankEntry* e) { return e->_szName; });
    }
    entries.fonts = namesOf<EFontBank>(g_FontBankList, [](EFontBank* e) { return e->_szName; });
    return entries;
}

std::string differences(const BankEntries& first, const BankEntries& second) {
    std::string out;
    describe(out, "pictures", first.pictures, second.pictures);
    describe(out, "sounds", first.sounds, second.sounds);
    describe(out, "emitters", first.emitters, second.emitters);
    describe(out, "fonts", first.fonts, second.fonts);
    return out;
}

bool loadersIdle() {
    return Loader::Current()._lstImageQueue.getCount() == 0 && Loader::Current()._lstSoundQueue.getCount() == 0 &&
           Loader::Current()._lstEmitterQueue.getCount() == 0;
}

bool banksPurging() { return EImageBank::_bCleanEnabled || ESoundBank::_bCleanEnabled || EEmitterBank::_bCleanEnabled; }

Tour::Tour(bool bSettle) : settle_(bSettle), scenes_(walkedScenes()) {
    gamedriver::Options options;
    options.fFrameMs = 50;  // fades and waits in few frames: the tour walks, it does not watch
    // Only a settled tour waits for the loaders before each frame.
    options.bWaitForLoaders = bSettle;
    game_ = std::make_unique<gamedriver::GameDriver>(options);
}

Tour::~Tour() = default;

bool Tour::start() {
    return game_->startFromProfile({{"__mode_adventure__", "1"},
                                    {"__tutorial__", "0"},
                                    {"__reply_tutorial__", "1"},
                                    {"__lastscene__", "house_out"}});
}

void Tour::quit() {
    // The game is quit only while it runs, so quit may still be called after the game has ended.
    if (game_->running()) game_->quit();
}

// Goes to the scene, runs until it is current, then lets it run a moment and waits until no
// scene change is pending (a passage hands over to where it leads); a settled tour then stays
// until the banks have dropped all they may.
bool Tour::visit(const std::string& id, std::vector<std::string>& problems) {
    gamedriver::GameDriver& game = *game_;
    // The arrival name from arrivalOf is passed along, and it is empty for most scenes.
    game.director()->GoToScene(id.c_str(), arrivalOf(id).c_str(), false);
    // Not reaching the scene within the limit of 200 is noted, but the visit goes on.
    bool bOk = game.runUntil([&] { return game.sceneId() == id; }, 200);
    if (!bOk) problems.push_back(id + " was not reached");
    game.runFor(300);
    // The result of this wait is not checked, so a change still pending at the limit is not
    // reported.
    game.runUntil([&] { return !game.director()->isChangingScene(); }, 200);
    // A settled visit fails when the purges are still switched on after the limit of 1000.
    if (settle_ && !game.runUntil([] { return !banksPurging(); }, 1000)) {
        problems.push_back(id + ": the purges never end");
        bOk = false;
    }
    // Setting TOUR_TRACE in the environment prints each visit's bank counts.
    if (getenv("TOUR_TRACE"))
        printf("%-32s %d pictures, %d sounds, %d emitters, %d fonts\n", id.c_str(), g_ImageBankList.getCount(),
               g_SoundBankList.getCount(), g_EmitterBankList.getCount(), g_FontBankList.getCount());
    return bOk;
}

bool Tour::round(std::vector<std::string>& problems) {
    bool bOk = true;
    for (const std::string& id : scenes_) {
        // visit is called before the && so every scene is visited even after an earlier failure.
        bOk = visit(id, problems) && bOk;
        if (!game_->running()) {
            problems.push_back("the game ended in " + id);
            return false;
        }
    }
    // A settled round ends in two more rooms, the same after every round: what the banks then
    // hold is theirs and what the banks' rules keep.
    if (settle_ && scenes_.size() >= 2) {
        // Ending in scenes_[0] and scenes_[1] gives every settled round the same last rooms.
        bOk = visit(scenes_[0], problems) && bOk;
        bOk = visit(scenes_[1], problems) && bOk;
    }
    if (settle_ && !game_->runUntil([] { return loadersIdle() && !banksPurging(); }, 1000)) {
        problems.push_back("the loaders or the purges never came to rest after the round");
        bOk = false;
    }
    // Even when no problem was noted, a game that has stopped by the end makes the round return
    // false.
    return bOk && game_->running();
}

}  // namespace scenetour
