// The slider: values, dragging, paging with its repeat on the injected clock, touch margins.
#include <cmath>
#include <vector>

#include "engine/ui/KUISlider.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// A 200 by 20 horizontal slider at (100, 100) with a 20 by 20 thumb: the thumb travels 180.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slider = new KUISlider(nullptr);
        slider->setPosition(100, 100);
        slider->setSize(200, 20);
        slider->setBackground(K_UIELEMENT_NORMAL, &track, 0, 0, 200, 20);
        for (int state = 0; state < 5; state++) slider->setThumb(state, &thumb, 0, 20.0f * state, 20, 20.0f * state + 20);
        messages.clear();
    }
    // The thumb's left edge on screen and the row of its picture (its state), from a drawing.
    struct ThumbSeen {
        float x, y;
        int state;
    };
    ThumbSeen seeThumb() {
        thumb.draws.clear();
        drawFrame();
        EXPECT_EQ(thumb.draws.size(), 1u);
        if (thumb.draws.empty()) return {-1, -1, -1};
        const Draw& d = thumb.draws[0];
        const Point p = toScreen(d.view, 0, 0);
        return {p.x, p.y, static_cast<int>(d.src[1] / 20)};
    }
    KUISlider* slider = nullptr;
    RecordingGraphic track, thumb;
};

TEST_F(SliderTest, SetValueClampsAndReportsOnlyChanges) {
    slider->setValue(1.5f);
    EXPECT_EQ(slider->getValue(), 1.0f);
    EXPECT_EQ(count(K_UISLIDER_MSG_CHANGED), 1);
    slider->setValue(1.0f);
    EXPECT_EQ(count(K_UISLIDER_MSG_CHANGED), 1);
    EXPECT_TRUE(slider->isValueChanged());
    EXPECT_FALSE(slider->isValueChanged());
    EXPECT_NEAR(seeThumb().x, 280, 1e-4);
    slider->setValue(-2);
    EXPECT_EQ(slider->getValue(), 0.0f);
    slider->setValue(0.5f);
    EXPECT_NEAR(seeThumb().x, 190, 1e-4);
    slider->setValue(0.3f);  // 54: the thumb lands on whole pixels
    EXPECT_NEAR(seeThumb().x, 154, 1e-4);
    slider->setValue(0.301f);
    EXPECT_NEAR(seeThumb().x, 154, 1e-4);
}

TEST_F(SliderTest, PressingTheTrackOfAStepZeroSliderJumpsAndDrags) {
    EXPECT_TRUE(press(210, 110));  // local 110: the thumb's centre goes there
    EXPECT_EQ(codes()[0], K_UISLIDER_MSG_DOWN);
    EXPECT_NEAR(slider->getValue(), 100.0f / 180.0f, 1e-6);
    ThumbSeen t = seeThumb();
    EXPECT_NEAR(t.x, 200, 1e-4);
    EXPECT_EQ(t.state, K_UIELEMENT_DOWN);
    move(250, 150);  // dragging follows along the axis, wherever the pointer is
    EXPECT_NEAR(slider->getValue(), 140.0f / 180.0f, 1e-6);
    EXPECT_EQ(seeThumb().state, K_UIELEMENT_NORMAL);  // outside the slide area
    move(600, 110);
    EXPECT_EQ(slider->getValue(), 1.0f);
    release(600, 300);
    move(150, 110);
    EXPECT_EQ(slider->getValue(), 1.0f);  // the drag ended with the release
    EXPECT_EQ(count(K_UISLIDER_MSG_DOWN), 1);
}

TEST_F(SliderTest, HoveringTheThumbShowsItsHoverState) {
    move(105, 110);
    EXPECT_EQ(seeThumb().state, K_UIELEMENT_HOVER);
    move(150, 110);
    EXPECT_EQ(seeThumb().state, K_UIELEMENT_NORMAL);
}

// Step 0.1 gives nine pages. The pointer rests at local x 150.
TEST_F(SliderTest, PagingRepeatsAfterHalfASecondThenEveryEighthUntilTheThumbPassesThePointer) {
    slider->setStep(0.1f);
    press(250, 110);
    EXPECT_NEAR(slider->getValue(), 1.0f / 9, 1e-6);
    std::vector<int> stepTimes;
    float last = slider->getValue();
    for (int t = 25; t <= 2000; t += 25) {
        frame(25);
        if (slider->getValue() != last) stepTimes.push_back(t);
        last = slider->getValue();
    }
    EXPECT_EQ(stepTimes, (std::vector<int>{500, 625, 750, 875, 1000, 1125, 1250}));
    EXPECT_NEAR(slider->getValue(), 8.0f / 9, 1e-6);  // its left edge (160) passed the pointer
    EXPECT_EQ(count(K_UISLIDER_MSG_CHANGED), 8);
}

TEST_F(SliderTest, PagingGoesTowardThePointerAndStopsWithTheRelease) {
    slider->setStep(0.1f);
    slider->setValue(1);
    press(150, 110);  // left of the thumb
    EXPECT_NEAR(slider->getValue(), 8.0f / 9, 1e-6);
    release(150, 110);
    frame(600);
    EXPECT_NEAR(slider->getValue(), 8.0f / 9, 1e-6);
}

TEST_F(SliderTest, PagingStopsWhenThePointerLeavesOrAFrameStalls) {
    slider->setStep(0.1f);
    press(250, 110);
    move(600, 600);
    frame(500);
    EXPECT_NEAR(slider->getValue(), 1.0f / 9, 1e-6);
    frame(200);
    EXPECT_NEAR(slider->getValue(), 1.0f / 9, 1e-6);

    release(600, 600);
    press(250, 110);  // 2/9
    frame(1600);      // 1100 ms past the due time: no step, no more repeats
    frame(125);
    frame(125);
    EXPECT_NEAR(slider->getValue(), 2.0f / 9, 1e-6);
    release(250, 110);
    press(250, 110);  // 3/9
    frame(1400);      // late, but less than a second: it still steps
    EXPECT_NEAR(slider->getValue(), 4.0f / 9, 1e-6);
}

TEST_F(SliderTest, LargeStepsAndFullLengthThumbsNeverDivideByZero) {
    for (float step : {0.6f, 1.0f}) {
        SCOPED_TRACE(step);
        slider->setStep(step);
        slider->setValue(0);
        press(250, 110);
        release(250, 110);
        EXPECT_EQ(slider->getValue(), 1.0f);  // one page spans the track
        press(150, 110);
        release(150, 110);
        EXPECT_EQ(slider->getValue(), 0.0f);
    }
    slider->setStep(1e-30f);
    slider->setValue(0.5f);
    press(300 - 2, 110);
    release(300 - 2, 110);
    EXPECT_TRUE(std::isfinite(slider->getValue()));
    EXPECT_GT(slider->getValue(), 0.5f);

    slider->setStep(0);
    slider->setThumb(K_UIELEMENT_NORMAL, &thumb, 0, 0, 200, 20);  // as long as the track
    slider->setValue(0.25f);
    press(280, 110);
    move(120, 110);
    release(120, 110);
    EXPECT_EQ(slider->getValue(), 0.25f);
    EXPECT_NEAR(seeThumb().x, 100, 1e-4);
}

TEST_F(SliderTest, ATouchNearTheThumbGrabsItWhereAMousePages) {
    slider->setStep(0.1f);
    press(128, 110);  // 8 pixels right of the thumb: a page
    release(128, 110);
    EXPECT_NEAR(slider->getValue(), 1.0f / 9, 1e-6);
    slider->setValue(0);
    window.touchEmulation = true;
    touch(0, 128, 110);  // within the touch margin: the thumb follows
    EXPECT_NEAR(slider->getValue(), 18.0f / 180.0f, 1e-6);
    touch(1, 200, 110);
    EXPECT_NEAR(slider->getValue(), 90.0f / 180.0f, 1e-6);
    touch(2, 200, 110);
}

TEST_F(SliderTest, VerticalSlidersAndSlideAreas) {
    slider->setSize(20, 200);
    slider->setOrientation(1);
    press(110, 210);
    EXPECT_NEAR(slider->getValue(), 100.0f / 180.0f, 1e-6);
    ThumbSeen t = seeThumb();
    EXPECT_NEAR(t.x, 100, 1e-4);
    EXPECT_NEAR(t.y, 200, 1e-4);
    release(110, 210);

    slider->setOrientation(0);
    slider->setSize(200, 20);
    slider->setSlideArea(true, 10, -5, 500, 20);  // clamped: 10..200
    slider->setValue(0.5f);
    t = seeThumb();
    EXPECT_NEAR(t.x, 100 + 10 + 85, 1e-4);
    EXPECT_NEAR(t.y, 100, 1e-4);
}

TEST_F(SliderTest, LosingTheCaptureEndsTheDrag) {
    press(110, 110);
    KEvent e{};
    e.nType = K_EVENT_DEACTIVATED;
    offer(e);
    const float value = slider->getValue();
    move(250, 110);
    EXPECT_EQ(slider->getValue(), value);
    EXPECT_EQ(seeThumb().state, K_UIELEMENT_NORMAL);
}

TEST_F(SliderTest, TemplatesCopyValueStepAndLooks) {
    slider->setStep(0.1f);
    slider->setValue(0.5f);
    auto* copy = new KUISlider(nullptr);
    copy->copyFromTemplate(slider);
    EXPECT_EQ(copy->getValue(), 0.5f);
    EXPECT_EQ(copy->getWidth(), 200);
    copy->setPosition(100, 300);
    copy->setValue(0.75f);
    thumb.draws.clear();
    drawFrame();
    ASSERT_EQ(thumb.draws.size(), 2u);  // the copy shows the original's thumb picture
    const Point p = toScreen(thumb.draws[1].view, 0, 0);
    EXPECT_NEAR(p.x, 235, 1e-4);
    EXPECT_NEAR(p.y, 300, 1e-4);
    press(150, 310);  // the step came along: a page of one ninth down from 0.75
    EXPECT_NEAR(copy->getValue(), 5.0f / 9, 1e-6);
}

}  // namespace
}  // namespace uitest
