// No place of the story can be left for good while it still holds something the story needs.
// For each world and the house: the ways between places are the exits of the scene files and
// the scene changes the location code makes (the calls that name a scene, found in the
// location sources, and the maze's own door table); a close-up always leads back to the place
// that opened it. Every place that holds an item to pick up must be reachable again from every
// place the player can walk on to from it, unless the only way there is one the story takes
// once (listed below, each with the reason nothing needed is left behind it).
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/locations/worlds/Scene_Egypt_Maze.h"
#include "game/locations/ESceneFactoryTable.h"
#include "tests/data/SceneReader.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace reach_test {

namespace fs = std::filesystem;

// A place: a scene id, and for the maze the room ("egypt_maze:4").
struct Place {
    std::string universe;
    bool holdsItem = false;
};

struct Way {
    std::string from, to;
    std::string how;  // "scene file" or the source file that makes the change
};

// Ways the story takes once, each with why nothing needed lies behind it.
struct OneWay {
    const char* from;
    const char* to;
    const char* why;
};
const std::vector<OneWay> kOneWays = {
    {"hall", "halldoor",
     "the light in the dark hall starts the first meeting, after which the hall is house_hall; the "
     "switch pieces, the dark hall's only items, make that light"},
    {"hall", "corridor",
     "the dark hall's doors stay shut until its light is on, and the light leads on to house_hall"},
    {"house_hall", "firstfloor",
     "the rope up the stairs: the first floor's reunion marks the ground floor done, and the rope is "
     "made only once the worlds of the ground floor's ghosts are solved"},
};

class World {
public:
    std::map<std::string, Place> places;
    std::vector<Way> ways;

    void addWay(const std::string& from, const std::string& to, const std::string& how) {
        if (from == to) return;
        for (const Way& w : ways)
            if (w.from == from && w.to == to) return;
        ways.push_back({from, to, how});
    }
    void removeWay(const std::string& from, const std::string& to) {
        ways.erase(std::remove_if(ways.begin(), ways.end(),
                                  [&](const Way& w) { return w.from == from && w.to == to; }),
                   ways.end());
    }
    bool oneWay(const Way& w) const {
        for (const OneWay& o : kOneWays)
            if (w.from == o.from && w.to == o.to) return true;
        return false;
    }
    // The places reached from `start` inside its universe, with or without the one-way ways.
    std::set<std::string> reached(const std::string& start, bool bOneWays) const {
        const std::string universe = places.at(start).universe;
        std::set<std::string> seen = {start};
        std::vector<std::string> open = {start};
        while (!open.empty()) {
            const std::string at = open.back();
            open.pop_back();
            for (const Way& w : ways) {
                if (w.from != at || (!bOneWays && oneWay(w))) continue;
                auto it = places.find(w.to);
                if (it == places.end() || it->second.universe != universe) continue;
                if (seen.insert(w.to).second) open.push_back(w.to);
            }
        }
        return seen;
    }
    // "holder <- place" for each place holding an item that cannot be reached back from a
    // place the player walks on to from it.
    std::vector<std::string> deadEnds(const std::string& universe) const {
        std::vector<std::string> faults;
        for (const auto& [name, place] : places) {
            if (place.universe != universe || !place.holdsItem) continue;
            for (const std::string& on : reached(name, false))
                if (!reached(on, true).count(name)) faults.push_back(name + " <- " + on);
        }
        return faults;
    }
};

std::vector<std::string> pakSceneFiles() {
    std::vector<std::string> scenes;
    unzFile zip = unzOpen64(HH_DATA_PAK);
    if (!zip) return scenes;
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
        char name[1024] = {};
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        const std::string n = name;
        if (n.find('/') == std::string::npos && n.size() > 4 && n.compare(n.size() - 4, 4, ".scn") == 0)
            scenes.push_back(n.substr(0, n.size() - 4));
    }
    unzClose(zip);
    return scenes;
}

// The place a scene change to (scene, additional name) arrives at.
std::string arrival(const std::string& scene, const std::string& additional = "") {
    if (scene == "egypt_maze") return "egypt_maze:" + std::to_string(Scene_Egypt_Maze::RoomOf(additional));
    return scene;
}

// The places of a scene: the maze's rooms, or the scene itself.
std::vector<std::string> placesOf(const std::string& scene) {
    if (scene != "egypt_maze") return {scene};
    std::vector<std::string> rooms;
    for (int n = 1; n <= 9; n++) rooms.push_back("egypt_maze:" + std::to_string(n));
    return rooms;
}

// The location sources: the folder of this repository's game/locations.
fs::path locationSources() { return fs::path(HH_DATA_NAMES).parent_path().parent_path().parent_path() / "game/locations"; }

// The scene ids whose class is written in this file.
std::vector<std::string> scenesOfSource(const fs::path& file) {
    std::vector<std::string> ids;
    const std::string stem = file.stem().string();
    const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
    for (int i = 0; i < GetSceneFactoryCount(); i++)
        if (stem == lpTable[i].szClass) ids.push_back(lpTable[i].szId);
    return ids;
}

// The scene changes of one source: each call that changes the scene or opens a close-up, with
// the scene ids its string literals name. Close-ups lead back to the scene that opened them.
void addCodeWays(World& world, const fs::path& file) {
    const std::vector<std::string> from = scenesOfSource(file);
    if (from.empty()) return;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex kCall(R"(\b(GoToScene|GotoScene|goTo|GoToVignette|GotoVignette)\s*\(([^;]*)\);)");
    static const std::regex kLiteral(R"re("([a-z0-9_]+)")re");
    for (std::sregex_iterator call(source.begin(), source.end(), kCall), end; call != end; ++call) {
        const bool bCloseUp = (*call)[1].str().find("ignette") != std::string::npos;
        const std::string args = (*call)[2].str();
        for (std::sregex_iterator lit(args.begin(), args.end(), kLiteral); lit != std::sregex_iterator(); ++lit) {
            const std::string to = (*lit)[1].str();
            if (!world.places.count(arrival(to))) continue;
            for (const std::string& scene : from)
                for (const std::string& place : placesOf(scene)) {
                    world.addWay(place, arrival(to), file.filename().string());
                    if (bCloseUp) world.addWay(arrival(to), place, file.filename().string());
                }
        }
    }
}

// The game's ways: the pak's scene files and the location code.
World gameWorld() {
    World world;
    std::map<std::string, std::vector<datacheck::SceneLine>> files;
    for (const std::string& scene : pakSceneFiles()) {
        files[scene] = datacheck::sceneLines(datacheck::readDataFile(scene + ".scn"));
        std::string universe = "none";
        bool bItem = false;
        for (const datacheck::SceneLine& line : files[scene]) {
            if (line.value("object") == "scene") universe = line.value("universe").value_or("none");
            if (line.value("object") == "image" && !line.value("invimage").value_or("").empty()) bItem = true;
        }
        for (const std::string& place : placesOf(scene)) world.places[place] = {universe, bItem};
    }
    for (const auto& [scene, lines] : files)
        for (const datacheck::SceneLine& line : lines)
            if (line.value("exit") == "true" && line.value("destination"))
                for (const std::string& place : placesOf(scene))
                    if (world.places.count(arrival(*line.value("destination"))))
                        world.addWay(place, arrival(*line.value("destination")), scene + ".scn");
    for (const auto& entry : fs::recursive_directory_iterator(locationSources()))
        if (entry.path().extension() == ".cpp") addCodeWays(world, entry.path());
    // The maze's doors, by the maze's own table.
    for (int nRoom = 1; nRoom <= 9; nRoom++)
        for (int nDoor = 1; nDoor <= 3; nDoor++) {
            std::string scene, additional;
            Scene_Egypt_Maze::DoorDestination(nRoom, nDoor, scene, additional);
            world.addWay("egypt_maze:" + std::to_string(nRoom), arrival(scene, additional), "Scene_Egypt_Maze.cpp");
        }
    return world;
}

std::string describe(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

class Reachability : public ::testing::Test {
protected:
    void SetUp() override {
        KResourceRegistry::releaseArchives();
        ASSERT_EQ(KResourceRegistry::addArchive(HH_DATA_PAK, 0, build::kArchivePassword), K_RESOURCE_OK);
        world_ = gameWorld();
        ASSERT_GT(world_.places.size(), 60u) << HH_DATA_PAK;
    }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }
    World world_;
};

TEST_F(Reachability, EveryPlaceHoldingAnItemCanBeReachedAgain) {
    for (const char* szUniverse : {"house", "island", "japan", "inca", "middleage", "egypt", "hell"}) {
        const std::vector<std::string> faults = world_.deadEnds(szUniverse);
        EXPECT_TRUE(faults.empty()) << szUniverse << ": places left for good while they hold an item"
                                    << " (holder <- where the player is stuck):" << describe(faults);
    }
}

TEST_F(Reachability, TheWaysComeFromTheSceneFilesAndTheCode) {
    auto has = [&](const char* from, const char* to, const char* how) {
        for (const Way& w : world_.ways)
            if (w.from == from && w.to == to && w.how == how) return true;
        return false;
    };
    EXPECT_TRUE(has("egypt_mazeentry", "egypt_maze:1", "egypt_mazeentry.scn"));
    EXPECT_TRUE(has("egypt_maze:9", "egypt_boatroom", "Scene_Egypt_Maze.cpp"));
    EXPECT_TRUE(has("egypt_maze:4", "egypt_maze:5", "Scene_Egypt_Maze.cpp"));
    EXPECT_TRUE(has("egypt_keyroom", "egypt_keyroom_zoom", "Scene_Egypt_Keyroom.cpp"));
    EXPECT_TRUE(has("house_diningroom", "vignette_diningroom_clock", "SceneDiningRoom.cpp"));
    EXPECT_TRUE(has("vignette_diningroom_clock", "house_diningroom", "SceneDiningRoom.cpp"));
}

// The maze's end as it was: the boat room led only to the boat and the tomb. A figurine left
// in a room was out of reach for good, and the check names it.
TEST_F(Reachability, AMazeThatCannotBeEnteredAgainIsADeadEnd) {
    for (const Way& w : std::vector<Way>(world_.ways))
        if (w.from == "egypt_boatroom" && w.to != "egypt_boat" && w.to != "egypt_tomb")
            world_.removeWay(w.from, w.to);
    const std::vector<std::string> faults = world_.deadEnds("egypt");
    EXPECT_TRUE(std::count(faults.begin(), faults.end(), "egypt_maze:5 <- egypt_boatroom")) << describe(faults);
    EXPECT_TRUE(std::count(faults.begin(), faults.end(), "egypt_mazeentry <- egypt_tomb")) << describe(faults);
}

}  // namespace reach_test
