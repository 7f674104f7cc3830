/*
 * Checks when a kept reading is reused and when the query runs again, with times passed in as
 * plain numbers so that nothing waits. The query counts its calls and its answer is changed
 * between reads, so the count and the returned value both show where a reading came from.
 */
#include "magnifier/ReadingCache.h"

#include <gtest/gtest.h>

namespace {

// A platform query that counts its calls and answers what it is set to.
struct Query {
    std::optional<int> Answer = 1;
    int Calls = 0;
    std::optional<int> operator()() {
        ++Calls;
        return Answer;
    }
};

TEST(ReadingCacheTest, WhenAReadingIsUsedAgainAndWhenItIsReadAfresh) {
    struct Case {
        const char* What;
        int SecondKey;
        std::uint64_t SecondAtMs;
        bool ForgetBetween;
        int ExpectedCalls;
    };
    // The lifetime is 250 ms from the read at 1000: at 1249 the reading is reused, at 1250 it is
    // not.
    const Case cases[] = {
        {"same key within the lifetime", 7, 1000 + 249, false, 1},
        {"same key at the end of the lifetime", 7, 1000 + 250, false, 2},
        {"another key within the lifetime", 8, 1000 + 10, false, 2},
        {"forgotten in between", 7, 1000 + 10, true, 2},
        {"clock gone backwards", 7, 1000 - 1, false, 2},
    };
    for (const Case& c : cases) {
        ReadingCache<int, int> cache(250);
        Query query;
        ASSERT_EQ(cache.Get(7, 1000, [&] { return query(); }), 1) << c.What;
        if (c.ForgetBetween)
            cache.Forget();
        query.Answer = 2;
        const std::optional<int> second = cache.Get(c.SecondKey, c.SecondAtMs, [&] { return query(); });
        EXPECT_EQ(query.Calls, c.ExpectedCalls) << c.What;
        EXPECT_EQ(second, c.ExpectedCalls == 1 ? 1 : 2) << c.What;
    }
}

TEST(ReadingCacheTest, AFailedReadIsNotKeptAndDropsTheOldReading) {
    ReadingCache<int, int> cache(250);
    Query query;
    ASSERT_EQ(cache.Get(1, 0, [&] { return query(); }), 1);
    // Another key fails: nothing is kept, so the first key is read afresh too.
    query.Answer = std::nullopt;
    EXPECT_EQ(cache.Get(2, 10, [&] { return query(); }), std::nullopt);
    // Only 10 ms later, yet this is a third call: a failure is not remembered for its key.
    EXPECT_EQ(cache.Get(2, 20, [&] { return query(); }), std::nullopt);
    query.Answer = 3;
    // Still within 250 ms of the first reading, so 3 instead of 1 shows that the failure dropped
    // it.
    EXPECT_EQ(cache.Get(1, 30, [&] { return query(); }), 3);
    EXPECT_EQ(query.Calls, 4);
}

}  // namespace
