#include "stats/DurationTrace.h"

#include "EnvTestDebugLog.h"
#include "ScriptedPerfCounter.h"
#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr uint64_t kNs = 1000000000;
constexpr uint64_t kMs = 1000000;

TEST(NetTraceLine, ThresholdAndWholeMilliseconds)
{
    struct Case
    {
        const char* name;
        uint64_t start;
        uint64_t now;
        uint64_t frequency;
        std::optional<std::wstring> expected;
    };
    const Case cases[] = {
        {"4 ms", 100, 100 + 4 * kMs, kNs, std::nullopt},
        {"just below 5 ms", 0, 5 * kMs - 1, kNs, std::nullopt},
        {"5 ms", 0, 5 * kMs, kNs, L"DURATION: 5 ms : L"},
        {"5.9 ms truncated", 0, 5 * kMs + 900000, kNs, L"DURATION: 5 ms : L"},
        {"longer than the low 32 bits of the counter", 1000, 1000 + 6000 * kMs, kNs, L"DURATION: 6000 ms : L"},
        {"start below a 32-bit boundary", 0xFFFFFFFFull - 10, 0xFFFFFFFFull - 10 + 7 * kMs, kNs, L"DURATION: 7 ms : L"},
        {"10 MHz counter", 0, 123456, 10000000, L"DURATION: 12 ms : L"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DurationTrace::FormatLine(c.start, c.now, c.frequency, DurationTrace::kThresholdMs, L"L"),
                  c.expected);
    }
}

class NetTraceLog : public ::testing::Test
{
protected:
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scope{m_log};

    std::vector<envtest::RecordingDebugLog::Record> TraceRecords() const
    {
        std::vector<envtest::RecordingDebugLog::Record> found;
        for (const auto& record : m_log->Records())
            if (record.text.rfind(L"DURATION: ", 0) == 0)
                found.push_back(record);
        return found;
    }
};

// The trace's own start and end readings against the threshold.
TEST_F(NetTraceLog, BlockAtOrPastTheThresholdWritesOneLineAtLevelZero)
{
    const uint64_t t = MsToPerfTicks(60000);
    struct Case
    {
        const char* name;
        uint64_t elapsed;
        std::optional<std::wstring> expected;
    };
    const Case cases[] = {
        {"fast", 0, std::nullopt},
        {"one tick below", MsToPerfTicks(5) - 1, std::nullopt},
        {"exactly 5 ms", MsToPerfTicks(5), L"DURATION: 5 ms : RtpAudioManager::RecvAudio"},
        {"7.9 ms", MsToPerfTicks(7) + MsToPerfTicks(1) * 9 / 10, L"DURATION: 7 ms : RtpAudioManager::RecvAudio"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = TraceRecords().size();
        testsupport::ScriptedPerfCounter counter({t, t + c.elapsed});
        {
            DurationTrace trace(L"RtpAudioManager::RecvAudio", testsupport::ScriptedPerfCounter::Read);
            EXPECT_EQ(counter.Reads(), 1u);
        }
        EXPECT_EQ(counter.Reads(), 2u);
        const auto records = TraceRecords();
        if (!c.expected)
        {
            EXPECT_EQ(records.size(), before);
            continue;
        }
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records.back().text, *c.expected);
        EXPECT_EQ(records.back().level, 0);
    }
}
} // namespace
