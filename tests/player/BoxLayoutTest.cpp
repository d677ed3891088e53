// Layout boxes: sizes and children's places on a table of cases, the tree operations, hit
// tests, blend and moves.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/EBox.h"

namespace boxtest {
namespace {

// A box with a minimum content size of its own, as the picture and text boxes have.
class MinBox : public EBox {
public:
    // The base is built with a zero rectangle and zero margins, so only the two overridden content
    // minimums and whatever the test sets later decide this box's size.
    MinBox(float fMinW, float fMinH) : EBox(0, 0, 0, 0, 0, 0, 0, 0), minW(fMinW), minH(fMinH) {}
    float GetContentMinWidth() override { return minW; }
    float GetContentMinHeight() override { return minH; }
    float minW, minH;
};

// One child of a table case: w and h go to the child's constructor as its size, mode goes to
// SetSizeMode, and margin is passed for all four of the child's margins.
struct ChildSpec {
    float w, h;
    int32_t mode;
    float margin = 0;  // on all four sides
};

// A fixedW or fixedH of 0 means no fixed size, so that side comes from the children, the margins
// and minW/minH. For example, the first case has margins 10, 10, 5, 5 and children 100x20 and
// 60x30 stacked vertically, which gives 100 + 20 = 120 by 50 + 10 = 60.
struct LayoutCase {
    std::string name;
    int32_t direction, hAlign, vAlign;
    float fixedW, fixedH;
    std::array<float, 4> margins;  // left, right, top, bottom
    float minW, minH;
    std::vector<ChildSpec> children;
    float wantW, wantH;
    std::vector<std::array<float, 4>> want;  // each child's corner (from the box's) and size
};

// The box's corner. The test subtracts it from each child's position, so the want entries hold
// offsets from the box and not screen coordinates.
constexpr float kX = 100, kY = 50;
constexpr int32_t V = EBOX_DIRECTION_VERTICAL, H = EBOX_DIRECTION_HORIZONTAL;
constexpr int32_t S = EBOX_ALIGN_START, C = EBOX_ALIGN_CENTER, E = EBOX_ALIGN_END;
constexpr int32_t FIT = EBOX_SIZE_FIT_PARENT, OWN = EBOX_SIZE_OWN, STRETCH = EBOX_SIZE_STRETCH;

// Centred cases place each child in the inner width, not in the content width. In
// VerticalCentresContentInFixedSize the inner area is 180x90, so the second child's x is 10 + (180
// - 60) / 2 = 70 and the 50-high block starts at y 5 + (90 - 50) / 2 = 25.
// MinimumLargerThanChildren uses 150x70 in place of the children's 100x20, so its single child
// sits at 10 + 25 = 35 and 5 + 25 = 30.
const std::vector<LayoutCase> kCases = {
    {"VerticalSizesAroundItsChildren", V, C, C, 0, 0, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 120, 60, {{10, 5, 100, 20}, {30, 25, 60, 30}}},
    {"VerticalCentresContentInFixedSize", V, C, C, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 200, 100, {{50, 25, 100, 20}, {70, 45, 60, 30}}},
    {"VerticalStart", V, S, S, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 200, 100, {{10, 5, 100, 20}, {10, 25, 60, 30}}},
    {"VerticalEnd", V, E, E, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 200, 100, {{90, 45, 100, 20}, {130, 65, 60, 30}}},
    {"HorizontalSizesAroundItsChildren", H, C, C, 0, 0, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 180, 40, {{10, 10, 100, 20}, {110, 5, 60, 30}}},
    {"HorizontalStart", H, S, S, 300, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 300, 100, {{10, 5, 100, 20}, {110, 5, 60, 30}}},
    {"HorizontalEnd", H, E, E, 300, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}, {60, 30, OWN}}, 300, 100, {{130, 75, 100, 20}, {230, 65, 60, 30}}},
    {"MinimumLargerThanChildren", V, C, C, 0, 0, {10, 10, 5, 5}, 150, 70,
     {{100, 20, OWN}}, 170, 80, {{35, 30, 100, 20}}},
    // The stretching child computes to 20 (its margins) and gets 300 - 120 + 20.
    {"OneStretchingChildTakesTheFreeWidth", H, C, C, 0, 0, {0, 0, 0, 0}, 300, 0,
     {{100, 20, OWN}, {0, 0, STRETCH, 10}}, 300, 20, {{0, 0, 100, 20}, {100, 0, 200, 20}}},
    // Each gets (free + its own width) / 2: 85 and 90, covering 275 of 300 from the left.
    {"TwoStretchingChildrenShareByTheirCount", H, C, C, 0, 0, {0, 0, 0, 0}, 300, 0,
     {{100, 20, OWN}, {0, 0, STRETCH, 10}, {0, 0, STRETCH, 15}}, 300, 30,
     {{0, 5, 100, 20}, {100, 5, 85, 20}, {185, 0, 90, 30}}},
    {"VerticalStretchTakesTheFreeHeight", V, C, C, 0, 0, {0, 0, 0, 0}, 0, 100,
     {{50, 20, OWN}, {0, 0, STRETCH, 10}}, 50, 100, {{0, 0, 50, 20}, {15, 20, 20, 80}}},
    {"FitParentChildTakesTheInnerWidth", V, C, C, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{60, 20, FIT}}, 200, 100, {{10, 40, 180, 20}}},
    {"FitParentChildTakesTheInnerHeight", H, C, C, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{60, 20, FIT}}, 200, 100, {{70, 5, 60, 90}}},
    // Another direction places side by side but sizes no stretching child.
    {"UnknownDirectionStretchesNothing", 7, C, C, 0, 0, {0, 0, 0, 0}, 300, 0,
     {{100, 20, OWN}, {0, 0, STRETCH, 10}}, 300, 20, {{0, 0, 100, 20}, {100, 0, 20, 20}}},
    {"UnknownAlignmentIsTheStart", V, 9, 9, 200, 100, {10, 10, 5, 5}, 0, 0,
     {{100, 20, OWN}}, 200, 100, {{10, 5, 100, 20}}},
};

// gtest calls this to print a case in failure messages, so a failing case shows its name rather
// than a dump of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class BoxLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// The alignments are written to the fields directly, skipping the setters that lay out again. The
// children are added last, so each AddChild lays out against the final direction, size and
// margins. The children are never deleted here; the box takes them and its destructor frees them,
// as the tree-destruction test below shows.
TEST_P(BoxLayoutTable, SizesAndPlacesChildren) {
    const LayoutCase& c = GetParam();
    MinBox box(c.minW, c.minH);
    box.MoveTo(kX, kY);
    box._nHAlign = c.hAlign;
    box._nVAlign = c.vAlign;
    box.SetDirection(c.direction);
    box.SetSize(c.fixedW, c.fixedH);
    box.SetMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
    std::vector<EBox*> children;
    for (const ChildSpec& s : c.children) {
        auto* child = new EBox(0, 0, s.w, s.h, s.margin, s.margin, s.margin, s.margin);
        child->SetSizeMode(s.mode);
        box.AddChild(child);
        children.push_back(child);
    }
    EXPECT_FLOAT_EQ(box.GetWidth(), c.wantW);
    EXPECT_FLOAT_EQ(box.GetHeight(), c.wantH);
    // This is an ASSERT and not an EXPECT, so a table row with too few want entries stops the test
    // before the loop reads past c.want.
    ASSERT_EQ(children.size(), c.want.size());
    for (size_t i = 0; i < children.size(); i++) {
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_FLOAT_EQ(children[i]->_fX - kX, c.want[i][0]);
        EXPECT_FLOAT_EQ(children[i]->_fY - kY, c.want[i][1]);
        EXPECT_FLOAT_EQ(children[i]->GetWidth(), c.want[i][2]);
        EXPECT_FLOAT_EQ(children[i]->GetHeight(), c.want[i][3]);
    }
}

// The generator makes each case's name its test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BoxLayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A new box defaults to EBOX_SIZE_FIT_PARENT (see the construction test), so this helper switches
// it to OWN, which keeps the given size when the box joins a parent.
EBox* ownBox(float w, float h) {
    auto* b = new EBox(0, 0, w, h, 0, 0, 0, 0);
    b->SetSizeMode(EBOX_SIZE_OWN);
    return b;
}

TEST(BoxTree, ConstructionStoresTheRectangleAndItsCentre) {
    EBox box(10, 20, 100, 40, 1, 2, 3, 4);
    EXPECT_FLOAT_EQ(box._fX, 10);
    EXPECT_FLOAT_EQ(box._fY, 20);
    EXPECT_FLOAT_EQ(box.GetWidth(), 100);
    EXPECT_FLOAT_EQ(box.GetHeight(), 40);
    // The centre is the corner plus half the size: 10 + 100 / 2 = 60 and 20 + 40 / 2 = 40.
    EXPECT_FLOAT_EQ(box._fCenterX, 60);
    EXPECT_FLOAT_EQ(box._fCenterY, 40);
    EXPECT_EQ(box._nHAlign, EBOX_ALIGN_CENTER);
    EXPECT_EQ(box._nVAlign, EBOX_ALIGN_CENTER);
    EXPECT_EQ(box._nSizeMode, EBOX_SIZE_FIT_PARENT);
    EXPECT_EQ(box._nDirection, EBOX_DIRECTION_VERTICAL);
    EXPECT_FLOAT_EQ(box._fBlend, 1);
    // Without a fixed size the margins alone make the size.
    EBox empty(0, 0, 0, 0, 1, 2, 3, 4);
    // The margins are given as left, right, top, bottom, so the width is 1 + 2 = 3 and the height
    // is 3 + 4 = 7.
    EXPECT_FLOAT_EQ(empty.GetWidth(), 3);
    EXPECT_FLOAT_EQ(empty.GetHeight(), 7);
}

TEST(BoxTree, AddingIgnoresNullItselfAndDuplicates) {
    EBox box(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* child = ownBox(30, 10);
    box.AddChild(nullptr);
    box.AddChild(&box);
    box.AddChild(child);
    box.AddChild(child);
    // Setting the parent a box already has must not add a second entry, so the list still holds
    // one child afterwards.
    child->SetParent(&box);
    ASSERT_EQ(box._lpChildren.size(), 1u);
    EXPECT_EQ(child->GetParent(), &box);
    EXPECT_EQ(box.GetParent(), nullptr);
    // The height is the single child's 10: the default direction is vertical and the parent has no
    // margins.
    EXPECT_FLOAT_EQ(box.GetHeight(), 10);
    box.RemoveChild(nullptr);
    box.RemoveChild(&box);
    EBox stranger(0, 0, 5, 5, 0, 0, 0, 0);
    box.RemoveChild(&stranger);
    EXPECT_EQ(box._lpChildren.size(), 1u);
    // A root asked to leave no parent stays as it is.
    box.SetParent(nullptr);
    EXPECT_EQ(box.GetParent(), nullptr);
}

TEST(BoxTree, DeletingAChildTakesItOutAndShrinksTheParent) {
    EBox box(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* a = ownBox(30, 10);
    EBox* b = ownBox(50, 20);
    box.AddChild(a);
    box.AddChild(b);
    EXPECT_FLOAT_EQ(box.GetWidth(), 50);
    EXPECT_FLOAT_EQ(box.GetHeight(), 30);
    // Deleting the child takes it out of its parent, and the parent lays out again: the width
    // drops from max(30, 50) to 30, and the height drops from 10 + 20 to 10.
    delete b;
    ASSERT_EQ(box._lpChildren.size(), 1u);
    EXPECT_EQ(box._lpChildren[0], a);
    EXPECT_FLOAT_EQ(box.GetWidth(), 30);
    EXPECT_FLOAT_EQ(box.GetHeight(), 10);
}

TEST(BoxTree, SettingAnotherParentMovesTheChildAcross) {
    EBox first(0, 0, 0, 0, 0, 0, 0, 0);
    EBox second(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* child = ownBox(40, 15);
    child->SetSizeMode(EBOX_SIZE_STRETCH);
    first.AddChild(child);
    // _nStretchCount follows the children whose mode is STRETCH. Moving the child across must take
    // 1 from the old parent and add 1 to the new one.
    EXPECT_EQ(first._nStretchCount, 1);
    child->SetParent(&second);
    EXPECT_TRUE(first._lpChildren.empty());
    EXPECT_EQ(first._nStretchCount, 0);
    EXPECT_FLOAT_EQ(first.GetHeight(), 0);
    ASSERT_EQ(second._lpChildren.size(), 1u);
    EXPECT_EQ(second._nStretchCount, 1);
    EXPECT_EQ(child->GetParent(), &second);
    // Adding it to the first again takes it from the second.
    first.AddChild(child);
    EXPECT_TRUE(second._lpChildren.empty());
    EXPECT_EQ(second._nStretchCount, 0);
    EXPECT_EQ(child->GetParent(), &first);
}

TEST(BoxTree, SizeModeKeepsTheParentsStretchCount) {
    EBox box(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* child = ownBox(10, 10);
    child->SetSizeMode(EBOX_SIZE_STRETCH);  // no parent yet: only stored
    box.AddChild(child);
    EXPECT_EQ(box._nStretchCount, 1);
    // Setting STRETCH again on a child that already stretches must not count it twice. Only a real
    // change of mode moves the count.
    child->SetSizeMode(EBOX_SIZE_STRETCH);
    EXPECT_EQ(box._nStretchCount, 1);
    child->SetSizeMode(EBOX_SIZE_OWN);
    EXPECT_EQ(box._nStretchCount, 0);
    child->SetSizeMode(EBOX_SIZE_STRETCH);
    EXPECT_EQ(box._nStretchCount, 1);
    box.RemoveChild(child);
    EXPECT_EQ(box._nStretchCount, 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    // RemoveChild cleared the parent, so the box no longer frees this child and the test has to
    // delete it.
    delete child;
}

// Counts the size computations of live children while their parent is destroyed.
int g_nComputes = 0;
class CountingBox : public EBox {
public:
    // The box is 10x10 and uses the OWN mode, so each one adds 10 to a vertical parent's height.
    CountingBox() : EBox(0, 0, 10, 10, 0, 0, 0, 0) { SetSizeMode(EBOX_SIZE_OWN); }
    float ComputeWidth() override {
        g_nComputes++;
        return EBox::ComputeWidth();
    }
    float ComputeHeight() override {
        g_nComputes++;
        return EBox::ComputeHeight();
    }
};

TEST(BoxTree, DestroyingATreeFreesChildrenWithoutLayingOutTheDyingParent) {
    auto* outer = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    auto* root = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    root->SetSizeMode(EBOX_SIZE_OWN);
    for (int i = 0; i < 50; i++) root->AddChild(new CountingBox);
    auto* inner = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    inner->SetSizeMode(EBOX_SIZE_OWN);
    for (int i = 0; i < 5; i++) inner->AddChild(new CountingBox);
    root->AddChild(inner);
    outer->AddChild(root);
    // The 50 direct children give 500, and the inner box's 5 children give 50 more: 550 for root,
    // which outer takes as its height.
    EXPECT_FLOAT_EQ(outer->GetHeight(), 550);

    // An inner box leaves its living parent first, which lays itself out once.
    g_nComputes = 0;
    delete root;
    EXPECT_TRUE(outer->_lpChildren.empty());
    EXPECT_FLOAT_EQ(outer->GetHeight(), 0);
    // A count of zero shows that none of the 55 CountingBox children was measured while root and
    // inner were destroyed around them.
    EXPECT_EQ(g_nComputes, 0);
    delete outer;
}

TEST(BoxHit, IsInsideTakesOnlyTheTwoCornersOfTheEdge) {
    EBox box(10, 20, 100, 50, 0, 0, 0, 0);
    struct Point {
        float x, y;
        bool inside;
    };
    // The box spans x 10 to 110 and y 20 to 70. The table expects the interior, the top-left
    // corner and the bottom-right corner to be inside. The other two corners, the four edge
    // midpoints and points a tenth of a pixel outside are expected to be outside.
    const Point points[] = {
        {10, 20, true},    {110, 20, false}, {110, 70, true},  {10, 70, false},  {60, 45, true},
        {60, 20, false},   {10, 45, false},  {110, 45, false}, {60, 70, false},  {9.9f, 45, false},
        {60, 70.1f, false}, {10.1f, 20.1f, true},
    };
    for (const Point& p : points) EXPECT_EQ(box.IsInside(p.x, p.y), p.inside) << p.x << "," << p.y;
}

TEST(BoxHit, MouseOverReadsThePointerThroughItsReader) {
    EBox box(10, 20, 100, 50, 0, 0, 0, 0);
    EBox::SetPointerReader(nullptr);
    EXPECT_FALSE(box.IsMouseOver());
    // These are static locals, so the lambdas below need no capture and can convert to the plain
    // function pointer the reader setter takes.
    static float s_x, s_y;
    EBox::SetPointerReader([](float* x, float* y) {
        *x = s_x, *y = s_y;
        return true;
    });
    s_x = 50, s_y = 30;
    EXPECT_TRUE(box.IsMouseOver());
    s_x = 110, s_y = 20;
    EXPECT_FALSE(box.IsMouseOver());
    // If the reader reports failure, the answer is false even though the last stored point lay
    // inside.
    EBox::SetPointerReader([](float*, float*) { return false; });
    EXPECT_FALSE(box.IsMouseOver());
    // The reader is shared by every box, so it is cleared here to leave no reader behind for other
    // tests.
    EBox::SetPointerReader(nullptr);
}

TEST(BoxBlend, TheSubtreeFollowsTheRoot) {
    EBox root(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* child = ownBox(10, 10);
    EBox* grandchild = ownBox(5, 5);
    child->AddChild(grandchild);
    root.AddChild(child);
    root.SetBlend(0.5f);
    EXPECT_FLOAT_EQ(child->_fBlend, 0.5f);
    EXPECT_FLOAT_EQ(grandchild->_fBlend, 0.5f);
    child->_fOwnBlend = 0.5f;
    root.SetBlend(0.8f);
    // A child's own blend multiplies the blend it inherits: 0.8 * 0.5 = 0.4. The grandchild then
    // inherits 0.4 from its child.
    EXPECT_FLOAT_EQ(child->_fBlend, 0.4f);
    EXPECT_FLOAT_EQ(grandchild->_fBlend, 0.4f);
    // A negative blend is clamped to 0, and the 0 is passed down the whole subtree.
    root.SetBlend(-1);
    EXPECT_FLOAT_EQ(root._fBlend, 0);
    EXPECT_FLOAT_EQ(grandchild->_fBlend, 0);
}

TEST(BoxMove, MovesCarryTheSubtreeAndTheCentre) {
    EBox root(0, 0, 0, 0, 10, 10, 10, 10);
    EBox* child = ownBox(40, 20);
    root.AddChild(child);
    // The child's offset from the root is recorded once. Every kind of move must keep this same
    // offset.
    const float dx = child->_fX - root._fX, dy = child->_fY - root._fY;
    root.Move(5, -3);
    EXPECT_FLOAT_EQ(root._fX, 5);
    EXPECT_FLOAT_EQ(root._fY, -3);
    EXPECT_FLOAT_EQ(child->_fX - root._fX, dx);
    EXPECT_FLOAT_EQ(child->_fY - root._fY, dy);
    // The root is 40 + 10 + 10 = 60 wide and 20 + 10 + 10 = 40 high, so its centre is the corner
    // plus 30 and 20.
    EXPECT_FLOAT_EQ(root._fCenterX, 5 + 30);
    EXPECT_FLOAT_EQ(root._fCenterY, -3 + 20);
    EXPECT_FLOAT_EQ(child->_fCenterX, child->_fX + 20);
    root.MoveTo(100, 200);
    EXPECT_FLOAT_EQ(child->_fX, 100 + dx);
    root.SetCenter(512, 384);
    // SetCenter places the corner at the centre minus half the size: 512 - 30 and 384 - 20.
    EXPECT_FLOAT_EQ(root._fX, 512 - 30);
    EXPECT_FLOAT_EQ(root._fY, 384 - 20);
}

TEST(BoxMove, KeepCentredHoldsTheCentreThroughSizeChanges) {
    EBox box(0, 0, 100, 100, 0, 0, 0, 0);
    box.SetCenter(512, 384);
    box.SetKeepCentred(true);
    // While the flag is set, a size change keeps the centre (512, 384): a 200x50 box moves its
    // corner to 512 - 100 = 412 and 384 - 25 = 359.
    box.SetSize(200, 50);
    EXPECT_FLOAT_EQ(box._fX, 412);
    EXPECT_FLOAT_EQ(box._fY, 359);
    box.SetWidth(300);
    // The single setters also hold the centre: a width of 300 gives 512 - 150 = 362, and a height
    // of 100 gives 384 - 50 = 334.
    EXPECT_FLOAT_EQ(box._fX, 362);
    box.SetHeight(100);
    EXPECT_FLOAT_EQ(box._fY, 334);
    // Without the flag the corner stays.
    box.SetKeepCentred(false);
    box.SetSize(10, 10);
    EXPECT_FLOAT_EQ(box._fX, 362);
    EXPECT_FLOAT_EQ(box._fY, 334);
}

TEST(BoxTree, ChildCursorWalksTheChildrenOnce) {
    EBox box(0, 0, 0, 0, 0, 0, 0, 0);
    EBox* a = ownBox(1, 1);
    EBox* b = ownBox(1, 1);
    box.AddChild(a);
    box.AddChild(b);
    box.ResetChildCursor();
    EXPECT_EQ(box.GetNextChild(), a);
    EXPECT_EQ(box.GetNextChild(), b);
    EXPECT_EQ(box.GetNextChild(), nullptr);
    // Once the cursor is past the last child it keeps returning null until it is reset; it does
    // not wrap around.
    EXPECT_EQ(box.GetNextChild(), nullptr);
    // A negative cursor also yields null rather than an index before the first child.
    box._nChildCursor = -1;
    EXPECT_EQ(box.GetNextChild(), nullptr);
}

TEST(BoxLayout, AlignmentsAndDirectionRelayOutAtOnce) {
    EBox box(0, 0, 200, 100, 0, 0, 0, 0);
    EBox* child = ownBox(50, 20);
    box.AddChild(child);
    // A 50-wide child in a 200-wide box, centred: (200 - 50) / 2 = 75. Each setter below must lay
    // out again at once, with no explicit update.
    EXPECT_FLOAT_EQ(child->_fX, 75);
    box.SetHAlign(EBOX_ALIGN_END);
    EXPECT_FLOAT_EQ(child->_fX, 150);
    box.SetVAlign(EBOX_ALIGN_START);
    EXPECT_FLOAT_EQ(child->_fY, 0);
    box.SetDirection(EBOX_DIRECTION_HORIZONTAL);
    EXPECT_FLOAT_EQ(child->_fX, 150);
    EXPECT_FLOAT_EQ(child->_fY, 0);
    box.SetMargins(0, 10, 0, 0);
    // A right margin of 10 leaves 190 of inner width, so the end alignment puts the child at 190 -
    // 50 = 140.
    EXPECT_FLOAT_EQ(child->_fX, 140);
}

}  // namespace
}  // namespace boxtest
