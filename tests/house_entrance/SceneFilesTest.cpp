// Every place of the chapter finds in its scene file each object it looks for, of the kind it
// uses it as: a picture it shows or takes, a zone it answers, an emitter or an animation it
// starts.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/scene/EScene.h"
#include "tests/support/GameDriver.h"

namespace {

// One scene's expectations: the scene file's base name and the object names it must declare,
// grouped by the kind each list is checked against. A name is checked only against the kind of the
// list it sits in, so "out_car_zone" and "kitchen_call999_zone" must be declared as images despite
// their names.
struct Need {
    const char* szScene;
    std::vector<const char*> images, zones, emitters, animations;
};

// One entry per scene, checked in this order. An empty list checks nothing, so "room1" only has to
// load, declare at least one object and pass the universe check in objectsOf.
const std::vector<Need> kNeeds = {
    {"house_out", {"out_house_zeps", "house_out_isaac_quiet", "out_car_zone", "out_house_zone"}, {}, {}, {}},
    {"house_out_car", {"car_box_open", "car_box_closed", "car_box_map", "car_box_key", "car_key", "horn"}, {}, {}, {}},
    {"parvis", {"envelope_parvis", "parvis_doorhandle", "parvis_dooropen", "parvis_notice"}, {}, {"flake_envelope"},
     {"parvis_rubbon_anim"}},
    {"hall",
     {"halloff", "hallon", "halldestroyed", "nathan_shadow", "nathan_light", "darkness", "switchbroken",
      "switchrepaired", "switchrepaired_on", "hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]",
      "house_score", "house_hall_plant", "house_hall_plant_done", "hall_isaac_waiting", "diningroom",
      "house_hall_diningdooropen", "neckless", "nathan4", "nathan5", "nathan6", "nathan7", "nathan8", "nathan9",
      "painting1", "upstairs"},
     {"corridor", "livingroom", "parvis", "switch"},
     {"creeping_sparks", "creeping_glow", "creeping_dust", "creeping_fragments", "creeping_plaster",
      "creeping_nathan_shadow"},
     {}},
    {"halldoor", {"closebg"}, {}, {}, {}},
    {"house_hall",
     {"house_score", "house_hall_plant", "house_hall_plant_done", "hall_isaac_waiting", "house_hall_livingdooropen",
      "diningroom", "house_hall_diningdooropen", "hall_rope", "nathan_shadow", "nathan_show", "nathan9", "nathan14",
      "nathan15", "nathan_corridor", "painting1", "upstairs", "corridor"},
     {"parvis"},
     {"creeping_nathan_shadow", "creeping_fragments", "creeping_plaster", "creeping_nathan_show",
      "creeping_nathan_souls1", "creeping_nathan_souls2", "creeping_nathan_corridor"},
     {}},
    {"corridor",
     {"house_corridor_drawer_closed", "house_corridor_drawer_open", "house_zippo_empty", "house_cordon",
      "house_corridor_painting", "house_corridor_painting_down", "house_statuette_part_head2", "envelope_corridor",
      "stairsdown"},
     {}, {"flake_envelope"}, {}},
    {"stairsdown", {"corridor"}, {}, {}, {}},
    {"firstfloor", {"envelope_firstfloor", "house_firstfloor_isaac1", "house_firstfloor_isaac2", "house_firstfloor_nathan"},
     {"gotohall"}, {"flake_envelope", "creeping_nathan_souls", "creeping_nathan_shadow"}, {}},
    {"kitchen",
     {"kitchen_polt", "kitchen_pan", "kitchen_water", "basement_rag", "house_kitchen_knife", "kitchen_badpan",
      "kitchen_call999", "kitchen_faucet", "kitchen_call999_zone"},
     {}, {}, {}},
    {"closet", {"basement_bulb", "house_zippo_fluid"}, {}, {}, {}},
    {"room1", {}, {}, {}, {}},
};

// name -> "image", "zone", "emitter" or "anime", from the scene file in the game's archive.
std::map<std::string, std::string> objectsOf(const std::string& scene) {
    // Receives a buffer from loadFile that this function frees with delete[] once its bytes have
    // been copied into the string stream.
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    std::map<std::string, std::string> kinds;
    // A failed load returns an empty map, which the test reports as a missing file. A file that
    // loads but declares no object with a name gives the same empty map and the same message.
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath((scene + ".scn").c_str()), lpData, nSize)) return kinds;
    // The bytes are copied into a std::string before the buffer is freed, so the stream never
    // reads freed memory.
    std::istringstream lines(std::string(reinterpret_cast<char*>(lpData), nSize));
    delete[] lpData;
    // Both tokens are read from each line separately, and kind and name start empty on every line.
    // A name declared twice keeps the kind from its last line.
    for (std::string line; std::getline(lines, line);) {
        std::string kind, name;
        if (EScene::GetStringToken("object", line, kind) && EScene::GetStringToken("name", line, name))
            kinds[name] = kind;
        // Every line whose object kind is "scene" must place the scene in the house universe. A
        // file with no scene line passes this check without it running.
        if (kind == "scene") {
            EXPECT_TRUE(line.find("universe:house|") != std::string::npos) << scene;
        }
    }
    return kinds;
}

TEST(SceneFiles, EveryPlaceFindsWhatItLooksForOfTheRightKind) {
    gamedriver::GameDriver game;
    game.start();
    for (const Need& need : kNeeds) {
        const std::map<std::string, std::string> kinds = objectsOf(need.szScene);
        // ASSERT stops the whole test at the first scene whose file yields nothing, so the scenes
        // listed after it go unchecked.
        ASSERT_FALSE(kinds.empty()) << need.szScene << ".scn is missing";
        // Fails for each name that is absent or declared with another kind, and keeps going so one
        // run reports every mismatch in the scene.
        auto check = [&](const std::vector<const char*>& names, const char* szKind) {
            for (const char* szName : names) {
                auto it = kinds.find(szName);
                EXPECT_TRUE(it != kinds.end() && it->second == szKind)
                    << need.szScene << ": " << szName << " should be " << szKind;
            }
        };
        check(need.images, "image");
        check(need.zones, "zone");
        check(need.emitters, "emitter");
        // The kind string for animations in scene files is "anime", not "animation".
        check(need.animations, "anime");
    }
}

}  // namespace
