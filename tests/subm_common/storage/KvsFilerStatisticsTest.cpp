// The filer's per-minute statistics record.

#include "EnvTestDebugLog.h"
#include "storage/KeyStorageFilerStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int64_t kFilerMinute = 29000000; // some minute since 1970

class FilerStreamLog : public envtest::RecordingDebugLog
{
public:
    explicit FilerStreamLog(int state) : m_state(state) {}
    int GetLogStreamState(const std::wstring& streamId) const override
    {
        // Answers with the configured state for the one stream name and 0 for others, so a query
        // under a different name would look like state 0, which the cases below expect to mean on.
        return streamId == L"KvsFilerStatistics" ? m_state : 0;
    }

private:
    int m_state;
};

TEST(KvsFilerStatistics, SwitchedOnUnlessTheStreamIsNamedAndOff)
{
    // Only state 1 is expected to switch the statistics off; 0 and 2 both leave them on.
    const struct
    {
        int state;
        bool on;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : cases)
    {
        FilerStreamLog log(c.state);
        Storage::KeyStorageFilerStatistics statistics(&log);
        EXPECT_EQ(statistics.IsOn(), c.on) << c.state;
        statistics.AddQueueLength(3);
        statistics.LogIfDue(&log, kFilerMinute);
        // The first call starts the period, so it takes this one, a minute later, to produce a
        // record.
        statistics.LogIfDue(&log, kFilerMinute + 1);
        EXPECT_EQ(log.Records().empty(), !c.on) << c.state;
    }
    EXPECT_TRUE(Storage::KeyStorageFilerStatistics(nullptr).IsOn());
}

TEST(KvsFilerStatistics, OneRecordPerMinuteWithTheFiveLinesInOrder)
{
    FilerStreamLog log(0);
    // A visible separator lets the lines of the record be counted below.
    log.m_lineBreak = L"|";
    Storage::KeyStorageFilerStatistics statistics(&log);
    statistics.LogIfDue(&log, kFilerMinute); // the first call only starts the period
    statistics.AddQueueLength(4);
    // Times are passed in, so no clock is involved: the three steps fill the total from 1000 to
    // 6000 without gaps.
    statistics.BeginWriteTotal(1000);
    statistics.AddSerialize(1000, 2000);
    statistics.AddWriteFile(2000, 5000);
    statistics.AddDeleteFile(5000, 6000);
    statistics.EndWriteTotal(6000);
    // Still the same minute, so nothing may be written although events are waiting.
    statistics.LogIfDue(&log, kFilerMinute);
    EXPECT_TRUE(log.Records().empty());

    statistics.LogIfDue(&log, kFilerMinute + 1);
    ASSERT_EQ(log.Records().size(), 1u);
    const std::wstring record = log.Records()[0].text;
    const wchar_t* names[] = {
        L"STATISTICS: KvsFiler: WriteTotal (mks): steps=1", L"STATISTICS: KvsFiler: WriteQueueLen   : steps=1",
        L"STATISTICS: KvsFiler: Serialize (mks) : steps=1", L"STATISTICS: KvsFiler: WriteFile (mks) : steps=1",
        L"STATISTICS: KvsFiler: DelFile (mks)   : steps=1"};
    size_t position = 0;
    for (const wchar_t* name : names)
    {
        const size_t found = record.find(name, position);
        ASSERT_NE(found, std::wstring::npos) << record;
        // Searching on from behind the last match enforces the order; a name that occurs only
        // earlier is not found.
        position = found + 1;
    }
    // Five lines have four separators between them, with none at the end.
    EXPECT_EQ(std::count(record.begin(), record.end(), L'|'), 4);

    // Everything was reset: the next minute has nothing to tell.
    statistics.LogIfDue(&log, kFilerMinute + 2);
    // A minute without events still yields a record.
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[1].text, L"STATISTICS: KvsFiler: No events");
}
} // namespace
