#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/records/dice.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

TEST(Dice, NonPositiveRangeReturnsZeroAndDrawsNothing) {
    test::ScriptedDice dice;
    test::DiceGuard guard(dice);
    for (int n : {0, -1, -100}) EXPECT_EQ(Random(n), 0) << n;
    EXPECT_TRUE(dice.drawn().empty());
}

TEST(Dice, ScriptedSourceSeesEveryDrawInOrder) {
    test::ScriptedDice dice({{6, 5}, {6, 0}, {100, 42}});
    test::DiceGuard guard(dice);
    EXPECT_EQ(Random(6), 5);
    EXPECT_EQ(Random(6), 0);
    EXPECT_EQ(Random(100), 42);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(dice.drawn(), (std::vector<int>{6, 6, 100}));
}

// A rule that draws fewer dice than its script fails the test when the
// scripted source goes out of scope; a script used up to its end does not.
TEST(Dice, ScriptedSourceFailsWhenItsScriptIsNotUsedUp) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedDice dice({{6, 1}, {10, 4}});
            test::DiceGuard guard(dice);
            EXPECT_EQ(Random(6), 1);
        },
        "dice script not used up: 1 of 2 draws made, the next expects n=10");
    EXPECT_NONFATAL_FAILURE({ test::ScriptedDice dice({{100, 0}}); }, "not used up");
}

TEST(Dice, StandardGeneratorStaysInRangeAndRepeatsFromSeed) {
    Randomize(1234);
    std::vector<int> a;
    for (int i = 0; i < 1000; ++i) {
        const int r = Random(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        a.push_back(r);
    }
    Randomize(1234);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random(6), a[i]);
    EXPECT_EQ(Random(1), 0);
}

}  // namespace
}  // namespace talvar
