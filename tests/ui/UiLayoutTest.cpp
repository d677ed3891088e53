// Rows, columns and grids, and the selector's radio buttons.
#include <vector>

#include "engine/ui/KUIButton.h"
#include "engine/ui/KUILayout.h"
#include "engine/ui/KUISelector.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Layouts are built as root elements, and positions are read back in sibling order, so every
// expected list below names the children in the order they were created.
class LayoutTest : public UiTest {
protected:
    // A layout of the given size with children of the given sizes.
    KUILayout* makeLayout(int32_t type, float w, float h, const std::vector<Point>& sizes) {
        auto* layout = new KUILayout(nullptr);
        layout->setLayoutType(type);
        layout->setSize(w, h);
        for (const Point& s : sizes) {
            auto* child = new KUIElement(layout);
            child->setSize(s.x, s.y);
        }
        return layout;
    }
    static std::vector<Point> positions(KUIElement* parent) {
        std::vector<Point> out;
        for (KUIElement* c = parent->getFirstChild(); c; c = c->getNextSibling()) out.push_back({c->getX(), c->getY()});
        return out;
    }
    // The counts must match before any pair is compared, and SCOPED_TRACE names the index of the
    // child that fails.
    static void expectAt(KUIElement* parent, const std::vector<Point>& expected) {
        const std::vector<Point> got = positions(parent);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); i++) {
            SCOPED_TRACE("child " + std::to_string(i));
            EXPECT_FLOAT_EQ(got[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(got[i].y, expected[i].y);
        }
    }
};

// With no spacing set, the free width is shared between the gaps: 300 - 3 x 50 = 150 over two gaps
// gives 75, so the children start at 0, 125 and 250.
TEST_F(LayoutTest, RowsSpreadTheirChildrenOverTheWidth) {
    KUILayout* row = makeLayout(KUILayout::kRow, 300, 40, {{50, 10}, {50, 20}, {50, 40}});
    expectAt(row, {{0, 0}, {125, 0}, {250, 0}});
    row->setRightToLeft(true);
    expectAt(row, {{250, 0}, {125, 0}, {0, 0}});
    row->setRightToLeft(false);
    row->setVAlign(2);
    row->setHSpacing(10);  // fixed gap; setters of spacing always arrange
    // A fixed gap of 10 gives a stride of 60 from the left, and align 2 centres each child on the
    // 40-high row: (40 - 10) / 2 = 15 and (40 - 20) / 2 = 10.
    expectAt(row, {{0, 15}, {60, 10}, {120, 0}});
    row->setVAlign(1);
    // arrange() is called explicitly after the alignment change, and align 1 puts each child on
    // the bottom: 40 - 10 = 30 and 40 - 20 = 20.
    row->arrange();
    expectAt(row, {{0, 30}, {60, 20}, {120, 0}});
}

// Two children of 60 need 120 in a width of 100, but the negative free space does not become a
// negative gap, so the second child starts at 60 and reaches past the right edge.
TEST_F(LayoutTest, ARowOfTooWideChildrenGetsNoGapAndOverflows) {
    KUILayout* row = makeLayout(KUILayout::kRow, 100, 40, {{60, 10}, {60, 10}});
    expectAt(row, {{0, 0}, {60, 0}});
}

TEST_F(LayoutTest, ColumnsWorkAlongY) {
    // A height of 200 minus two children of 50 leaves one gap of 100, so the second child starts
    // at 150.
    KUILayout* column = makeLayout(KUILayout::kColumn, 100, 200, {{20, 50}, {60, 50}});
    expectAt(column, {{0, 0}, {0, 150}});
    // Align 2 centres along x: (100 - 20) / 2 = 40 and (100 - 60) / 2 = 20. Bottom-to-top then
    // puts the first child lowest.
    column->setHAlign(2);
    column->setBottomToTop(true);
    expectAt(column, {{40, 150}, {20, 0}});
}

TEST_F(LayoutTest, GridsPlaceCellsOfTheLargestChild) {
    // Every cell takes the largest width and the largest height among the children, 60 by 30,
    // whatever each child's own size.
    KUILayout* grid = makeLayout(KUILayout::kGrid, 200, 100,
                                 {{60, 30}, {40, 30}, {60, 20}, {10, 10}, {60, 30}});
    // Three automatic columns with gap 10; two rows spread over the height.
    expectAt(grid, {{0, 0}, {70, 0}, {140, 0}, {0, 70}, {70, 70}});
    // Three rows of 30 leave 10 of the 100, which gives 5 per gap, so the rows start at 0, 35 and
    // 70.
    grid->setColumns(2);  // gap (200 - 120) / 1
    expectAt(grid, {{0, 0}, {140, 0}, {0, 35}, {140, 35}, {0, 70}});
    // A negative count goes back to the automatic columns seen first.
    grid->setColumns(-1);
    grid->setRightToLeft(true);
    expectAt(grid, {{140, 0}, {70, 0}, {0, 0}, {140, 70}, {70, 70}});
    grid->setRightToLeft(false);
    // With both spacings fixed at 5, the column stride is 65 and the row stride is 35.
    grid->setHSpacing(5);
    grid->setVSpacing(5);  // fixed: trunc(200 / 65) = 3 columns
    expectAt(grid, {{0, 0}, {65, 0}, {130, 0}, {0, 35}, {65, 35}});
}

TEST_F(LayoutTest, AOneColumnGridSpreadsItsRowsLikeAColumn) {
    // Three 20-high rows in 100 leave 40 for two gaps of 20, giving y 0, 40 and 80.
    KUILayout* grid = makeLayout(KUILayout::kGrid, 50, 100, {{50, 20}, {50, 20}, {50, 20}});
    expectAt(grid, {{0, 0}, {0, 40}, {0, 80}});
    grid->setColumns(0);  // at least one column, never a division by zero
    expectAt(grid, {{0, 0}, {0, 40}, {0, 80}});
}

TEST_F(LayoutTest, ArrangementFollowsChildrenAndSize) {
    // Each change below re-arranges the row with no call to arrange(): adding, resizing and
    // deleting a child, and resizing the row itself.
    KUILayout* row = makeLayout(KUILayout::kRow, 300, 40, {{50, 10}, {50, 10}});
    expectAt(row, {{0, 0}, {250, 0}});
    auto* third = new KUIElement(row);
    third->setSize(50, 10);
    expectAt(row, {{0, 0}, {125, 0}, {250, 0}});
    // Widths of 50 + 50 + 100 leave 100 for two gaps of 50, giving x 0, 100 and 200.
    third->setSize(100, 10);
    expectAt(row, {{0, 0}, {100, 0}, {200, 0}});
    delete third;
    expectAt(row, {{0, 0}, {250, 0}});
    row->setSize(200, 40);
    expectAt(row, {{0, 0}, {150, 0}});
}

TEST_F(LayoutTest, TypeZeroLeavesChildrenWhereTheirOwnersPutThem) {
    // A kNone layout keeps a child's own position through a resize of the layout and through a new
    // sibling.
    auto* box = new KUILayout(nullptr);
    box->setLayoutType(KUILayout::kNone);
    auto* a = new KUIElement(box);
    a->setPosition(33, 44);
    a->setSize(10, 10);
    box->setSize(500, 500);
    new KUIElement(box);
    EXPECT_EQ(a->getX(), 33);
    EXPECT_EQ(a->getY(), 44);
}

TEST_F(LayoutTest, TemplatesCopyTheLayoutSettings) {
    KUILayout* from = makeLayout(KUILayout::kColumn, 100, 200, {});
    from->setBottomToTop(true);
    from->setVSpacing(5);
    KUILayout* to = makeLayout(KUILayout::kRow, 0, 0, {{10, 10}, {10, 10}});
    // The expected 190 = 200 - 10 works out only with the template's height of 200. The second
    // child sits 5 above the first, at 190 - 5 - 10 = 175.
    to->copyFromTemplate(from);
    expectAt(to, {{0, 190}, {0, 175}});
}

class SelectorTest : public UiTest {
protected:
    // Three 100-wide buttons fill the 300-wide selector. The messages from building them are
    // cleared, so each test counts only its own.
    void SetUp() override {
        UiTest::SetUp();
        selector = new KUISelector(nullptr);
        selector->setSize(300, 40);
        for (auto*& b : buttons) {
            b = new KUIButton(selector);
            b->setSize(100, 40);
        }
        messages.clear();
    }
    // A full click on button i through the input routing.
    void clickButton(int i) {
        // The pointer moves onto the button's middle before the press and release, and y 20 is the
        // middle of the 40-high row.
        const int x = static_cast<int>(buttons[i]->getX()) + 50;
        move(x, 20);
        press(x, 20);
        release(x, 20);
    }
    KUISelector* selector = nullptr;
    KUIButton* buttons[3] = {};
};

TEST_F(SelectorTest, SelectingAButtonDisablesItAndBringsThePreviousOneBack) {
    selector->setSelected(buttons[0]);
    EXPECT_EQ(buttons[0]->getState(), K_UIELEMENT_DISABLED);
    EXPECT_EQ(count(K_UISELECTOR_MSG_CHANGED), 1);
    // isSelectionChanged reports a change once and then resets, so the second call is false.
    EXPECT_TRUE(selector->isSelectionChanged());
    EXPECT_FALSE(selector->isSelectionChanged());

    clickButton(1);
    frame(16);
    EXPECT_EQ(selector->getSelected(), buttons[1]);
    EXPECT_EQ(buttons[1]->getState(), K_UIELEMENT_DISABLED);
    EXPECT_EQ(buttons[0]->getState(), K_UIELEMENT_NORMAL);
    EXPECT_EQ(count(K_UISELECTOR_MSG_CHANGED), 2);
    EXPECT_TRUE(selector->isSelectionChanged());
    EXPECT_FALSE(buttons[1]->isClicked());  // the selector took the click
}

TEST_F(SelectorTest, ClickingTheSelectedButtonChangesNothing) {
    selector->setSelected(buttons[2]);
    // This read clears the flag set by the selection just made, so the later false comes from the
    // click alone.
    selector->isSelectionChanged();
    messages.clear();
    clickButton(2);
    frame(16);
    selector->setSelected(buttons[2]);
    EXPECT_EQ(count(K_UISELECTOR_MSG_CHANGED), 0);
    EXPECT_EQ(count(K_UIBUTTON_MSG_CLICKED), 0);  // a disabled button is not pressed
    EXPECT_FALSE(selector->isSelectionChanged());
}

// Two buttons clicked before the selector looks (one frame): the later click is the choice,
// whichever button comes first among the children.
TEST_F(SelectorTest, OfTwoClicksInOneFrameTheLaterIsSelected) {
    // Button 1 is reselected before each round, and the clicks go 2 then 0, then 0 then 2, so the
    // order among the children cannot decide which one wins.
    for (const int nLater : {0, 2}) {
        selector->setSelected(buttons[1]);
        clickButton(2 - nLater);
        clickButton(nLater);
        frame(16);
        EXPECT_EQ(selector->getSelected(), buttons[nLater]) << "button " << nLater << " clicked last";
    }
}

TEST_F(SelectorTest, DeletingTheSelectedButtonClearsTheSelectionAndReportsIt) {
    selector->setSelected(buttons[1]);
    selector->isSelectionChanged();
    messages.clear();
    // Deleting the selection sends the changed message but leaves isSelectionChanged false.
    delete buttons[1];
    EXPECT_EQ(selector->getSelected(), nullptr);
    EXPECT_EQ(count(K_UISELECTOR_MSG_CHANGED), 1);
    EXPECT_FALSE(selector->isSelectionChanged());
    delete buttons[0];  // not the selection: nothing more is reported
    EXPECT_EQ(count(K_UISELECTOR_MSG_CHANGED), 1);
}

}  // namespace
}  // namespace uitest
