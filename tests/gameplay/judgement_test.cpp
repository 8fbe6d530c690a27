/*
 * Checks the rules that turn a note's height relative to the line into a rating, and ratings into
 * points, health and accuracy. The calls are static and work on plain values, so no world or
 * session is needed. A press goes from InReach and RateAt to Points and HealthOf, while the totals
 * in PlayerStat go through CompletionScore to Accuracy.
 */
#include "gameplay/Judgement.h"

#include <gtest/gtest.h>

using Quavera::GamePlay::Judgement;
using Quavera::GamePlay::PlayerStat;
using Quavera::GamePlay::Rating;

namespace {

TEST(Judgement, RatingBandsByHeightAtTheirEdges) {
    // The line at height 0: a note is rated by its centre + 0.25.
    struct Case {
        float height;
        Rating want;
    };
    // The bands are measured from the centre: up to 0.4 away is Sick, 0.75 Good, 1.0 Bad, and
    // beyond that Shit. Height 0.15 gives centre 0.40, still Sick, and 0.16 gives 0.41, a Good.
    const Case cases[] = {
        {-0.2f, Rating::Sick}, {-0.65f, Rating::Sick}, {0.15f, Rating::Sick},  {0.16f, Rating::Good},
        {-0.66f, Rating::Good}, {0.3f, Rating::Good},  {0.5f, Rating::Good},   {-1.0f, Rating::Good},
        {0.51f, Rating::Bad},   {-1.2f, Rating::Bad},  {0.75f, Rating::Bad},   {0.8f, Rating::Shit},
        {-1.26f, Rating::Shit}, {1.25f, Rating::Shit},
    };
    for (const auto& [height, want] : cases) EXPECT_EQ(Judgement::RateAt(height, 0), want) << "height " << height;
    // The bands move with the line.
    EXPECT_EQ(Judgement::RateAt(2.8f, 3.0f), Rating::Sick);
}

TEST(Judgement, ReachCoversEveryBandFromTheMissLineUp) {
    struct Case {
        float height;
        bool reach;
    };
    // Reach runs from 1.0 below the line to 1.25 above it, both ends included. The lower end has
    // its centre at -0.75, the edge of Good, so a late press in reach is never rated worse than
    // Good.
    const Case cases[] = {{-1.0f, true}, {-1.01f, false}, {-0.9f, true}, {1.25f, true}, {1.26f, false}, {0.0f, true}};
    for (const auto& [height, reach] : cases) EXPECT_EQ(Judgement::InReach(height, 0), reach) << "height " << height;
    // A late Good (centre 0.95 below) is in reach; an early press in reach is a Shit, never a miss.
    EXPECT_TRUE(Judgement::InReach(-0.95f, 0));
    EXPECT_EQ(Judgement::RateAt(-0.95f, 0), Rating::Good);
    EXPECT_EQ(Judgement::RateAt(1.2f, 0), Rating::Shit);
    EXPECT_TRUE(Judgement::PastMissLine(-1.01f, 0));
    EXPECT_FALSE(Judgement::PastMissLine(-1.0f, 0));
}

TEST(Judgement, PointsAndHealthPerRatingSideAndDifficulty) {
    struct Case {
        Rating rating;
        bool player;
        TypePlay difficulty;
        int points;
        float health;
    };
    // Points grow by 0, 1 or 2 from Easy to Hard: a player's Good is 7 + 1 = 8 on Normal, the
    // opponent's 5 + 1 = 6. The opponent's health values are negative because they are taken from
    // the player.
    const Case cases[] = {
        {Rating::Sick, true, TypePlay::Easy, 10, 10},  {Rating::Sick, true, TypePlay::Hard, 12, 10},
        {Rating::Good, true, TypePlay::Normal, 8, 7},  {Rating::Good, false, TypePlay::Normal, 6, -1},
        {Rating::Bad, true, TypePlay::Hard, 3, 2},     {Rating::Bad, false, TypePlay::Easy, 1, -1},
        {Rating::Shit, true, TypePlay::Hard, 0, 0},    {Rating::Sick, false, TypePlay::Easy, 10, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Judgement::Points(c.rating, c.player, c.difficulty), c.points)
            << static_cast<int>(c.rating) << " " << c.player << " " << EnumName(c.difficulty);
        EXPECT_EQ(Judgement::HealthOf(c.rating, c.player), c.health);
    }
    EXPECT_EQ(Judgement::MissPoints(TypePlay::Easy), 10);
    EXPECT_EQ(Judgement::MissPoints(TypePlay::Hard), 12);
}

TEST(Judgement, AccuracyOfNoJudgedNoteIsZeroAndAPerfectSongIsAHundred) {
    PlayerStat all;
    all.totalSicks = 40;
    // 40 Sicks on Hard make 40 * 12 = 480, which is also the most 40 notes can give, hence exactly
    // 100.
    EXPECT_EQ(Judgement::Accuracy(Judgement::CompletionScore(all, TypePlay::Hard), 40, TypePlay::Hard), 100.0f);
    EXPECT_EQ(Judgement::Accuracy(0, 0, TypePlay::Normal), 0.0f);
    // With no notes there is nothing to divide by, so even a positive score gives 0.
    EXPECT_EQ(Judgement::Accuracy(500, 0, TypePlay::Normal), 0.0f);
    // Goods and misses weigh as the win sheet weighs them: Bads (b+1), Goods (b+5), Sicks less misses (b+10).
    PlayerStat mixed;
    mixed.totalSicks = 10;
    mixed.totalGoods = 4;
    mixed.totalBads = 2;
    mixed.missedHits = 3;
    EXPECT_EQ(Judgement::CompletionScore(mixed, TypePlay::Normal), 2 * 2 + 4 * 6 + 7 * 11);
    // The losing score takes no difficulty and weighs as Easy does: 70 + 2 + 20 = 92.
    EXPECT_EQ(Judgement::LoseCompletionScore(mixed), 7 * 10 + 2 + 4 * 5);
}

}  // namespace
