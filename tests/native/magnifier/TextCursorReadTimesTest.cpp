// When the text cursor is read where its moves are not reported: each case is a run of frames at a
// steady rate, the keys (or focus changes) that come in between them, and the frames that must read.
#include <gtest/gtest.h>

#include "RowName.h"

#include <cstdint>
#include <ostream>
#include <vector>

#include "magnifier/TextCursorReadTimes.h"

namespace {

struct Input {
    std::uint64_t beforeFrameAt;  // handed in before the first frame at or after this time
    std::uint64_t stampedMs;      // the time it carries
};

struct ReadCase {
    const char* what;
    std::vector<Input> inputs;
    std::uint64_t firstFrame;
    std::uint64_t framePeriod;
    std::uint64_t lastFrame;
    std::vector<std::uint64_t> framesThatRead;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.what;
}

class ReadRun : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadRun, ReadsAfterInputAndSlowlyOtherwise) {
    const ReadCase& c = GetParam();
    TextCursorReadTimes times;
    std::size_t next = 0;
    std::vector<std::uint64_t> read;
    for (std::uint64_t now = c.firstFrame; now <= c.lastFrame; now += c.framePeriod) {
        for (; next < c.inputs.size() && c.inputs[next].beforeFrameAt <= now; ++next)
            times.InputAt(c.inputs[next].stampedMs);
        if (times.ReadDue(now))
            read.push_back(now);
    }
    EXPECT_EQ(read, c.framesThatRead);
}

// 30 frames a second (33 ms) unless the case says otherwise; after-input window 300 ms, slow period 500 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReadRun,
    testing::Values(
        ReadCase{"still desktop: the first frame, then one frame in each slow period",
                 {},
                 1000,
                 33,
                 2200,
                 {1000, 1528, 2056}},
        ReadCase{"a key: every frame for the while after it, then slowly again from the last read",
                 {{1100, 1100}},
                 1000,
                 33,
                 2000,
                 {1000, 1132, 1165, 1198, 1231, 1264, 1297, 1330, 1363, 1396, 1924}},
        ReadCase{"typing on: each key lengthens the while",
                 {{1100, 1100}, {1300, 1300}},
                 1000,
                 33,
                 1700,
                 {1000, 1132, 1165, 1198, 1231, 1264, 1297, 1330, 1363, 1396, 1429, 1462, 1495, 1528, 1561, 1594}},
        ReadCase{"an input stamped a little after the frame's clock reads in that frame",
                 {{1033, 1040}},
                 1000,
                 33,
                 1100,
                 {1000, 1033, 1066, 1099}},
        ReadCase{"an older input handed in after a newer one does not shorten the while",
                 {{1100, 1300}, {1100, 1050}},
                 1000,
                 100,
                 1700,
                 {1000, 1100, 1200, 1300, 1400, 1500}},
        ReadCase{"10 frames a second: the frames within the while after the key",
                 {{1050, 1050}},
                 1000,
                 100,
                 2000,
                 {1000, 1100, 1200, 1300, 1800}},
        ReadCase{"an input long before the first frame reads only there", {{0, 100}}, 1000, 33, 1400, {1000}}),
    RowName<ReadCase>);

TEST(TextCursorReadTimesTest, AClockThatWentBackReadsAtOnce) {
    TextCursorReadTimes times;
    ASSERT_TRUE(times.ReadDue(1000));
    EXPECT_FALSE(times.ReadDue(1200));
    EXPECT_TRUE(times.ReadDue(900));
    EXPECT_FALSE(times.ReadDue(1000));
}

}  // namespace
