/*
 * Checks a value that start() sets with a start value, end value, delay, duration and curve, that
 * move() advances by steps in milliseconds, and that getValue() and isCompleted() report. The
 * cases cover a value never started, linear steps, a delay that takes part of a step, zero
 * duration, invalid steps, restarting, and each curve at its start, middle and end, including that
 * the end value is reached exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KEasedValue.h"

TEST(KEasedValue, NeverStartedReadsZeroAndCompleted) {
    KEasedValue v;
    EXPECT_EQ(v.getValue(), 0.0f);
    EXPECT_TRUE(v.isCompleted());
    v.move(100);
    EXPECT_EQ(v.getValue(), 0.0f);
}

TEST(KEasedValue, LinearMovesInStepsAndEndsExactly) {
    KEasedValue v;
    v.start(0, 100, 0, 1000, K_EASE_LINEAR);
    EXPECT_EQ(v.getValue(), 0.0f);
    EXPECT_FALSE(v.isCompleted());
    v.move(250);
    EXPECT_FLOAT_EQ(v.getValue(), 25.0f);
    v.move(250);
    v.move(250);
    EXPECT_FLOAT_EQ(v.getValue(), 75.0f);
    EXPECT_FALSE(v.isCompleted());
    v.move(250);
    EXPECT_EQ(v.getValue(), 100.0f);
    EXPECT_TRUE(v.isCompleted());
    v.move(250);  // stays at the end
    EXPECT_EQ(v.getValue(), 100.0f);
}

TEST(KEasedValue, DelayHoldsThenTheWholeStepCounts) {
    KEasedValue v;
    v.start(0, 1, 500, 1000, K_EASE_LINEAR);
    v.move(300);
    EXPECT_EQ(v.getValue(), 0.0f);  // 200 ms of delay left
    v.move(199);
    EXPECT_EQ(v.getValue(), 0.0f);  // 1 ms left
    // After 300 and 199 ms, 499 of the 500 ms delay are used. This 1 ms step ends the delay and
    // also moves 1 ms of the 1000 ms run, so the value is 1/1000 = 0.001. With 299 ms more, 300 ms
    // have run and the value is 0.3.
    v.move(1);                      // not below the delay: it ends and the step moves
    EXPECT_FLOAT_EQ(v.getValue(), 0.001f);
    v.move(299);
    EXPECT_FLOAT_EQ(v.getValue(), 0.3f);

    // The second 300 ms step ends the 200 ms of delay left yet moves the full 300 ms. The result
    // is 0.3, not 0.1.
    KEasedValue w;
    w.start(0, 1, 500, 1000, K_EASE_LINEAR);
    w.move(300);
    w.move(300);
    EXPECT_FLOAT_EQ(w.getValue(), 0.3f);
}

// With zero duration the value holds the start value until the first move. Even move(0) jumps it
// to the end value and completes it.
TEST(KEasedValue, ZeroDurationCompletesOnFirstMove) {
    KEasedValue v;
    v.start(3, -7, 0, 0, K_EASE_IN_OUT);
    EXPECT_EQ(v.getValue(), 3.0f);
    v.move(0);
    EXPECT_EQ(v.getValue(), -7.0f);
    EXPECT_TRUE(v.isCompleted());
}

TEST(KEasedValue, NegativeOrMissingStepsCountAsNone) {
    KEasedValue v;
    v.start(0, 10, 0, 100, K_EASE_LINEAR);
    // A step of -50 ms and a NaN step leave both the value and the unfinished state as they were.
    v.move(-50);
    v.move(NAN);
    EXPECT_EQ(v.getValue(), 0.0f);
    EXPECT_FALSE(v.isCompleted());
    v.move(50);
    EXPECT_FLOAT_EQ(v.getValue(), 5.0f);
}

TEST(KEasedValue, RestartAfterCompletion) {
    KEasedValue v;
    v.start(0, 1, 0, 10, K_EASE_LINEAR);
    v.move(20);
    ASSERT_TRUE(v.isCompleted());
    // start() clears the completed state. Halfway through 10..20 gives 15.
    v.start(10, 20, 0, 100, K_EASE_LINEAR);
    EXPECT_FALSE(v.isCompleted());
    v.move(50);
    EXPECT_FLOAT_EQ(v.getValue(), 15.0f);
}

TEST(KEasedValue, CurvesAtStartHalfAndEnd) {
    struct Case {
        int32_t curve;
        float half;
    };
    // Each case gives the eased fraction expected at the half. For the in curve that is 1 -
    // sin(pi/4), about 0.2929.
    const Case cases[] = {
        {K_EASE_LINEAR, 0.5f},
        {K_EASE_IN, 1.0f - std::sin(3.1415927f / 4)},
        {K_EASE_OUT, std::sin(3.1415927f / 4)},  // about 0.7071
        {K_EASE_IN_OUT, 0.5f},
        {42, 0.5f},  // unknown curves are linear
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KEasedValue::ease(c.curve, 0.0f), 0.0f, 1e-6f) << c.curve;
        EXPECT_NEAR(KEasedValue::ease(c.curve, 0.5f), c.half, 1e-6f) << c.curve;
        EXPECT_NEAR(KEasedValue::ease(c.curve, 1.0f), 1.0f, 1e-6f) << c.curve;

        KEasedValue v;
        v.start(100, 200, 0, 1000, c.curve);
        v.move(500);
        // The value is start + (end - start) * ease(t). For the linear case that is 100 + 100 *
        // 0.5 = 150.
        EXPECT_NEAR(v.getValue(), 100 + 100 * c.half, 1e-4f) << c.curve;
        v.move(500);
        EXPECT_EQ(v.getValue(), 200.0f) << c.curve;  // the end value exactly, whatever the curve
    }
    EXPECT_NEAR(KEasedValue::ease(K_EASE_OUT, 0.5f), 0.7071f, 1e-4f);
    EXPECT_LT(KEasedValue::ease(K_EASE_IN, 0.25f), 0.25f);  // slow start
    EXPECT_GT(KEasedValue::ease(K_EASE_OUT, 0.25f), 0.25f);  // fast start
}
