// The ".csa" path reader and the placements it drives: the timed curve, the polygon fill and
// the polygon vertices.
#include <cmath>
#include <set>

#include "game/assets/EmitterPathFile.h"
#include "tests/player/EmitterTestSupport.h"

namespace {

using emittertest::ParticleTest;
using Points = std::vector<std::pair<float, float>>;
using Timings = std::vector<std::pair<float, float>>;

// Flattens the parsed points into plain (x, y) pairs so that a whole list can be compared with
// EXPECT_EQ and printed when a case fails.
Points pointsOf(const EmitterPathFile& path) {
    Points out;
    for (const auto& p : path.lstPoints) out.push_back({p.fX, p.fY});
    return out;
}
// Flattens the timing entries into (time, fraction) pairs for the same whole-list comparison.
Timings timingsOf(const EmitterPathFile& path) {
    Timings out;
    for (const auto& t : path.lstTimings) out.push_back({t.fTime, t.fFraction});
    return out;
}

// Each case feeds one text to Parse and states the points, the start delay, the timing pairs and
// the end-mark flag it must leave. Points come in pairs up to a -1. The -1 is matched as a number,
// so "-1.0" and "-1e0" end the points too. After it come two word and value pairs, and the first
// value is the start delay. The rest is read as (time, fraction) pairs.
TEST(EmitterPathFile, TokenStreams) {
    struct Case {
        const char* text;
        Points points;
        float delay;
        Timings timings;
        bool endMarkMissing;
    } cases[] = {
        {"100 200 300 400 -1 start 0 loop 1", {{100, 200}, {300, 400}}, 0, {}, false},
        {"10 10 -1 a 0 b 0", {{10, 10}}, 0, {}, false},
        // Layout is free: tabs, line ends of every kind, blank lines.
        {"0\t0\r\n10 0\n\n10\t10 -1\tdelay 0.5\r\rloop 0\n0 0\n2 1", {{0, 0}, {10, 0}, {10, 10}}, 0.5f,
         {{0, 0}, {2, 1}}, false},
        // A final fraction counts with or without a line end after it; a time alone is dropped.
        {"1 1 -1 d 0 l 0 0 0 2 1\n", {{1, 1}}, 0, {{0, 0}, {2, 1}}, false},
        {"1 1 -1 d 0 l 0 0 0 2 1 3", {{1, 1}}, 0, {{0, 0}, {2, 1}}, false},
        {"1 1 -1 d 0 l 0 0 0 2 1 3\r\n", {{1, 1}}, 0, {{0, 0}, {2, 1}}, false},
        // A token that is no number stands for the number before it.
        {"5 x -1 d 2.5 l 0", {{5, 5}}, 2.5f, {}, false},
        {"-1.0 d 0 l 0", {}, 0, {}, false},
        {"-1e0", {}, 0, {}, false},
        {"-1", {}, 0, {}, false},
        {"", {}, 0, {}, true},
        // No end mark: the reader stops at the end of the text and keeps the points read.
        {"1 2 3 4 5", {{1, 2}, {3, 4}}, 0, {}, true},
        {"1 2 3 4 start 0 loop 1 0 0 2 1", {{1, 2}, {3, 4}, {4, 0}, {0, 1}, {0, 0}, {2, 1}}, 0, {}, true},
    };
    // A fresh EmitterPathFile per case keeps one case from leaking into the next. In the last
    // case, "start" and "loop" take the number before them, so the stream becomes 1 2 3 4 4 0 0 1
    // 0 0 2 1. With no -1, all of it is read as points: (1,2) (3,4) (4,0) (0,1) (0,0) (2,1).
    for (const Case& c : cases) {
        EmitterPathFile path;
        path.Parse(c.text);
        EXPECT_EQ(pointsOf(path), c.points) << c.text;
        EXPECT_FLOAT_EQ(path.fStartDelay, c.delay) << c.text;
        EXPECT_EQ(timingsOf(path), c.timings) << c.text;
        EXPECT_EQ(path.bEndMarkMissing, c.endMarkMissing) << c.text;
    }
}

// withPath takes the path text first, but makeEmitter takes the preset first, so the arguments are
// swapped when passed on.
class EmitterPath : public ParticleTest {
protected:
    std::unique_ptr<CreepingSmokeEmitter> withPath(const std::string& path, const std::string& preset = "") {
        return makeEmitter(preset, path);
    }
};

// The fill flag is set only when there are at least two points and no timing pairs. Two points
// give true. One point gives false. Two points with the timing pairs (0,0) and (1,1) also give
// false.
TEST_F(EmitterPath, LoadSetsFillOnlyForTwoOrMorePointsWithoutTiming) {
    struct Case {
        const char* text;
        bool fill;
    } cases[] = {
        {"100 200 300 400 -1 start 0 loop 1", true},
        {"10 10 -1 a 0 b 0", false},
        {"0 0 10 0 -1 a 0 b 0 0 0 1 1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(withPath(c.text)->isFillPolygon(), c.fill) << c.text;
}

// Three limits are checked in turn, each with its own log line: a text with no -1, a text with
// more points than kMaxPoints, and a text with a single timing pair.
TEST_F(EmitterPath, MissingEndMarkTooManyPointsAndSingleTimingPairAreLogged) {
    auto emitter = withPath("1 2 3 4 5");
    EXPECT_EQ(emitter->getPathPoints().size(), 2u);
    EXPECT_TRUE(testsupport::logContains("has no -1 after its points: 2 points kept, no delay and no timing, WARNING"));
    std::string many;
    // Builds 1100 point pairs "i 5", which is more than the 1024 the log line names. The delay and
    // the timing pairs after the -1 must still be read.
    for (int i = 0; i < 1100; ++i) many += std::to_string(i) + " 5 ";
    emitter = withPath(many + "-1 d 1.5 l 0 0 0 2 1");
    EXPECT_EQ(emitter->getPathPoints().size(), EmitterPathFile::kMaxPoints);
    EXPECT_FLOAT_EQ(emitter->getStartDelay(), 1.5f);  // read on past the dropped points
    EXPECT_EQ(emitter->getTimingPairs().size(), 2u);
    EXPECT_TRUE(testsupport::logContains("has more than 1024 points, the rest dropped, WARNING"));
    emitter = withPath("1 2 -1 d 0 l 0 0 0.5");
    EXPECT_EQ(emitter->getTimingPairs().size(), 1u);
    EXPECT_TRUE(testsupport::logContains("has a single timing pair"));
}

// A good path is loaded first so that there is something to lose. Loading a missing file then
// empties the points and the timings. The fill flag stays as the first load set it. Both the
// parser's line and the emitter's own error line are logged.
TEST_F(EmitterPath, AMissingFileIsLoggedAndLeavesNoPointsButKeepsTheFillFlag) {
    auto emitter = withPath("0 0 10 0 10 10 -1 a 0 b 0");
    ASSERT_TRUE(emitter->isFillPolygon());
    testsupport::clearLog();
    std::string missing = dir_.str() + "/none.csa";
    emitter->LoadAnimation(missing.c_str());
    EXPECT_TRUE(emitter->getPathPoints().empty());
    EXPECT_TRUE(emitter->getTimingPairs().empty());
    EXPECT_TRUE(emitter->isFillPolygon());
    EXPECT_TRUE(testsupport::logHas("ESceneParser -- Unable to parse scene: " + missing));
    EXPECT_TRUE(testsupport::logHas("CreepingSmokeEmitter -- File does not exist: " + missing + ", ERROR"));
}

// Six points, timing (0, 0) and (2, 1): the emitter rides the curve for two seconds.
// Ticks of 1/64 s keep the emitter's clock exact.
TEST_F(EmitterPath, SplinePositionsAtGivenTimes) {
    // Six points with delay 0, loop 0 and the timing pairs (0,0) and (2,1): fraction 0 at time 0
    // and fraction 1 at two seconds.
    auto emitter = withPath("0 0  100 0  100 100  0 100  0 200  100 200 -1 delay 0 loop 0 0 0 2 1");
    // Steps of 1/64 s add up exactly in binary floating point. That lets the == test below hit
    // 0.25, 0.5 and 1.0 on the very tick.
    window_.frameMs = 1000.0 / 64;
    emitter->Start();
    struct Expect {
        float time, x, y;
    } expects[] = {
        {0.0f, 0, 0},                          // f 0: first window, u 0
        {0.25f, 75, 50},                       // f 1/8: s 0.75, first window, u 0.5
        {0.5f, 50, 100},                       // f 1/4: s 1.5, window P1..P4, u 0.5
        {1.0f, 900.0f / 27, 4700.0f / 27},     // f 1/2: s 3, k 4 > 3: window P2..P5, u 2/3
    };
    size_t next = 0;
    // The limit of 200 ticks (a little over three seconds) ends the loop if the clock misses a
    // listed time. The check after the loop then reports how many times were reached.
    for (int i = 0; i < 200 && next < std::size(expects); ++i) {
        tick(*emitter);
        // The expected times are in rising order, so only the next one is looked for. Positions
        // are checked only on the tick whose time matches it.
        if (emitter->getTime() == expects[next].time) {
            EXPECT_NEAR(emitter->_fX, expects[next].x, 1e-3) << "t=" << expects[next].time;
            EXPECT_NEAR(emitter->_fY, expects[next].y, 1e-3) << "t=" << expects[next].time;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(expects));
}

TEST_F(EmitterPath, ATimedPathStopsEmittingAtItsEndForGood) {
    // The preset sets a rate of 50 and a life of 10. Over the two timed seconds that is about 100
    // emissions, so the bound of 90 leaves slack.
    auto emitter = withPath("0 0 10 0 20 0 30 0 -1 delay 0 loop 0 0 0 2 1", "_fRate 50\n_fLifeMin 10\n_fLife 10\n");
    window_.frameMs = 1000.0 / 64;
    emitter->Start();
    while (emitter->getTime() < 2.0f) tick(*emitter);
    int emitted = emitter->getEmittedCount();
    EXPECT_GT(emitted, 90);
    // 64 ticks is one more second past the end of the timing. The count must not grow.
    tick(*emitter, 64);
    EXPECT_EQ(emitter->getEmittedCount(), emitted);
    emitter->Start();  // the end fraction stays known: no new start brings the path back
    tick(*emitter, 64);
    // The count reads 0 after the restart, and a further second adds nothing: the path stays
    // finished.
    EXPECT_EQ(emitter->getEmittedCount(), 0);
}

TEST_F(EmitterPath, ASingleTimingPairNeverDividesByZeroAndEmitsNothing) {
    // There is only the pair (1, 0.5). With _bFastForward set, Start must stop its fast-forward
    // and log it, instead of running on.
    auto emitter = withPath("0 0 10 0 20 0 30 0 -1 d 0 l 0 1 0.5", "_bFastForward 1\n");
    emitter->Start();  // fast-forward that can never reach its count: bounded, logged
    EXPECT_TRUE(testsupport::logContains("fast-forward of"));
    tick(*emitter, 50);
    EXPECT_EQ(emitter->getParticleCount(), 0);
    // A position that is finite shows that no step divided by the span of a lone timing pair.
    EXPECT_TRUE(std::isfinite(emitter->_fX));
}

TEST_F(EmitterPath, WithoutTimingTheEmitterSitsOnTheFirstPoint) {
    // A single point with no timing pairs: the emitter stays at (40, 60) and still emits.
    auto emitter = withPath("40 60 -1 a 0 b 0");
    emitter->Start();
    tick(*emitter, 3);
    EXPECT_FLOAT_EQ(emitter->_fX, 40);
    EXPECT_FLOAT_EQ(emitter->_fY, 60);
    EXPECT_GT(emitter->getParticleCount(), 0);
}

// One polygon to fill, with the share of draws expected to land inside it and a test for whether a
// placed point is inside.
struct PolygonCase {
    const char* name;
    const char* path;
    double acceptance;  // share of the draws that land inside
    bool (*inside)(float x, float y);
};

// Each outline repeats its first point to close. The open outlines in the next test do not, and
// they find no point. The expected share is the polygon's area over its bounding box. The square
// and the rectangle fill their boxes (1.0). The triangle covers 5000 of its 10000-unit box (0.5).
TEST_F(EmitterPath, PolygonPlacementEvenOdd) {
    const PolygonCase cases[] = {
        {"square", "0 0 10 0 10 10 0 10 0 0 -1 a 0 b 0", 1.0, [](float x, float y) {
             return x >= 0 && x < 10 && y >= 0 && y < 10;
         }},
        {"rectangle", "100 50 140 50 140 60 100 60 100 50 -1 a 0 b 0", 1.0, [](float x, float y) {
             return x >= 100 && x < 140 && y >= 50 && y < 60;
         }},
        // The slanted side: the fill now takes the points under it, about half the box.
        {"triangle", "0 0 100 0 0 100 0 0 -1 a 0 b 0", 0.5, [](float x, float y) {
             return x >= 0 && y >= 0 && x + y <= 100;
         }},
    };
    for (const PolygonCase& c : cases) {
        auto emitter = withPath(c.path);
        // The bounds are computed here, before any placement.
        emitter->ComputePolygonBounds();
        constexpr int kPlacements = 2000;
        for (int i = 0; i < kPlacements; ++i) {
            ASSERT_TRUE(emitter->PlaceInPolygon()) << c.name;
            ASSERT_TRUE(c.inside(emitter->_fX, emitter->_fY)) << c.name << " " << emitter->_fX << "," << emitter->_fY;
        }
        // Placements divided by the tries counted by the emitter gives the share of draws that
        // landed inside.
        double acceptance = static_cast<double>(kPlacements) / static_cast<double>(emitter->getPlacementTries());
        EXPECT_NEAR(acceptance, c.acceptance, 0.04) << c.name;
    }
}

TEST_F(EmitterPath, AnOpenOutlineOrAFlatPolygonGivesUpAndLogsOnce) {
    // The four outlines are an open square, an open triangle, two points and three equal points.
    // For each of them every try misses.
    for (const char* path : {"0 0 10 0 10 10 0 10 -1 a 0 b 0", "0 0 100 0 0 100 -1 a 0 b 0", "0 0 10 10 -1 a 0 b 0",
                             "5 5 5 5 5 5 -1 a 0 b 0"}) {
        testsupport::clearLog();
        auto emitter = withPath(path);
        emitter->Start();
        tick(*emitter, 5);  // every step tries, none finds a point
        EXPECT_EQ(emitter->getParticleCount(), 0) << path;
        // Each of the 5 ticks spends the full kMaxPlacementTries. The log line is still counted
        // once per emitter, not once per tick.
        EXPECT_EQ(emitter->getPlacementTries(), 5 * CreepingSmokeEmitter::kMaxPlacementTries) << path;
        int lines = 0;
        for (const std::string& line : testsupport::logMessages())
            lines += line.find("no point inside the polygon") != std::string::npos;
        EXPECT_EQ(lines, 1) << path;
    }
}

TEST_F(EmitterPath, TraceOrderOfPolygonPoints) {
    // With _nTracePolygon 1 the vertices are taken in order. The first tick already lands on the
    // second vertex (10), and the walk wraps after the last one.
    auto emitter = withPath("0 0 10 0 20 0 -1 a 0 b 0", "_nTracePolygon 1\n");
    emitter->Start();
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        tick(*emitter);
        xs.push_back(emitter->_fX);
    }
    EXPECT_EQ(xs, (std::vector<float>{10, 20, 0, 10, 20, 0}));

    // With _nTracePolygon 2 the vertices are picked at random. Over 100 ticks every vertex is
    // seen, and no other x value appears.
    auto random = withPath("0 0 10 0 20 0 -1 a 0 b 0", "_nTracePolygon 2\n");
    random->Start();
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        tick(*random);
        seen.insert(random->_fX);
    }
    EXPECT_EQ(seen, (std::set<float>{0, 10, 20}));
}

}  // namespace
