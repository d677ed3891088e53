/*
 * Builds the values a living-room test starts from: the end of the house's first chapter as flag
 * pairs, a profile resumed in a scene, and an inventory string. The options and profiles pass
 * straight through to the story driver's helpers. endOfFirstChapter calls inventory to encode the
 * five items the player holds at that point.
 */
#include "tests/house2/LivingDriver.h"

#include <gtest/gtest.h>

#include <utility>

namespace livingtest {

gamedriver::Options longFrames() { return storytest::longFrames(); }

Values endOfFirstChapter() {
    return {{"__mode_adventure__", "1"},
            {"__tutorial__", "0"},
            {"__reply_tutorial__", "1"},
            {"minijeu_tuto_help", "1"},
            {"task_out_firstvisit", "1"},
            {"task_house_hall_light", "1"},
            {"task_house_hall_escape_nathan", "1"},
            {"task_gethexagramme", "1"},
            {"task_house_openliving", "1"},
            {"task_house_findfirstghost", "0"},
            {"objective_house_contactyumanco", "0"},
            {"hall_tuto_guide", "1"},
            {"house_statuette_part_head2", "1"},
            {"__envelope__", "2"},
            {"__inventory__", inventory({"inv_house_zippo_empty", "inv_house_cordon", "inv_house_statuette_part_head2",
                                         "inv_house_knife", "inv_house_zippo_fluid"})}};
}

Values profile(const std::string& scene, Values values) { return storytest::profile(scene, std::move(values)); }

std::string inventory(const std::vector<std::string>& items) {
    std::string value;
    // Each item becomes an entry "name,house,1,1;" appended in the given order, so {"a","b"} gives
    // "a,house,1,1;b,house,1,1;". An empty list gives an empty string.
    for (const std::string& item : items) value += item + ",house,1,1;";
    return value;
}

}  // namespace livingtest
