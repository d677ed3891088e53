// The tutorial box: placement beside its arrow inside the play area or centred, closing by
// any press or by a press near the arrow's target (which then reaches the scene), presses
// swallowed while it fades, one box shown at a time; and its step.
#include <cmath>

#include "game/player/ETextBox.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace {

class TutoBoxTest : public SequencerTest {
protected:
    void SetUp() override {
        SequencerTest::SetUp();
        assets.pictureSizes["hint_arrow"] = {64, 32};
        assets.strings["TUTOBOX_CLICK_ZONE"] = "Click here.";
        assets.strings["TUTOBOX_CLICK_EVERYWHERE"] = "Click anywhere to continue.";
    }
    std::unique_ptr<ETutoBox> box(float x, float y, float fAngle, float fDistance) {
        return std::make_unique<ETutoBox>("Open the chest with the key.", x, y, fAngle, fDistance, &host, &host);
    }
    // Shown and faded in.
    std::unique_ptr<ETutoBox> shownBox(float x, float y, float fAngle, float fDistance) {
        auto lpBox = box(x, y, fAngle, fDistance);
        lpBox->Show();
        lpBox->Draw();
        lpBox->Draw();
        return lpBox;
    }
    // A fresh press at (x, y) through the box's input pass; true when the press is still
    // there for the scene afterwards.
    static bool pressOn(ETutoBox& b, float x, float y) {
        press(x, y);
        b.Check();
        const bool bLeft = EPointer::isLeftClicked();
        EPointer::ConsumeClick();
        release();
        return bLeft;
    }
    static float right(ETutoBox& b) { return b._fX + b.GetWidth(); }
    static float bottom(ETutoBox& b) { return b._fY + b.GetHeight(); }
};

TEST_F(TutoBoxTest, WithoutArrowTheBoxIsCentredAndAnyPressClosesItAndIsSwallowed) {
    auto lpBox = box(-1, -1, 0, 200);
    EXPECT_EQ(lpBox->_lpArrow, nullptr);
    EXPECT_EQ(lpBox->_fClickRadius, 0);
    EXPECT_FLOAT_EQ(lpBox->_fX + lpBox->GetWidth() / 2, 512);
    EXPECT_FLOAT_EQ(lpBox->_fY + lpBox->GetHeight() / 2, 303);
    EXPECT_FLOAT_EQ(lpBox->GetWidth(), 500);
    EXPECT_STREQ(lpBox->_lpHintLine->_szText.get(), "Click anywhere to continue.");
    EXPECT_EQ(assets.fonts[0].name, "jancient22");
    EXPECT_EQ(assets.fonts[0].size, -19);
    EXPECT_EQ(assets.fonts[1].name, "tahoma.ttf");
    EXPECT_EQ(assets.fonts[1].size, 12);

    lpBox->Show();
    EXPECT_EQ(ETutoBox::Shown(), lpBox.get());
    EXPECT_EQ(assets.played, std::vector<std::string>{"dialogshow"});
    // A press during the 20 ms fade-in is swallowed and closes nothing.
    lpBox->Draw();
    EXPECT_FALSE(pressOn(*lpBox, 900, 700));
    EXPECT_FALSE(lpBox->IsClosing());
    lpBox->Draw();
    EXPECT_FALSE(pressOn(*lpBox, 900, 700));
    EXPECT_TRUE(lpBox->IsClosing());
}

// The box is as tall as its message and its hint line with their margins, inside its own
// borders: the hint line's last margin lies above the bottom border, not over it.
TEST_F(TutoBoxTest, TheBoxHoldsItsMessageAndHintLineWithTheirMargins) {
    for (float fDistance : {0.0f, 200.0f}) {
        SCOPED_TRACE(fDistance);
        auto lpBox = box(fDistance > 0 ? 500 : -1, 300, -45, fDistance);
        ETextBox& hint = *lpBox->_lpHintLine;
        ASSERT_GT(hint._fMarginBottom, 0);
        EXPECT_FLOAT_EQ(hint.GetHeight(), hint._fTextHeight + hint._fMarginTop + hint._fMarginBottom);
        EXPECT_FLOAT_EQ(lpBox->GetHeight(), lpBox->_fMarginTop + lpBox->_lpMessage->GetHeight() + hint.GetHeight() +
                                                lpBox->_fMarginBottom);
        EXPECT_FLOAT_EQ(hint._fY + hint.GetHeight(), bottom(*lpBox) - lpBox->_fMarginBottom);
        EXPECT_GE(hint._fY, lpBox->_lpMessage->_fY + lpBox->_lpMessage->GetHeight());
    }
}

TEST_F(TutoBoxTest, AnArrowWithDistanceZeroClosesOnAnyPress) {
    auto lpBox = shownBox(500, 300, 0, 0);
    ASSERT_NE(lpBox->_lpArrow, nullptr);
    EXPECT_STREQ(lpBox->_lpHintLine->_szText.get(), "Click anywhere to continue.");
    EXPECT_FALSE(pressOn(*lpBox, 10, 10));
    EXPECT_TRUE(lpBox->IsClosing());
}

TEST_F(TutoBoxTest, WithAClickRadiusOnlyAPressNearTheTargetClosesItAndReachesTheScene) {
    auto lpBox = box(500, 300, -45, 200);
    EXPECT_STREQ(lpBox->_lpHintLine->_szText.get(), "Click here.");
    lpBox->Show();
    lpBox->Draw();  // half faded in
    EXPECT_FALSE(pressOn(*lpBox, 500 + 120, 300 + 90)) << "150 pixels away, but still fading in";
    EXPECT_FALSE(lpBox->IsClosing());
    lpBox->Draw();
    EXPECT_FALSE(pressOn(*lpBox, 750, 300)) << "250 pixels away: swallowed";
    EXPECT_FALSE(lpBox->IsClosing());
    EXPECT_TRUE(pressOn(*lpBox, 500 + 120, 300 + 90));
    EXPECT_TRUE(lpBox->IsClosing());
    EXPECT_FALSE(pressOn(*lpBox, 500, 300)) << "presses are swallowed while it fades out";
}

TEST_F(TutoBoxTest, ClosingFadesOutInThreeTenthsThenTheBoxIsNoLongerShown) {
    auto lpBox = shownBox(-1, -1, 0, 0);
    pressOn(*lpBox, 1, 1);
    for (int i = 0; i < 29; ++i) lpBox->Draw();
    EXPECT_EQ(ETutoBox::Shown(), lpBox.get());
    EXPECT_GT(lpBox->_fBlend, 0);
    lpBox->Draw();
    EXPECT_EQ(lpBox->_fBlend, 0);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

TEST_F(TutoBoxTest, OneBoxIsShownAtATimeAndADestroyedOneIsNotShown) {
    auto lpFirst = box(-1, -1, 0, 0);
    auto lpSecond = box(-1, -1, 0, 0);
    lpFirst->Show();
    lpSecond->Show();
    EXPECT_EQ(ETutoBox::Shown(), lpFirst.get());
    EXPECT_EQ(assets.played.size(), 1u);
    lpFirst.reset();
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

struct PlacementCase {
    const char* name;
    float x, y, angle;
};

// Beside its arrow, on the side the arrow comes from, clear of the target by the arrow's
// length (64), then pushed inside the screen's width and above the HUD (bottom at most 606).
// Where that push would bring it back over the target, it goes beside the target instead.
TEST_F(TutoBoxTest, PlacementBesideTheArrowInsideThePlayArea) {
    const PlacementCase cases[] = {
        {"left of the target", 600, 300, 0},     {"right of it, then left of it at the edge", 1000, 300, 180},
        {"below it, lifted to 606", 500, 450, 90}, {"above it, pushed down to 0", 500, 20, -90},
        {"left, then right of it at the edge", 10, 300, 0},   {"diagonal", 600, 300, -45},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto lpBox = box(c.x, c.y, c.angle, 100);
        ETutoBox& b = *lpBox;
        EXPECT_GE(b._fX, 0);
        EXPECT_LE(right(b), 1024);
        EXPECT_GE(b._fY, 0);
        EXPECT_LE(bottom(b), 606);
        EXPECT_FALSE(b.Covers(c.x, c.y, 64));
        // The arrow's picture is centred on the target.
        EXPECT_EQ(b._lpArrow->_fDrawX, c.x - 32);
        EXPECT_EQ(b._lpArrow->_fDrawY, c.y - 16);
    }
    auto lpLeft = box(600, 300, 0, 100);
    EXPECT_LE(right(*lpLeft), 600 - 64);
    EXPECT_GT(right(*lpLeft), 599 - 64);
    EXPECT_FLOAT_EQ(lpLeft->_fY + lpLeft->GetHeight() / 2, 300);

    EXPECT_FLOAT_EQ(right(*box(1000, 300, 180, 100)), 1000 - 64);
    EXPECT_FLOAT_EQ(box(10, 300, 0, 100)->_fX, 10 + 64);
    EXPECT_FLOAT_EQ(box(500, 20, -90, 100)->_fY, 20 + 64);

    auto lpDiagonal = box(600, 300, -45, 100);
    const float cx = lpDiagonal->_fX + lpDiagonal->GetWidth() / 2, cy = lpDiagonal->_fY + lpDiagonal->GetHeight() / 2;
    EXPECT_LT(cx, 600);  // the arrow points down and right: the box is up and to the left
    EXPECT_LT(cy, 300);
    EXPECT_NEAR(600 - cx, 300 - cy, 1);

    // A new target moves the arrow and the box with it.
    lpLeft->SetTarget(800, 300);
    EXPECT_EQ(lpLeft->_lpArrow->_fDrawX, 800 - 32);
    EXPECT_LE(right(*lpLeft), 800 - 64);
    EXPECT_GT(right(*lpLeft), 799 - 64);
}

// Where the screen's edge would push the box back over its target, it goes beside the target
// instead: the car key near the top of the screen, a target near the HUD, a corner.
TEST_F(TutoBoxTest, TheBoxNeverCoversWhatItPointsAt) {
    const PlacementCase cases[] = {
        {"arrow from above near the top", 505, 60, -45},
        {"arrow from below near the HUD", 500, 560, 90},
        {"arrow from the left at the left edge", 30, 300, 0},
        {"top right corner", 1000, 20, -135},
        {"bottom left corner", 20, 590, 45},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto lpBox = box(c.x, c.y, c.angle, 100);
        EXPECT_FALSE(lpBox->Covers(c.x, c.y, 64));
        EXPECT_GE(lpBox->_fX, 0);
        EXPECT_LE(right(*lpBox), 1024);
        EXPECT_GE(lpBox->_fY, 0);
        EXPECT_LE(bottom(*lpBox), 606);
    }
}

TEST_F(TutoBoxTest, TheArrowPulsesAndFollowsTheBoxBlend) {
    auto lpBox = shownBox(500, 300, 30, 100);
    Picture* lpArrow = assets.picture("hint_arrow");
    lpArrow->draws.clear();
    for (int i = 0; i < 100; ++i) lpBox->Draw();
    ASSERT_EQ(lpArrow->draws.size(), 100u);
    float fMin = 2, fMax = 0;
    for (const PictureDraw& d : lpArrow->draws) {
        fMin = std::min(fMin, d.zoom), fMax = std::max(fMax, d.zoom);
        EXPECT_EQ(d.angle, 30);
        EXPECT_EQ(d.dx, 500 - 32);
        EXPECT_EQ(d.opacity, 1);
    }
    EXPECT_NEAR(fMin, 1.0f, 0.01f);
    EXPECT_NEAR(fMax, 1.2f, 0.01f);
}

TEST_F(TutoBoxTest, ThePointerEnteringTheBoxClearsTheHoverTexts) {
    auto lpBox = shownBox(-1, -1, 0, 0);
    strcpy(scene->_szInfoText, "A door");
    EPointer::setPosition(512, 303);
    lpBox->Draw();
    EXPECT_EQ(host.calls, std::vector<std::string>{"SetMousePointer(0)"});
    EXPECT_STREQ(scene->_szInfoText, "");
    lpBox->Draw();
    EXPECT_EQ(host.calls.size(), 1u) << "only on entering";
}

TEST_F(TutoBoxTest, ItsPicturesAreKeptWhileItLives) {
    {
        auto lpBox = box(500, 300, 0, 100);
        EXPECT_EQ(assets.keeps("tuto_img_bg.png"), 1);
        EXPECT_EQ(assets.keeps("hint_arrow"), 1);
    }
    EXPECT_EQ(assets.keeps("tuto_img_bg.png"), 0);
    EXPECT_EQ(assets.keeps("hint_arrow"), 0);
}

TEST_F(TutoBoxTest, TheStepEndsOnceItsBoxHasClosedAndFaded) {
    sequencer->Tutobox(nullptr, "Pick up the key.", 400, 500, -90, 150);
    frame();
    ASSERT_NE(ETutoBox::Shown(), nullptr);
    frames(2);
    EPointer::setPosition(400 + 100, 500);  // within the radius
    press(EPointer::getX(), EPointer::getY());
    // The director gives the shown box its pass before the scene: the press closes it and
    // is left for the scene.
    ETutoBox::Shown()->Check();
    EXPECT_TRUE(EPointer::isLeftClicked());
    EPointer::ConsumeClick();
    release();
    int n = 0;
    while (queued() > 0 && n < 100) {
        frame();
        ++n;
    }
    EXPECT_EQ(n, 31);
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

// A box shown by someone else (a mini-game's) holds the step's box back until it goes.
TEST_F(TutoBoxTest, AStepWhoseBoxCannotShowWaitsForTheOtherToGo) {
    auto lpOther = shownBox(-1, -1, 0, 0);
    sequencer->Tutobox(nullptr, "Later.", -1, -1, 0, 0);
    frames(5);
    EXPECT_EQ(ETutoBox::Shown(), lpOther.get());
    EXPECT_EQ(queued(), 1);
    pressOn(*lpOther, 1, 1);
    for (int i = 0; i < 30; ++i) lpOther->Draw();
    frame();
    EXPECT_NE(ETutoBox::Shown(), nullptr);
    EXPECT_NE(ETutoBox::Shown(), lpOther.get());
    EXPECT_EQ(assets.played.size(), 2u);
    frames(3);
    frame(true);
    frames(35);
    EXPECT_EQ(queued(), 0);
}

}  // namespace
}  // namespace seqtest
