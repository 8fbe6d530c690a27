/*
 * Pins how RandomByWeight turns a number r and a list of weights into an index. The fixed-r tests
 * call ChooseAt directly, so bounds, clamping, undrawable weights and rounding can be checked
 * without chance. The last test runs seeded generators through Draw01, Choose and SpawnByWeight
 * and looks at the resulting shares. The fixture keeps the log quiet and captured, because one
 * test searches it for the message of a failed draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "state/RandomByWeight.h"

namespace {

// The largest float below 1, so the highest r that a draw from 0 up to but not including 1 can
// give.
const float kNearOne = std::nextafter(1.0f, 0.0f);
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class RandomByWeightTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        // Empties the log, so text captured in an earlier test cannot satisfy a search made in
        // this one.
        Engine::Log::TakeCaptured();
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
};

TEST_F(RandomByWeightTest, DrawLandsOnTheWeightItFalls) {
    struct Case {
        std::vector<float> weights;
        float r;
        int index;
    };
    // For r 0.35 over 10, 20, 30, 40 the total is 100 and the point 35; less 10 and 20 it is 5,
    // which falls inside 30, so index 2.
    const Case cases[] = {
        {{10, 20, 30, 40}, 0.0f, 0},
        {{10, 20, 30, 40}, 0.05f, 0},
        {{10, 20, 30, 40}, 0.35f, 2},
        {{10, 20, 30, 40}, 0.0999f, 0},
        {{10, 20, 30, 40}, 0.1f, 1},  // a bound belongs to the next weight
        {{10, 20, 30, 40}, 0.6f, 3},
        {{10, 20, 30, 40}, kNearOne, 3},
        {{10, 20, 30, 40}, 1.0f, 3},  // clamped below 1
        {{10, 20, 30, 40}, 7.0f, 3},
        {{10, 20, 30, 40}, -2.0f, 0},
        {{10, 20, 30, 40}, kNaN, 0},
        {{1}, 0.5f, 0},
        // Weights that may not be drawn: 0, negative, not a number.
        {{0, 5}, 0.0f, 1},
        {{0, 5}, kNearOne, 1},
        {{5, 0}, kNearOne, 0},
        {{5, 0}, 1.0f, 0},
        {{3, 0, 0, 3}, 0.5f, 3},
        {{3, 0, 0, 3}, 0.4999f, 0},
        {{-4, 2, kNaN, 2}, 0.0f, 1},
        {{-4, 2, kNaN, 2}, 0.75f, 3},
        {{2, std::numeric_limits<float>::infinity(), 2}, 0.9f, 2},
    };
    for (const Case& c : cases) {
        const int got = RandomByWeight::ChooseAt(c.weights, c.r);
        EXPECT_EQ(got, c.index) << "r " << c.r << " over " << c.weights.size() << " weights, first "
                                << c.weights[0];
    }
}

TEST_F(RandomByWeightTest, NothingToDrawGivesMinusOne) {
    const std::vector<float> none;
    const std::vector<float> zeros{0, 0, 0};
    // Each weight is finite, but their float sum overflows to infinity, so there is no usable
    // total to draw from.
    const std::vector<float> huge{3e38f, 3e38f};
    EXPECT_EQ(RandomByWeight::ChooseAt(none, 0.5f), -1);
    EXPECT_EQ(RandomByWeight::ChooseAt(zeros, kNearOne), -1);
    EXPECT_EQ(RandomByWeight::ChooseAt(huge, 0.1f), -1);
    EXPECT_NE(Engine::Log::TakeCaptured().find("nothing drawn"), std::string::npos);
}

// With these weights, r just below 1 walks past the last weight through rounding alone (found by search); the
// draw must then land on the last drawable weight, not on the 0 after it.
TEST_F(RandomByWeightTest, RoundingPastTheEndLandsOnTheLastDrawableWeight) {
    const std::vector<float> weights{0.229903311f, 0.112193756f, 0.08263053f, 0.453414589f,
                                     0.474546134f, 0.90950954f,  0.0f};
    float point = 0;
    for (float w : weights) point += w;
    point *= kNearOne;
    bool walkedPast = true;
    // The flag stays false once some weight holds the point, so the loop needs no early exit. Sum
    // and subtractions must stay in float, since the rounding under test belongs to that type.
    for (float w : weights) {
        if (point < w) walkedPast = false;
        point -= w;
    }
    ASSERT_TRUE(walkedPast) << "the plain walk no longer runs past the end; the case tests nothing";
    EXPECT_EQ(RandomByWeight::ChooseAt(weights, kNearOne), 5);
}

TEST_F(RandomByWeightTest, SeededDrawsFollowTheWeightsAndNeverReachOne) {
    Engine::Random random(42);
    const std::vector<float> weights{1, 0, 3};
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        const float r = RandomByWeight::Draw01(random);
        ASSERT_TRUE(r >= 0.0f && r < 1.0f) << r;
        ++counts[RandomByWeight::Choose(weights, random)];
    }
    EXPECT_EQ(counts[1], 0);
    // 1 in 4 expected; 3 % either way is over 10 standard deviations for this many draws.
    EXPECT_NEAR(counts[0] / double(kDraws), 0.25, 0.03);

    // Two generators with one seed stay in step only while both calls use up the same random
    // values and pick alike.
    Engine::Random again(42), other(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomByWeight::SpawnByWeight(weights, again), RandomByWeight::Choose(weights, other));
}

}  // namespace
