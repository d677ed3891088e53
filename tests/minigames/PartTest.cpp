// The mini-game piece: rotation steps, moves, fades, drags, drops and hits.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuPart.h"
#include "game/assets/EPointer.h"
#include "tests/support/RecordingGraphic.h"

namespace {

// Records only the draw count and, from the last draw call, the x position (fifth argument), the
// angle (seventh) and the opacity (ninth); the tests read these instead of pixels.
struct DrawRecorder : testsupport::RecordingGraphic {
    int draws = 0;
    float lastAngle = 0, lastX = 0, lastAlpha = 0;
    void drawRegionBlendedRotatedFloat(float, float, float, float, float x, float, float a, float, float o, bool,
                                       bool, float, float) override {
        draws++, lastAngle = a, lastX = x, lastAlpha = o;
    }
};

// Draws with a given elapsed time (there is no game driver in these tests).
void drawFor(EMiniJeuPart& p, double ms) {
    // Draw advances the part's moves, fades and rotations by this pending time; e.g. 50 ms of a
    // 100 ms move covers half its distance.
    p._fPendingElapsed = ms;
    p.Draw();
}

TEST(Part, ConstructionTakesThePicturesSize) {
    DrawRecorder pic;
    pic.width = 64, pic.height = 32;
    // The size comes from the picture (64 by 32), not from the last two arguments, and the start
    // state 5 of 4 states is stored as 1.
    EMiniJeuPart p(&pic, 4, 5, 0, 0, 1, 0, 50);
    EXPECT_FLOAT_EQ(p._fWidth, 64);
    EXPECT_FLOAT_EQ(p._fHeight, 32);
    EXPECT_EQ(p._nState, 1);
    EXPECT_FLOAT_EQ(p._fStepAngle, 90);
    // A null picture or a state count of 0 aborts with a message naming the class.
    EXPECT_DEATH(EMiniJeuPart(nullptr, 4, 0, 0, 0, 1, 10, 10), "EMiniJeuPart");
    EXPECT_DEATH(EMiniJeuPart(&pic, 0, 0, 0, 0, 1, 10, 10), "EMiniJeuPart");
}

TEST(Part, RotationStepsTable) {
    DrawRecorder pic;
    struct Case { const char* name; int n; bool left; int drawsAfter; int stateAfter; } cases[] = {
        {"left 3 with no duration", 3, true, 2, -3},
        {"left 0 goes and comes back", 0, true, 1, 0},
        {"right 2", 2, false, 1, 2},
        {"right 5 wraps", 5, false, 4, 1},
    };
    // Each case queues its steps with zero rotation duration, then runs drawsAfter draws plus one
    // more at zero elapsed time. No step may be left pending, and the drawn angle must match the
    // state. Right steps wrap in the stored state (0 plus 5 of 4 states gives 1), but left steps
    // do not (3 left gives -3).
    for (const auto& c : cases) {
        EMiniJeuPart p(&pic, 4, 0, 0, 0, 1, 10, 10);
        c.left ? p.RotateLeft(c.n) : p.RotateRight(c.n);
        for (int i = 0; i < c.drawsAfter; i++) drawFor(p, 0);
        drawFor(p, 0);
        EXPECT_EQ(p._nState, c.stateAfter) << c.name;
        EXPECT_EQ(p._nPendingSteps, 0) << c.name;
        EXPECT_FLOAT_EQ(p.DrawnAngle(), p._nState * 90.0f) << c.name;
    }
    // A negative step count, or a RotateTo target outside 0 to 3 for 4 states, aborts.
    EXPECT_DEATH(EMiniJeuPart(&pic, 4, 0, 0, 0, 1, 10, 10).RotateLeft(-1), "EMiniJeuPart");
    EXPECT_DEATH(EMiniJeuPart(&pic, 4, 0, 0, 0, 1, 10, 10).RotateTo(4), "EMiniJeuPart");
}

TEST(Part, AnimatedStepsTurnByOneStepFromWhereTheyStood) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 4, 3, 0, 0, 1, 10, 10);
    p._fRotationDuration = 100;
    // The state changes at once, while the drawn angle moves over the 100 ms: 270 at 0 ms, 315 at
    // 50 ms, 360 at 100 ms. The next draw shows the settled angle of state 0.
    p.StepRight(true);  // 3 -> 0 wraps: the angle keeps turning forward from 270 to 360
    EXPECT_EQ(p._nState, 0);
    drawFor(p, 0);
    EXPECT_FLOAT_EQ(pic.lastAngle, 270);
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(pic.lastAngle, 315);
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(pic.lastAngle, 360);
    drawFor(p, 0);
    EXPECT_FLOAT_EQ(pic.lastAngle, 0);
    p.StepLeft(true);  // 0 -> -1: from 0 down to -90
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(pic.lastAngle, -45);
    // A step during a running rotation changes the state at once but starts no animation.
    p.StepLeft(true);
    EXPECT_EQ(p._nState, -2);
    // The running animation ends on the new state's angle, -2 × 90 = -180.
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(pic.lastAngle, -180);
}

TEST(Part, RotateToComparesTheStoredState) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 4, 0, 0, 0, 1, 10, 10);
    p.StepLeft(false);  // -1
    // From -1, right steps go 0, 1, 2, 3, which takes four draws; five draws leave a spare.
    p.RotateTo(3);      // turns right from -1 until the stored state is 3, a full turn
    for (int i = 0; i < 5; i++) drawFor(p, 0);
    EXPECT_EQ(p._nState, 3);
    EXPECT_EQ(p.NormalState(), 3);
}

TEST(Part, EqualsNormalisesStates) {
    DrawRecorder pic, other;
    EMiniJeuPart a(&pic, 4, 3, 0, 0, 1, 10, 10), b(&pic, 4, 0, 0, 0, 1, 10, 10), c(&other, 4, 3, 0, 0, 1, 10, 10);
    b.StepLeft(false);
    EXPECT_EQ(b._nState, -1);
    // With 4 states, -1 and 3 count as the same state, but a part over another picture is never
    // equal.
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a.IsSame(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_TRUE(a.IsDifferent(&c));
}

TEST(Part, MovesAndStopMoveLeavesThePartShort) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 1, 0, 0, 0, 1, 10, 10);
    p.MoveTo(100, 0, 100, 0);
    p.MoveTo(500, 500, 100, 0);  // dropped: a move runs
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(p._fX, 50);
    p.StopMove();
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(p._fX, 50);
    EXPECT_FALSE(p._bMoving);
    // 40 ms of a 20 ms move lands exactly on the target and ends the move, without overshooting.
    p.MoveTo(0, 0, 20, 0);
    drawFor(p, 40);
    EXPECT_FLOAT_EQ(p._fX, 0);
    EXPECT_FALSE(p._bMoving);
    EXPECT_EQ(p._fTargetX, 0);
}

TEST(Part, FadesAndHits) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 1, 0, 0, 0, 1, 10, 10);
    p.Hide();
    EXPECT_FALSE(p.IsInside(5, 5));  // opacity 0 is never hit
    EXPECT_TRUE(p.FadeIn(100, false));
    EXPECT_FALSE(p.FadeIn(100, false));
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(p._fAlpha, 0.5f);
    EXPECT_TRUE(p.IsInside(5, 5));
    // With true, a fade that is already running restarts from its current 0.5, so half of the 100
    // ms brings it to 0.75.
    EXPECT_TRUE(p.FadeIn(100, true));  // interrupted: fades on from 0.5
    drawFor(p, 50);
    EXPECT_FLOAT_EQ(p._fAlpha, 0.75f);
    p.StopFade();
    EXPECT_FLOAT_EQ(p._fAlpha, 0.75f);
    p.Show();
    EXPECT_FLOAT_EQ(p._fAlpha, 1);
    // The scaled rectangle keeps the unscaled centre; the edges are half-open.
    p._fScale = 0.5f;
    // At scale 0.5, the 10 by 10 rectangle around centre 5 spans 2.5 up to, but not including,
    // 7.5.
    EXPECT_TRUE(p.IsInside(2.5f, 2.5f));
    EXPECT_FALSE(p.IsInside(7.5f, 5));
    EXPECT_FALSE(p.IsInside(2.4f, 5));
    // A hidden part still animates but draws nothing.
    p._bHidden = true;
    int n = pic.draws;
    drawFor(p, 10);
    EXPECT_EQ(pic.draws, n);
}

TEST(Part, DragsAndDropsThroughTheMouse) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 4, 0, 0, 0, 1, 20, 20);
    p._fX = 10, p._fY = 10;
    EPointer::setPosition(15, 15);
    EPointer::SetButton(0, true, false);
    p.Check();
    EXPECT_TRUE(p._bDragging);
    EXPECT_TRUE(EPointer::wasDown(0));  // consumed
    EXPECT_FLOAT_EQ(p._fOriginX, 10);
    EPointer::setPosition(-5, 40);
    // The 20-wide part is centred on the pointer: -5 - 20/2 = -15.
    p.FollowMouse();
    EXPECT_FLOAT_EQ(p._fX, -15);
    // A drop at a negative x returns the part to the origin stored when the drag began; x = 0
    // still counts as on the screen.
    p.Drop();  // off the screen: back to the origin
    EXPECT_FLOAT_EQ(p._fX, 10);
    p.StartDrag(true);
    p._fX = 0;
    p.Drop();  // x = 0 stays
    EXPECT_FLOAT_EQ(p._fX, 0);
    // A right press turns one step left and is consumed.
    EPointer::setPosition(5, 15);
    EPointer::SetButton(0, false, false);
    EPointer::SetButton(1, true, false);
    // The pointer at x 5 lies inside the part, which now spans 0 to 20.
    p.Check();
    EXPECT_EQ(p._nState, -1);
    EXPECT_TRUE(EPointer::wasDown(1));
    EPointer::SetButton(1, false, false);
    p.ToggleDraggable();
    p.StartDrag(true);
    // After ToggleDraggable, StartDrag no longer starts a drag.
    EXPECT_FALSE(p._bDragging);
}

TEST(Part, CopiesGetTheirOwnCounters) {
    DrawRecorder pic;
    EMiniJeuPart p(&pic, 4, 2, 10, 0, 0.5f, 10, 10);
    p.MoveTo(100, 100, 100, 0);
    // The copy gets its own move counter and does not carry on the move that is running; state and
    // full opacity are copied.
    EMiniJeuPart q(p);
    EXPECT_FALSE(q._bMoving);
    EXPECT_NE(q._lpMoveX.get(), p._lpMoveX.get());
    EXPECT_EQ(q._nState, 2);
    EXPECT_FLOAT_EQ(q._fFullAlpha, 0.5f);
    EMiniJeuPart r(&pic, 1, 0, 0, 0, 1, 5, 5);
    // Assign overwrites the state count and the base angle with those of p.
    r.Assign(p);
    EXPECT_EQ(r._nStateCount, 4);
    EXPECT_FLOAT_EQ(r._fBaseAngle, 10);
}

}  // namespace
