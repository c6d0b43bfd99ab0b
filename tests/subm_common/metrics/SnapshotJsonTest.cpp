/*
 * Pins the JSON text of metric snapshots and what reading that text gives back, along with the
 * plain-text forms of the statistic records and validation states. Small helpers build a metric in
 * one expression, JsonText turns a record into text, and ParsedJson turns text into the value that
 * FromJson takes. Reading has three outcomes that the tests keep apart: true, false, and a
 * JSON::Exception for certain missing members. Several tests read into an object that already
 * holds data, to show what a read replaces and what it leaves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "metrics/ClientMetric.h"
#include "metrics/MetricFamily.h"
#include "metrics/ValidationState.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "ParsedJson.h"

using JSON::Value;
using metrics::ClientMetric;
using metrics::MetricFamily;

namespace
{
using testsupport::ParsedJson;

// Takes the common interface, so metrics and families go through the same path. Members appear in
// alphabetical order in the expected texts, whatever the record's own field order.
std::wstring JsonText(const metrics::IJsonSerializable& record)
{
    Value v;
    record.ToJson(v);
    return v.ToString();
}

// The constructor takes only value and timestamp, so labels are set afterwards, exactly as given
// and without sorting.
ClientMetric Metric(ClientMetric::MetricValue value, std::int64_t timestamp,
                    std::vector<ClientMetric::Label> labels = {})
{
    ClientMetric m(std::move(value), timestamp);
    m.labels = std::move(labels);
    return m;
}

// Lets a kind be filled inside an expression, so a table row needs no named variable. Fields that
// `fill` leaves alone keep their defaults.
template <class Kind, class Fill> Kind Make(Fill fill)
{
    Kind kind;
    fill(kind);
    return kind;
}

struct SnapshotTextCase
{
    const char* what;
    ClientMetric metric;
    // Serves twice: as the expected output of writing and as the input for reading back.
    std::wstring json;
};

// Time points of the statistics must be multiples of ten here. Writing drops the last digit, and
// any other value would fail the read-back comparison.
std::vector<SnapshotTextCase> SnapshotTextCases()
{
    std::vector<SnapshotTextCase> cases;
    // A label with an empty value is still written, and the count appears as a plain integer.
    cases.push_back({"counter with labels",
                     Metric(ClientMetric::Counter(42), 1700000000000000, {{"a", "1"}, {"b", ""}}),
                     L"{\"Labels\":[{\"Name\":\"a\",\"Value\":\"1\"},{\"Name\":\"b\",\"Value\":\"\"}],"
                     L"\"Timestamp\":1700000000000000,\"Type\":\"Counter\",\"Value\":42,\"VarType\":0}"});
    cases.push_back({"gauge", Metric(Make<ClientMetric::Gauge>([](auto& g) { g.value = -1.5; }), 0),
                     L"{\"Labels\":[],\"Timestamp\":0,\"Type\":\"Gauge\",\"Value\":-1.5,\"VarType\":1}"});
    // A whole floating-point number keeps its ".0", which sets 3.0 apart from the integer form of
    // a counter.
    cases.push_back({"untyped", Metric(Make<ClientMetric::Untyped>([](auto& u) { u.value = 3.0; }), 5),
                     L"{\"Labels\":[],\"Timestamp\":5,\"Type\":\"Untyped\",\"Value\":3.0,\"VarType\":7}"});
    cases.push_back(
        {"info with UTF-8 and quotes",
         Metric(Make<ClientMetric::Info>(
                    [](auto& i)
                    {
                        // The literal is split because "e" is a hex digit: written in one piece,
                        // the \x9F escape would swallow it. The UTF-8 pairs C3 BC and C3 9F become
                        // the single characters U+00FC and U+00DF in the wide text, and the quotes
                        // are escaped.
                        i.value = "Gr\xC3\xBC\xC3\x9F"
                                  "e \"x\"";
                    }),
                1, {{"param_id", "description"}}),
         L"{\"Labels\":[{\"Name\":\"param_id\",\"Value\":\"description\"}],\"Timestamp\":1,\"Type\":\"Info\","
         L"\"Value\":\"Gr\u00FC\u00DFe \\\"x\\\"\",\"VarType\":6}"});
    cases.push_back({"histogram",
                     Metric(Make<ClientMetric::Histogram>(
                                [](auto& h)
                                {
                                    h.count = 3;
                                    h.sum = 4.5;
                                    h.buckets.resize(2);
                                    h.buckets[0].cumulativeCount = 1;
                                    h.buckets[0].upperBound = 0.5;
                                    h.buckets[1].cumulativeCount = 3;
                                    // A large bound is written in exponent form, as 1e16, not as a
                                    // row of digits.
                                    h.buckets[1].upperBound = 1e16;
                                }),
                            2),
                     L"{\"Labels\":[],\"Timestamp\":2,\"Type\":\"Histogram\",\"Value\":{\"Buckets\":["
                     L"{\"CumulativeCount\":1,\"UpperBound\":0.5},{\"CumulativeCount\":3,\"UpperBound\":1e16}],"
                     L"\"Count\":3,\"Sum\":4.5},\"VarType\":5}"});
    cases.push_back({"summary",
                     Metric(Make<ClientMetric::Summary>(
                                [](auto& s)
                                {
                                    s.count = 2;
                                    s.sum = 0.25;
                                    s.avg = 0.125;
                                    s.max = 0.2;
                                    s.min = 0.05;
                                    s.period = 60;
                                    // Quantiles use the short member names Q and V in the JSON.
                                    s.quantiles.resize(1);
                                    s.quantiles[0].quantile = 0.5;
                                    s.quantiles[0].value = 0.1;
                                }),
                            3),
                     L"{\"Labels\":[],\"Timestamp\":3,\"Type\":\"Summary\",\"Value\":{\"Avg\":0.125,\"Count\":2,"
                     L"\"Max\":0.2,\"Min\":0.05,\"Period\":60,\"Quantiles\":[{\"Q\":0.5,\"V\":0.1}],\"Sum\":0.25},"
                     L"\"VarType\":2}"});
    cases.push_back({"duration statistic",
                     Metric(Make<ClientMetric::DurationStat>(
                                [](auto& d)
                                {
                                    d.steps = 4;
                                    d.min = 10;
                                    d.max = 40;
                                    d.avg = 25;
                                    d.ratio = 0.5;
                                    // Written divided by ten: 17000000000000000 becomes
                                    // 1700000000000000.
                                    d.maxTimePoint = 17000000000000000;
                                }),
                            4),
                     L"{\"Labels\":[],\"Timestamp\":4,\"Type\":\"DurationStat\",\"Value\":{\"Avg\":25,\"Max\":40,"
                     L"\"MaxTimePoint\":1700000000000000,\"Min\":10,\"Ratio\":0.5,\"Steps\":4},\"VarType\":3}"});
    // Shows the defaults: Min starts at -1 while the other figures start at 0, so a minimum of -1
    // together with 0 steps means nothing was measured.
    cases.push_back({"empty duration statistic", Metric(ClientMetric::DurationStat(), 0),
                     L"{\"Labels\":[],\"Timestamp\":0,\"Type\":\"DurationStat\",\"Value\":{\"Avg\":0,\"Max\":0,"
                     L"\"MaxTimePoint\":0,\"Min\":-1,\"Ratio\":0.0,\"Steps\":0},\"VarType\":3}"});
    cases.push_back({"value statistic",
                     Metric(Make<ClientMetric::ValueStat>(
                                [](auto& v)
                                {
                                    v.steps = 2;
                                    v.avg = 1.5;
                                    v.min = 1.0;
                                    v.max = 2.0;
                                    // The same division by ten applies here: 120 is written as 12.
                                    v.maxTimePoint = 120;
                                }),
                            6),
                     L"{\"Labels\":[],\"Timestamp\":6,\"Type\":\"ValueStat\",\"Value\":{\"Avg\":1.5,\"Max\":2.0,"
                     L"\"MaxTimePoint\":12,\"Min\":1.0,\"Steps\":2},\"VarType\":4}"});
    // A default-constructed metric is a counter of 0, not a metric without a value.
    cases.push_back({"default metric", ClientMetric(),
                     L"{\"Labels\":[],\"Timestamp\":0,\"Type\":\"Counter\",\"Value\":0,\"VarType\":0}"});
    return cases;
}

TEST(MetricsSnapshotJson, EveryKindWritesItsExactTextAndReadsBackEqual)
{
    for (const SnapshotTextCase& c : SnapshotTextCases())
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonText(c.metric), c.json);

        ClientMetric back;
        // A leftover label that reading has to remove; if labels were appended instead, the
        // comparison below would fail.
        back.labels.emplace_back("stale", "label");
        ASSERT_TRUE(back.FromJson(ParsedJson(c.json)));
        EXPECT_EQ(back.GetType(), c.metric.GetType());
        EXPECT_TRUE(back == c.metric);
        // Writing the read metric again must give the same text, which checks the text form apart
        // from operator==.
        EXPECT_EQ(JsonText(back), c.json);
    }
}

TEST(MetricsSnapshotJson, FamilyWritesItsExactTextAndReadsBackEqual)
{
    // The family writes its type as a number only, whereas a metric writes both a name and a
    // number.
    MetricFamily family(0, "rtp_packets", "Help \"text\"");
    family.metrics.push_back(Metric(ClientMetric::Counter(7), 11, {{"comp_id", "rx"}, {"param_id", "lost"}}));
    family.metrics.push_back(Metric(ClientMetric::Counter(-3), 12));
    const std::wstring expected =
        L"{\"Help\":\"Help \\\"text\\\"\",\"Metrics\":["
        L"{\"Labels\":[{\"Name\":\"comp_id\",\"Value\":\"rx\"},{\"Name\":\"param_id\",\"Value\":\"lost\"}],"
        L"\"Timestamp\":11,\"Type\":\"Counter\",\"Value\":7,\"VarType\":0},"
        L"{\"Labels\":[],\"Timestamp\":12,\"Type\":\"Counter\",\"Value\":-3,\"VarType\":0}],"
        L"\"Name\":\"rtp_packets\",\"Type\":0}";
    EXPECT_EQ(JsonText(family), expected);

    MetricFamily back;
    ASSERT_TRUE(back.FromJson(ParsedJson(expected)));
    EXPECT_TRUE(back == family);

    const MetricFamily empty(6, "x", "");
    EXPECT_EQ(JsonText(empty), L"{\"Help\":\"\",\"Metrics\":[],\"Name\":\"x\",\"Type\":6}");
    MetricFamily emptyBack;
    // Two leftover metrics that reading an empty list must clear.
    emptyBack.metrics.resize(2);
    ASSERT_TRUE(emptyBack.FromJson(ParsedJson(JsonText(empty))));
    EXPECT_TRUE(emptyBack.metrics.empty());
    EXPECT_TRUE(emptyBack == empty);
}

// Figures beyond 32 bits are read in full: a counter or step count of a long
// run must not come back as 0.
TEST(MetricsSnapshotJson, SixtyFourBitFiguresReadBackInFull)
{
    // Just past the signed 32-bit limit of 2147483647.
    ClientMetric counter(ClientMetric::Counter(3000000000LL), 1);
    // One target serves three kinds in turn, so each read also has to replace the kind left by the
    // one before.
    ClientMetric back;
    ASSERT_TRUE(back.FromJson(ParsedJson(JsonText(counter))));
    EXPECT_TRUE(back == counter);

    ClientMetric::DurationStat duration;
    duration.steps = 5000000000ULL;
    duration.min = 1;
    duration.max = 9000000000LL;
    duration.avg = 3;
    ClientMetric durationMetric(duration, 1);
    ASSERT_TRUE(back.FromJson(ParsedJson(JsonText(durationMetric))));
    EXPECT_TRUE(back == durationMetric);

    ClientMetric::Histogram histogram;
    // This is 2 to the power of 32, whose low 32 bits are all zero: a truncated read would give
    // exactly 0.
    histogram.count = 4294967296LL;
    histogram.buckets.resize(1);
    histogram.buckets[0].cumulativeCount = 4294967296LL;
    ClientMetric histogramMetric(histogram, 1);
    ASSERT_TRUE(back.FromJson(ParsedJson(JsonText(histogramMetric))));
    EXPECT_TRUE(back == histogramMetric);
}

TEST(MetricsSnapshotJson, DurationMaxTimePointLosesItsLastDigit)
{
    ClientMetric::DurationStat duration;
    duration.steps = 1;
    // Division by ten on writing gives 1700000000000000, and multiplying on reading gives
    // 17000000000000000, so the final 9 is lost.
    duration.maxTimePoint = 17000000000000009;
    ClientMetric back;
    ASSERT_TRUE(back.FromJson(ParsedJson(JsonText(ClientMetric(duration, 1)))));
    EXPECT_EQ(std::get<ClientMetric::DurationStat>(back.value).maxTimePoint, 17000000000000000);

    // A value too large to scale back is refused rather than overflowing.
    metrics::DurationStatData<long long> record;
    // A non-zero start shows that the read really sets the field. The input is the largest signed
    // 64-bit number, which cannot be multiplied by ten; the field becomes 0 and the read still
    // returns true.
    record.maxTimePoint = 5;
    EXPECT_TRUE(record.FromJson(ParsedJson(L"{\"MaxTimePoint\":9223372036854775807}")));
    EXPECT_EQ(record.maxTimePoint, 0);
}

// Covers input that is answered with true or false. Missing members that throw instead are covered
// by the next test.
TEST(MetricsSnapshotJson, MetricReadFailures)
{
    struct Case
    {
        const wchar_t* json;
        bool ok;
    };
    // VarType must be a number from 0 to 7; missing, quoted or out of range, it gives false. A
    // label must be an object with a non-empty name. A number in place of a duration statistic's
    // object is tolerated, but Buckets or Quantiles of the wrong type fail the read.
    const Case cases[] = {
        {L"{\"Labels\":[],\"VarType\":0,\"Value\":1}", true},
        {L"{\"Labels\":[],\"VarType\":8,\"Value\":1}", false},
        {L"{\"Labels\":[],\"VarType\":-1,\"Value\":1}", false},
        {L"{\"Labels\":[],\"Value\":1}", false},
        {L"{\"Labels\":[],\"VarType\":\"0\",\"Value\":1}", false},
        {L"{\"Labels\":[{\"Name\":\"\",\"Value\":\"v\"}],\"VarType\":0}", false},
        {L"{\"Labels\":[{\"Value\":\"v\"}],\"VarType\":0}", false},
        {L"{\"Labels\":[7],\"VarType\":0}", false},
        {L"{\"Labels\":{},\"VarType\":0}", false},
        // Kinds that need "Value", "Buckets" or "Quantiles" as containers.
        {L"{\"Labels\":[],\"VarType\":3,\"Value\":7}", true},
        {L"{\"Labels\":[],\"VarType\":5,\"Value\":{\"Buckets\":{}}}", false},
        {L"{\"Labels\":[],\"VarType\":2,\"Value\":{\"Quantiles\":5}}", false},
        // Mistyped members read as defaults without failing.
        {L"{\"Labels\":[],\"VarType\":1,\"Value\":\"x\",\"Timestamp\":\"y\"}", true},
    };
    for (const Case& c : cases)
    {
        ClientMetric m;
        EXPECT_EQ(m.FromJson(ParsedJson(c.json)), c.ok) << c.json;
    }
}

// A missing member and a mistyped one are treated differently: without "Labels" the read throws,
// while "Labels" as an object returns false. A missing VarType does not throw either, so callers
// reading a single metric must handle both the result and the exception.
TEST(MetricsSnapshotJson, MissingRequiredMembersThrowToTheCaller)
{
    const wchar_t* const texts[] = {
        L"{\"VarType\":0,\"Value\":1,\"Timestamp\":1}",
        L"{\"Labels\":[],\"VarType\":3}",
        L"{\"Labels\":[],\"VarType\":4}",
        L"{\"Labels\":[],\"VarType\":5,\"Value\":{\"Count\":1}}",
        L"{\"Labels\":[],\"VarType\":2,\"Value\":{\"Count\":1}}",
    };
    for (const wchar_t* text : texts)
    {
        ClientMetric m;
        // The cast discards the bool, since only the exception matters here.
        EXPECT_THROW((void)m.FromJson(ParsedJson(text)), JSON::Exception) << text;
    }
    // A family without "Metrics" throws as well, but an exception from a metric inside the list is
    // caught by the family and reported as false.
    MetricFamily f;
    EXPECT_THROW((void)f.FromJson(ParsedJson(L"{\"Name\":\"n\",\"Type\":0}")), JSON::Exception);

    // Inside a family the failing metric turns into false.
    EXPECT_FALSE(f.FromJson(ParsedJson(L"{\"Name\":\"n\",\"Type\":0,\"Metrics\":[{\"VarType\":0}]}")));
}

TEST(MetricsSnapshotJson, FailedHistogramOrSummaryLeavesThePreviousValue)
{
    ClientMetric m(ClientMetric::Counter(9), 1);
    // Count is readable and only Buckets is wrong, yet nothing is taken over: the metric remains
    // the counter 9 it was before.
    EXPECT_FALSE(m.FromJson(ParsedJson(L"{\"Labels\":[],\"VarType\":5,\"Value\":{\"Count\":2,\"Buckets\":1}}")));
    EXPECT_EQ(m.GetType(), 0);
    EXPECT_EQ(std::get<ClientMetric::Counter>(m.value).value, 9);
}

TEST(MetricsSnapshotJson, SummaryKeepsEveryFigureIncludingFractions)
{
    ClientMetric::Summary summary;
    summary.count = 5;
    summary.sum = 12.75;
    // Values such as 2.55 and 0.99 have no exact binary form, so equality after reading holds only
    // if enough digits are written.
    summary.avg = 2.55;
    summary.max = 4.0;
    summary.min = 0.5;
    summary.period = 60000;
    summary.quantiles.resize(2);
    summary.quantiles[0].quantile = 0.5;
    summary.quantiles[0].value = 2.25;
    summary.quantiles[1].quantile = 0.99;
    summary.quantiles[1].value = 3.875;
    const ClientMetric m(summary, 77);
    ClientMetric back;
    ASSERT_TRUE(back.FromJson(ParsedJson(JsonText(m))));
    EXPECT_TRUE(back == m);
}

TEST(MetricsSnapshotJson, FamilyReadFailuresAndSortedLabels)
{
    MetricFamily f;
    // Without a type the read returns false and leaves -1, but the name has already been stored. A
    // failed read can therefore leave a partly filled family.
    EXPECT_FALSE(f.FromJson(ParsedJson(L"{\"Name\":\"n\",\"Metrics\":[]}")));
    EXPECT_EQ(f.type, -1);
    EXPECT_EQ(f.name, "n");

    // Reading sorts by name and then by value, in byte order: "B" comes before "a", and the two
    // labels named "a" are ordered "1", "2". Duplicate names are kept.
    ASSERT_TRUE(f.FromJson(
        ParsedJson(L"{\"Name\":\"n\",\"Type\":0,\"Metrics\":[{\"VarType\":0,\"Value\":1,\"Labels\":["
               L"{\"Name\":\"z\",\"Value\":\"1\"},{\"Name\":\"a\",\"Value\":\"2\"},{\"Name\":\"a\",\"Value\":\"1\"},"
               L"{\"Name\":\"B\",\"Value\":\"\"}]}]}")));
    ASSERT_EQ(f.metrics.size(), 1u);
    const std::vector<ClientMetric::Label> expected = {{"B", ""}, {"a", "1"}, {"a", "2"}, {"z", "1"}};
    EXPECT_EQ(f.metrics[0].labels, expected);

    // Labels are sorted even when a later metric fails.
    EXPECT_FALSE(f.FromJson(ParsedJson(L"{\"Name\":\"n\",\"Type\":0,\"Metrics\":[{\"VarType\":0,\"Labels\":["
                                   L"{\"Name\":\"y\"},{\"Name\":\"x\"}]},{\"VarType\":9,\"Labels\":[]}]}")));
    // The metric that failed, with VarType 9, stays in the list, so the size alone does not tell
    // whether the read succeeded.
    ASSERT_EQ(f.metrics.size(), 2u);
    EXPECT_EQ(f.metrics[0].labels[0].name, "x");
}

TEST(MetricsSnapshotJson, CopyingAMetricOfAnotherKindReplacesTheValue)
{
    ClientMetric::Histogram histogram;
    histogram.buckets.resize(3);
    ClientMetric source(histogram, 5);
    source.labels.emplace_back("a", "b");
    ClientMetric target(ClientMetric::Counter(1), 1);
    // Assignment changes the kind from counter to histogram and takes labels and timestamp along.
    target = source;
    EXPECT_EQ(target.GetType(), 5);
    EXPECT_TRUE(target == source);
    // The copy owns its buckets: writing 99 into the source must leave the target at 0.
    std::get<ClientMetric::Histogram>(source.value).buckets[0].cumulativeCount = 99;
    EXPECT_EQ(std::get<ClientMetric::Histogram>(target.value).buckets[0].cumulativeCount, 0);
}

TEST(MetricsSnapshotJson, RecordsEqualOnlyOnEveryField)
{
    metrics::DurationStatData<long long> a;
    metrics::DurationStatData<long long> b;
    EXPECT_TRUE(a == b);
    b.ratio = 0.1;
    EXPECT_FALSE(a == b);
    // NaN never equals itself, so records that both hold it compare unequal even though their
    // fields are the same.
    a.ratio = b.ratio = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(a == b);

    metrics::ValueStatData<double> v;
    metrics::ValueStatData<double> w;
    EXPECT_TRUE(v == w);
    // Precision affects only the text form, yet it counts in the comparison.
    w.precision = 2;
    EXPECT_FALSE(v == w);
    // The precision is not part of the JSON form: reading keeps it.
    EXPECT_TRUE(w.FromJson(ParsedJson(L"{\"Steps\":1,\"Avg\":2}")));
    EXPECT_EQ(w.precision, 2);
    // The JSON holds the integer 2, which is accepted for a floating-point field.
    EXPECT_EQ(w.avg, 2.0);
}

TEST(MetricsSnapshotJson, RecordTextForms)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::wstring expected;
    };
    // maxTimePoint stays at its default, so these texts have no " at hh:mm:ss" part.
    auto durationText = [](std::uint64_t steps, long long min, long long max, long long avg, double ratio)
    {
        metrics::DurationStatData<long long> d;
        d.steps = steps;
        d.min = min;
        d.max = max;
        d.avg = avg;
        d.ratio = ratio;
        std::wostringstream s;
        d.WriteText(s);
        return s.str();
    };
    // Appends 0.5 after the record to reveal the number format that WriteText leaves on the
    // stream. A new stream per call keeps that format out of the other rows.
    auto valueText = [](std::uint64_t steps, double min, double max, double avg, int precision)
    {
        metrics::ValueStatData<double> v;
        v.steps = steps;
        v.min = min;
        v.max = max;
        v.avg = avg;
        v.precision = precision;
        std::wostringstream s;
        v.WriteText(s);
        s << L" after=" << 0.5;
        return s.str();
    };
    // Without steps the other figures are left out, and the value form leaves the stream's format
    // alone, so 0.5 prints unchanged. With precision 2 it prints as 0.50. With precision 0, 1.4
    // gives 1, while 1.5 and 1.6 give 2, and the trailing 0.5 rounds to 0.
    const Case cases[] = {
        {"duration without steps", durationText(0, 5, 5, 5, 1.0), L"steps = 0"},
        {"duration", durationText(3, 0, 0, 0, 0.25), L"Steps = 3 max=0 avg=0 min=0 ratio=0.250000"},
        {"duration negative", durationText(1, -4, 0, 0, 1.0 / 3), L"Steps = 1 max=0 avg=0 min=-4 ratio=0.333333"},
        {"value without steps", valueText(0, 1, 2, 3, 2), L": steps=0 after=0.5"},
        // The stream keeps the fixed notation and precision afterwards.
        {"value", valueText(3, 0, 2.5, 1.25, 2), L" steps=3 max=2.50 avg=1.25 min=0.00 after=0.50"},
        {"value precision 0", valueText(1, 1.4, 1.6, 1.5, 0), L" steps=1 max=2 avg=2 min=1 after=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(MetricsSnapshotJson, RecordTextShowsTheTimeOfTheMaximum)
{
    metrics::DurationStatData<long long> d;
    d.steps = 1;
    d.max = 7;
    d.maxTimePoint = 17000000000000000; // well after the epoch
    std::wostringstream s;
    d.WriteText(s);
    const std::wstring text = s.str();
    const std::size_t at = text.find(L" at ");
    // Stops the test when the marker is missing, because the offsets computed from it below would
    // wrap around.
    ASSERT_NE(at, std::wstring::npos) << text;
    // " at hh:mm:ss" sits between max and avg.
    EXPECT_EQ(text.substr(0, at), L"Steps = 1 max=7");
    // " at " takes 4 characters and the time 8, so " avg=" starts 12 after the marker. The colons
    // fall at offsets 6 and 9. Only this layout is compared, not the digits.
    EXPECT_EQ(text.substr(at + 12, 5), L" avg=");
    EXPECT_EQ(text[at + 6], L':');
    EXPECT_EQ(text[at + 9], L':');
}

// The two directions are not exact inverses: a number outside 0 to 2 becomes an empty text, and an
// empty text reads back as 0.
TEST(MetricsValidationState, TextsBothWays)
{
    EXPECT_EQ(metrics::ValidationStateToText(0), L"Ok");
    EXPECT_EQ(metrics::ValidationStateToText(1), L"Warning");
    EXPECT_EQ(metrics::ValidationStateToText(2), L"Error");
    EXPECT_EQ(metrics::ValidationStateToText(5), L"");
    EXPECT_EQ(metrics::ValidationStateToText(-1), L"");
    EXPECT_EQ(metrics::ValidationStateFromText(L"Warning"), 1);
    EXPECT_EQ(metrics::ValidationStateFromText(L"Error"), 2);
    // Matching is case-sensitive, and an unknown text gives 0, the same number as "Ok", so the
    // result cannot tell the two apart.
    EXPECT_EQ(metrics::ValidationStateFromText(L"warning"), 0);
    EXPECT_EQ(metrics::ValidationStateFromText(L""), 0);
}
} // namespace
