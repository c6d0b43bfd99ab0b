#include <gtest/gtest.h>

#include <string>

#include "intercom/LogQueryRecords.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords;

UnpackedValue Time(uint16_t year, uint16_t month, uint16_t day, uint16_t h, uint16_t m, uint16_t s, uint16_t ms)
{
    UnpackedValue t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = h;
    t.minute = m;
    t.second = s;
    t.milliseconds = ms;
    return t;
}

bool SameTime(const UnpackedValue& a, const UnpackedValue& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.milliseconds == b.milliseconds;
}

using testsupport::ParsedJson;

TEST(TooManyRecords, WrittenAndReadBack)
{
    TooManyRecords record;
    record.LoadedFromDateTime = Time(2024, 2, 29, 23, 59, 58, 7);
    record.LoadedUntilDateTime = Time(2025, 1, 1, 0, 0, 0, 999);
    record.RowsLimit = 1000;
    JSON::Value value;
    record.ToJson(value);
    EXPECT_EQ(value.GetItem(L"LoadedFromDateTime").GetString(), L"2024/02/29 23:59:58.007");
    EXPECT_EQ(value.GetItem(L"LoadedUntilDateTime").GetString(), L"2025/01/01 00:00:00.999");
    EXPECT_EQ(value.GetItem(L"RowsLimit").GetType(), JSON::Value::kInteger);
    EXPECT_EQ(value.GetItem(L"RowsLimit").GetUInt32(), 1000u);
    EXPECT_EQ(value.GetItem(L"Type").GetUInt32(), 0u);
    EXPECT_EQ(value.GetObjectSize(), 4u);

    TooManyRecords back;
    ASSERT_TRUE(back.FromJson(value));
    EXPECT_TRUE(SameTime(back.LoadedFromDateTime, record.LoadedFromDateTime));
    EXPECT_TRUE(SameTime(back.LoadedUntilDateTime, record.LoadedUntilDateTime));
    EXPECT_EQ(back.RowsLimit, 1000u);
}

TEST(TooManyRecords, TimeTexts)
{
    struct Case
    {
        const wchar_t* from;
        bool ok;
        uint16_t milliseconds;
    };
    const Case cases[] = {
        {L"2023/05/06 07:08:09.123", true, 123},
        {L"2023/05/06 07:08:09", true, 0},
        {L"2023-05-06 07:08:09", false, 0},
        {L"2023-05-06 07:08:09.123", false, 0},
        {L"2023/05/06T07:08:09.123", false, 0},
        {L"2023/05/06 07-08-09.123", false, 0},
        {L"2023/05/06 07:08:09.12", false, 0},
        {L"2023/05/06 07:08:09.1234", false, 0},
        {L"", false, 0},
        {L"2023/5/6 7:8:9", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        JSON::Value value = ParsedJson(LR"({"LoadedUntilDateTime":"2020/01/02 03:04:05","RowsLimit":5})");
        value.Item(L"LoadedFromDateTime").SetString(c.from);
        TooManyRecords record;
        EXPECT_EQ(record.FromJson(value), c.ok);
        if (c.ok)
        {
            EXPECT_TRUE(SameTime(record.LoadedFromDateTime, Time(2023, 5, 6, 7, 8, 9, c.milliseconds)));
            EXPECT_TRUE(SameTime(record.LoadedUntilDateTime, Time(2020, 1, 2, 3, 4, 5, 0)));
            EXPECT_EQ(record.RowsLimit, 5u);
        }
    }
}

TEST(TooManyRecords, MissingOrMistypedMembers)
{
    TooManyRecords record;
    EXPECT_FALSE(record.FromJson(ParsedJson(LR"({"LoadedUntilDateTime":"2020/01/02 03:04:05"})")));
    EXPECT_FALSE(
        record.FromJson(ParsedJson(LR"({"LoadedFromDateTime":20200102,"LoadedUntilDateTime":"2020/01/02 03:04:05"})")));
    EXPECT_FALSE(record.FromJson(ParsedJson(L"[]")));
    EXPECT_FALSE(record.FromJson(ParsedJson(L"7")));

    // The second time failing leaves the first as read.
    EXPECT_FALSE(record.FromJson(ParsedJson(LR"({"LoadedFromDateTime":"2021/03/04 05:06:07"})")));
    EXPECT_TRUE(SameTime(record.LoadedFromDateTime, Time(2021, 3, 4, 5, 6, 7, 0)));

    // A row limit out of range or of another type reads 0.
    for (const wchar_t* limit : {L"-1", L"4294967296", L"\"10\"", L"1.5"})
    {
        JSON::Value value = ParsedJson(LR"({"LoadedFromDateTime":"2021/03/04 05:06:07",)"
                                  LR"("LoadedUntilDateTime":"2021/03/04 05:06:08","RowsLimit":7})");
        JSON::Value number;
        ASSERT_TRUE(JSON::ParseText(limit, number));
        value.Item(L"RowsLimit") = number;
        record.RowsLimit = 9;
        EXPECT_TRUE(record.FromJson(value));
        EXPECT_EQ(record.RowsLimit, 0u) << limit;
    }
}

TEST(StatisticsAbonentInfo, IdAndTitleWithEmptyDefaults)
{
    OrvanelCommon::StatisticsAbonentInfo info;
    EXPECT_TRUE(info.FromJson(ParsedJson(LR"({"Id":"a1","Title":"Desk"})")));
    EXPECT_EQ(info.Id, L"a1");
    EXPECT_EQ(info.Title, L"Desk");
    EXPECT_TRUE(info.FromJson(ParsedJson(LR"({"Id":5,"Title":["x"]})")));
    EXPECT_EQ(info.Id, L"");
    EXPECT_EQ(info.Title, L"");
    EXPECT_TRUE(info.FromJson(ParsedJson(L"null")));

    OrvanelCommon::StatisticsAbonentInfo written;
    written.Id = L"b2";
    written.Title = L"Stage";
    JSON::Value value;
    written.ToJson(value);
    OrvanelCommon::StatisticsAbonentInfo back;
    EXPECT_TRUE(back.FromJson(value));
    EXPECT_EQ(back, written);
}
} // namespace
