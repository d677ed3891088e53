// The prepared profiles of the house's last chapter: before the attic and at the underworld's
// last door (see StoryDriver.h).
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "tests/support/StoryDriver.h"

namespace storyprofiles {

using storytest::Values;

// Appends each key with the same value, in the order given; a key already in `values` is not
// looked for, so adding it again leaves two entries.
void addAll(Values& values, std::initializer_list<const char*> keys, const char* szValue) {
    for (const char* szKey : keys) values.push_back({szKey, szValue});
}

// The six envelope pieces of the rooms before the attic, each with its diary page.
void addEnvelopes(Values& values) {
    // The diary value is built as one string of entries, each closed by ";": two fixed pages, then
    // one page per envelope room, then three more fixed pages.
    std::string diary = "i:diary_out.png,s:DIARY_OUT,0,0,0,;i:diary_hall.png,s:DIARY_HALL1,0,0,0,;";
    // The order of these rooms fixes the order of their pages in the diary; there are six, which
    // the "__envelope__" count below matches.
    for (const char* szRoom : {"parvis", "livingroom", "corridor", "basement", "diningroom", "firstfloor"}) {
        values.push_back({std::string("envelope_") + szRoom, "1"});
        std::string text = std::string("ENVELOPE_") + szRoom;
        // Upper-cases the whole id through unsigned char, since std::toupper on a negative char is
        // undefined; "ENVELOPE_livingroom" becomes "ENVELOPE_LIVINGROOM".
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        diary += "b:letterpaper.png,s:" + text + ",1,0,0,i:logofraternity.png,;";
    }
    diary += "i:diary_bathroom2.png,s:DIARY_BATHROOM2,0,0,0,;i:diary_room2.png,s:DIARY_ROOM2,0,0,0,;";
    diary += "i:diary_nathan4.png,s:DIARY_NATHAN4,0,0,0,;";
    // Six, one for each envelope key pushed above; atTheLastDoor removes it and sets seven once
    // the attic's envelope is added.
    values.push_back({"__envelope__", "6"});
    values.push_back({"__diary__", diary});
}

}  // namespace storyprofiles

namespace storytest {

using storyprofiles::addAll;
using storyprofiles::addEnvelopes;

// Bedroom 2 after the way home from the Middle Ages, the second of the two worlds: the house's
// earlier chapters and the five worlds before the underworld done, the chalk and the flask in
// hand, the pendant on the HUD.
Values beforeTheAttic() {
    // Every flag below is added with the value "1"; the two lists differ only in their keys.
    Values values;
    addAll(values,
           {"task_house_opencarbox", "task_house_openhouse", "task_house_hall_repair_switch",
            "task_house_findfirstghost", "task_house_hall_escape_nathan", "task_house_openliving",
            "task_house_livingroom_placebook", "task_house_livingroom_repairstatuette",
            "task_house_livingroom_effectsdone", "task_house_meetnatsumi", "task_house_corridorvisit",
            "task_house_corridordrawer", "task_house_fallpainting", "task_house_basementvisit",
            "task_house_basement_opendoor", "task_house_basement_light", "task_house_basement_bonzai",
            "task_house_dining_contactghost", "task_house_dining_givetreasure", "task_house_hall_groundfloor",
            "task_house_firstfloor_isaacreunion", "task_house_bathroomvisit", "task_house_bathroom_contactghost",
            "task_house_room2_mirrorvisit", "task_house_room2_expelevil", "task_house_room2_freepoltergeist",
            "task_house_meetnathan1stfloor", "task_gethexagramme", "task_inca_universeresolved",
            "task_japan_universeresolved", "task_island_universeresolved", "task_egypt_universeresolved",
            "task_middleage_universeresolved", "task_freeghost_done_japan", "task_freeghost_done_island",
            "task_freeghost_done_egypt", "task_freeghost_done_middleage", "__gotmap__"},
           "1");
    addAll(values,
           {"objective_house_getmap", "objective_house_enterhouse", "objective_house_hall_light",
            "objective_house_contactyumanco", "objective_house_helpnatsumi", "objective_house_bonzai",
            "objective_house_basementlight", "objective_house_freemurray", "objective_house_treasure",
            "objective_house_wakeuppharaoh", "objective_house_expelroom2", "objective_house_repairmirror",
            "objective_house_bible", "objective_inca_sacrifice", "objective_japan_torch",
            "objective_island_findchest", "objective_egypt_ritual", "objective_middleage_healabbot"},
           "1");
    // Adds the six envelope keys, their count and the diary, so beforeTheAttic and atTheLastDoor
    // share them.
    addEnvelopes(values);
    // Both items are whole for the house world: with the default of 0 parts, inventory() writes
    // "inv_bathroom_chalk,house,0,1;inv_room2_flask,house,0,1;".
    values.push_back({"__inventory__", inventory({"inv_bathroom_chalk", "inv_room2_flask"}, "house")});
    return values;
}

// What the underworld leaves at its last door, the game restarted there.
Values atTheLastDoor() {
    // Built on the attic profile, so every house and world flag set there stays set here.
    Values values = beforeTheAttic();
    // Erase-remove: remove_if shifts the kept pairs forward in their order, and erase drops the
    // leftover tail, so these three keys are not left twice when their new values are pushed.
    values.erase(std::remove_if(values.begin(), values.end(),
                                [](const auto& value) {
                                    return value.first == "task_gethexagramme" || value.first == "__inventory__" ||
                                           value.first == "__envelope__";
                                }),
                 values.end());
    // The attic and the underworld flags, all "1", added after the kept attic profile.
    addAll(values,
           {"envelope_attic", "task_house_atticdoorvisit", "task_house_activeatticdoor", "task_house_openatticdoor",
            "task_house_attic_firstvisit", "task_house_attic_untangle", "objective_house_atticdoor",
            "objective_house_atticritual", "task_hell_arrival", "task_hell_meetseth", "task_hell_foundrichard",
            "task_hell_savesoul_richard", "task_hell_reassureseth", "task_hell_falllemon", "talk_hell_meetcharon",
            "task_hell_meetsoul_1", "task_hell_meetsoul_2", "task_hell_meetsoul_3", "task_hell_meetsoul_richard",
            "task_hell_savesoul_1", "task_hell_savesoul_2", "task_hell_savesoul_3", "objective_hell_styx"},
           "1");
    // Nine keys, from "task_hell_soul1_give1" to "task_hell_soul3_give3".
    for (int nSoul = 1; nSoul <= 3; nSoul++)
        for (int nGift = 1; nGift <= 3; nGift++)
            values.push_back({"task_hell_soul" + std::to_string(nSoul) + "_give" + std::to_string(nGift), "1"});
    // These three are stored as "0" rather than left out, so the profile holds each key with an
    // explicit value.
    values.push_back({"task_hell_leave", "0"});
    values.push_back({"objective_hell_escape", "0"});
    values.push_back({"question_hell_escape_how", "0"});
    // Seven: the six envelopes of the earlier rooms and "envelope_attic", added above.
    values.push_back({"__envelope__", "7"});
    // The chalk and the flask are gone; the only item held is the final hexagramme, whole, for the
    // house world.
    values.push_back({"__inventory__", inventory({"inv_hexagramme_final"}, "house")});
    return values;
}

}  // namespace storytest
