/*
 * Uses the statuette on a target, turns each of the two close-up slots to its wanted symbol,
 * clicks the eye, then waits for the close-up to close and settles.
 */
#include "tests/worlds4/StoryDriver.h"

#include <gtest/gtest.h>

#include <utility>

namespace worlds4test {

void Story::wonder(const std::string& target, const std::string& symbol1, const std::string& symbol2) {
    use("inv_inca_statuette", target);
    ASSERT_NE(closeUp(), nullptr) << "the statuette did not open on " << target;
    const std::pair<const char*, std::string> slots[] = {{"inca_statuette_slot1", symbol1},
                                                         {"inca_statuette_slot2", symbol2}};
    for (const auto& [szSlot, symbol] : slots) {
        const std::string wanted = "inca_statuette_symbol_" + symbol;
        // A single click on the symbol now shown must bring the wanted one, or the next assertion
        // fails.
        if (value(szSlot) != wanted) click(value(szSlot));
        ASSERT_EQ(value(szSlot), wanted);
    }
    click("inca_statuette_eye_zone");
    ASSERT_TRUE(game_.runUntil([&] { return closeUp() == nullptr; }, 2000)) << "the close-up stayed open";
    settle();
}

}  // namespace worlds4test
