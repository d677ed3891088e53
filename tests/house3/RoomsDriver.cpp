/*
 * Extends the story player for the basement and dining-room tests: waiting on a spoken line,
 * checking a world's murmur stream, and jumping into a close-up. It also supplies profile, options
 * and inventory builders that feed the storytest helpers.
 */
#include "tests/house3/RoomsDriver.h"

#include <gtest/gtest.h>

#include "engine/media/KSound.h"
#include "game/scene/EMusicBank.h"
#include "game/scene/ESceneDirector.h"

namespace roomstest {

bool Rooms::runUntilHeard(const char* szTextId, int nMaxFrames) {
    return runUntil([&] { return heard(szTextId); }, nMaxFrames);
}

bool Rooms::murmurPlaying(const char* szWorld) {
    // The stream name is built from the world, so "japan" looks up ghost_longvoice_japan. A stream
    // that is not in the bank counts as silent rather than failing.
    KSound* lpStream = EMusicBank::getMusic((std::string("ghost_longvoice_") + szWorld).c_str());
    return lpStream && lpStream->isPlaying();
}

void Rooms::openCloseUp(const std::string& scene) {
    game_.director()->GoToVignette(scene.c_str(), "");
    settle();
}

storytest::Values profile(const std::string& scene, storytest::Values values, const std::string& additional) {
    values.push_back({"minijeu_tuto_help", "1"});
    return storytest::profile(scene, std::move(values), additional);
}

gamedriver::Options options() {
    gamedriver::Options options;
    options.fFrameMs = 50;
    options.bWaitForLoaders = true;
    return options;
}

std::pair<std::string, std::string> inventory(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items) value += item + ",house,1,1;";
    return {"__inventory__", value};
}

}  // namespace roomstest
