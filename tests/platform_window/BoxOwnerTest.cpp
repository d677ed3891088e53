// A message box belongs to the window on screen: it is made transient for it (a window
// manager keeps it above), centred on it, and kept above it where nobody else stacks it.
#include <gtest/gtest.h>

#include "platform/window/BoxKeeper.h"
#include "platform/window/MessageBoxes.h"
#include "tests/platform_window/WindowFixture.h"

namespace box_owner_test {

using windowtest::WindowFixture;
namespace pw = platform::window;

class BoxOwner : public WindowFixture {};

TEST_F(BoxOwner, IsTheWindowOnScreenAndNoneWithoutOne) {
    EXPECT_EQ(pw::boxOwner(), pw::kNoWindow) << "a hidden window owns no box";
    const pw::Handle second = makeWindow(false);
    ASSERT_NE(second, pw::kNoWindow);
    ASSERT_TRUE(pw::show(second));
    EXPECT_EQ(pw::boxOwner(), second) << "the shown one, not the first made";
    ASSERT_TRUE(pw::minimize(second));
    EXPECT_EQ(pw::boxOwner(), pw::kNoWindow) << "a minimized window is not on screen";
    ASSERT_TRUE(pw::restore(second));
    EXPECT_EQ(pw::boxOwner(), second);
    // A window destroyed by another program (or its display gone) can own nothing.
    pw::testing::simulateLostDisplay();
    pump();
    EXPECT_EQ(pw::boxOwner(), pw::kNoWindow);
}

TEST(BoxPosition, CentredOnTheOwnerAndKeptOnTheScreen) {
    const pw::Rect screen{0, 0, 1280, 1024};
    const struct {
        const char* szWhat;
        pw::Rect owner;
        pw::Size box;
        pw::Point at;
    } cases[] = {
        {"a window", {128, 128, 1152, 896}, {552, 176}, {364, 424}},
        {"full screen", {0, 0, 1280, 1024}, {580, 245}, {350, 389}},
        {"an odd difference rounds up-left", {0, 0, 101, 101}, {50, 50}, {25, 25}},
        {"an owner half off the right and bottom", {1000, 900, 2024, 1668}, {552, 176}, {728, 848}},
        {"an owner half off the left and top", {-900, -700, 124, 68}, {552, 176}, {0, 0}},
        {"a box larger than the screen: its corner on it", {0, 0, 1280, 1024}, {1400, 1100}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(pw::boxPosition(c.owner, c.box, screen), c.at) << c.szWhat;
}

}  // namespace box_owner_test
