/*
 * Verifies reading, resetting and comparing the statistics of the receiving and sending side of a
 * stream. Text builders supply one complete receiver, sender and device answer, and most tests
 * replace or remove a single member and look at what the record then holds. Optional members fall
 * back to a default, while a missing required member throws JSON::Exception and leaves the record
 * partly updated. A side resets the half that is absent or not an object. The equality tests
 * change one figure at a time and include the tolerance for bit rates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "metrics/ClientMetric.h"
#include "metrics/RtpReceiverStatistics.h"
#include "metrics/RtpSenderStatistics.h"
#include "metrics/RtpSideStatistics.h"
#include "metrics/ValidationState.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using JSON::Value;
using metrics::ClientMetric;
using metrics::ValidationState;
using RestApi::RtpReceiverStatistics;
using RestApi::RtpSenderStatistics;
using RestApi::RtpSideStatistics;

using testsupport::ParsedJson;

const std::wstring kDuration1 = L"{\"Type\":\"DurationStat\",\"Value\":{\"Steps\":3,\"Min\":10,\"Max\":40,\"Avg\":20,"
                                L"\"Ratio\":0.25,\"MaxTimePoint\":1700000000000000}}";
// Leaves out "Type" and "MaxTimePoint", so reading it shows that neither is required.
const std::wstring kDuration2 = L"{\"Value\":{\"Steps\":1,\"Min\":5,\"Max\":5,\"Avg\":5,\"Ratio\":0.5}}";

// A complete receiver with values that reveal narrow types: 6000000000 does not fit 32 bits, and
// the bit rates mix an integer with a fraction. The two duration lists differ in length, so a
// reader that assumes a fixed number of entries would be noticed.
std::wstring ReceiverText()
{
    return L"{\"PacketsProcessed\":[100,200],\"PacketsDropped\":4,\"StreamErrors\":2,"
           L"\"BufferSize\":{\"Type\":\"ValueStat\",\"Value\":{\"Steps\":8,\"Min\":1.5,\"Max\":9.5,\"Avg\":4.25,"
           L"\"MaxTimePoint\":77}},"
           L"\"BufferSizeValidation\":\"Warning\",\"BufferSizeAvailable\":120,"
           L"\"ProcessingTime\":[" +
           kDuration1 + L"," + kDuration2 + L"],\"ProcessingIdleTime\":[" + kDuration2 +
           L"],"
           L"\"ProcessingDecoderTimeAvg\":12.5,\"TotalDataAmountProcessed\":[6000000000,0],"
           L"\"TotalDataAmountProcessedBitrate\":[64,63.5],\"TotalAudioLengthProcessedMs\":90000,"
           L"\"TotalAudioLengthProcessedValidation\":\"Error\"}";
}

// The sender has single values where the receiver has lists, and its three durations are plain
// objects.
std::wstring SenderText()
{
    return L"{\"PacketsProcessed\":6000000000,\"EncodingTime\":" + kDuration2 +
           L",\"StatisticsProcessingTimeAvg\":3,\"ProcessingTime\":" + kDuration1 + L",\"ProcessingIdleTime\":" +
           kDuration2 +
           L",\"TotalDataAmountProcessed\":123456,\"TotalDataAmountProcessedBitrate\":32.5,"
           L"\"TotalAudioLengthProcessed\":90000,\"TotalAudioLengthProcessedValidation\":\"Warning\"}";
}

// The device metrics answer as the server sends it.
std::wstring DeviceMetricsText()
{
    // The members around "ServerSideState" belong to the enclosing answer; the tests pass on only
    // that inner object.
    return L"{\"DeviceId\":\"dev-1\",\"Timestamp\":5,\"TimeDesynchronization\":false,\"ServerSideState\":{"
           L"\"Receiver\":" +
           ReceiverText() + L",\"Sender\":" + SenderText() + L"}}";
}

ClientMetric::DurationStat MakeDuration(std::uint64_t steps, long long min, long long max, long long avg, double ratio,
                                    std::int64_t maxTimePoint)
{
    ClientMetric::DurationStat d;
    d.steps = steps;
    d.min = min;
    d.max = max;
    d.avg = avg;
    d.ratio = ratio;
    d.maxTimePoint = maxTimePoint;
    return d;
}

// The figures as the duration texts above state them; "MaxTimePoint" travels
// in microseconds and is kept in 100-nanosecond units.
const ClientMetric::DurationStat kExpected1 = MakeDuration(3, 10, 40, 20, 0.25, 17000000000000000);
// The time point is 0 because the text has none.
const ClientMetric::DurationStat kExpected2 = MakeDuration(1, 5, 5, 5, 0.5, 0);

// The reset form has two entries in each list, one verdict of Ok per check and zero elsewhere,
// apart from the durations, whose default minimum is -1. The available buffer size is not compared
// here because Reset() leaves it as it was; callers check it themselves where it matters.
void ExpectResetReceiver(const RtpReceiverStatistics& r)
{
    EXPECT_EQ(r.packetsProcessed, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(r.packetsDropped, 0);
    EXPECT_EQ(r.streamErrors, 0);
    EXPECT_EQ(r.bufferSize, ClientMetric::ValueStat());
    EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok);
    EXPECT_EQ(r.processingTime, std::vector<ClientMetric::DurationStat>(2));
    EXPECT_EQ(r.processingIdleTime, std::vector<ClientMetric::DurationStat>(2));
    EXPECT_EQ(r.processingDecoderTimeAvg, 0.0);
    EXPECT_EQ(r.totalDataAmountProcessed, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(r.totalDataAmountProcessedBitrate, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(r.totalAudioLengthProcessedMs, 0);
    EXPECT_EQ(r.totalAudioLengthProcessedValidation, ValidationState::Ok);
}

// ---------------------------------------------------------------- reading

TEST(MetricsRxTxRead, ServerSideOfADeviceMetricsAnswer)
{
    const Value answer = ParsedJson(DeviceMetricsText());
    RtpSideStatistics side;
    // Asserted, since the figures below would only repeat the failure if the read did not succeed.
    ASSERT_TRUE(side.FromJson(answer.GetItem(L"ServerSideState")));

    const RtpReceiverStatistics& r = side.receiver;
    EXPECT_EQ(r.packetsProcessed, (std::vector<std::int64_t>{100, 200}));
    EXPECT_EQ(r.packetsDropped, 4);
    EXPECT_EQ(r.streamErrors, 2);
    EXPECT_EQ(r.bufferSize.steps, 8u);
    EXPECT_EQ(r.bufferSize.min, 1.5);
    EXPECT_EQ(r.bufferSize.max, 9.5);
    EXPECT_EQ(r.bufferSize.avg, 4.25);
    EXPECT_EQ(r.bufferSizeValidation, ValidationState::Warning);
    EXPECT_EQ(r.bufferSizeAvailable, 120);
    EXPECT_EQ(r.processingTime, (std::vector<ClientMetric::DurationStat>{kExpected1, kExpected2}));
    // One entry, not two: the list takes its length from the text and does not keep the pair a new
    // record starts with.
    EXPECT_EQ(r.processingIdleTime, (std::vector<ClientMetric::DurationStat>{kExpected2}));
    EXPECT_EQ(r.processingDecoderTimeAvg, 12.5);
    EXPECT_EQ(r.totalDataAmountProcessed, (std::vector<std::int64_t>{6000000000, 0}));
    EXPECT_EQ(r.totalDataAmountProcessedBitrate, (std::vector<float>{64.0f, 63.5f}));
    EXPECT_EQ(r.totalAudioLengthProcessedMs, 90000);
    EXPECT_EQ(r.totalAudioLengthProcessedValidation, ValidationState::Error);

    const RtpSenderStatistics& s = side.sender;
    EXPECT_EQ(s.packetsProcessed, 6000000000);
    EXPECT_EQ(s.encodingTime, kExpected2);
    EXPECT_EQ(s.statisticsProcessingTimeAvg, 3);
    EXPECT_EQ(s.processingTime, kExpected1);
    EXPECT_EQ(s.processingIdleTime, kExpected2);
    EXPECT_EQ(s.totalDataAmountProcessed, 123456);
    EXPECT_EQ(s.totalDataAmountProcessedBitrate, 32.5f);
    EXPECT_EQ(s.totalAudioLengthProcessed, 90000);
    EXPECT_EQ(s.totalAudioLengthProcessedValidation, ValidationState::Warning);
}

// One receiver member replaced in the full object (or removed, for an empty
// text), and what the record holds afterwards.
struct ReceiverCase
{
    // Labels the case in the failure trace, which is needed because the table shares one loop.
    const char* what;
    std::wstring key;
    std::wstring json;
    std::function<void(const RtpReceiverStatistics&)> check;
};

// Rebuilds the object without the named member and then adds the replacement, if there is one. A
// key that was not there before is simply added, which the side tests use to attach a "Receiver"
// to an object holding just a sender.
std::wstring WithMember(const std::wstring& objectText, const std::wstring& key, const std::wstring& json)
{
    Value object = ParsedJson(objectText);
    Value result;
    // Made an object up front, so the result is one even if no member gets copied.
    result.MakeObject();
    object.ForEachItem(
        [&](const std::wstring& name, const Value& member)
        {
            if (name != key)
                result.Item(name) = member;
        });
    // An empty text means removal, so the member must not be parsed or set in that case.
    if (!json.empty())
        result.Item(key) = ParsedJson(json);
    return result.ToString();
}

TEST(MetricsRxTxRead, ReceiverMembersTakeTheirFallbacks)
{
    using V = std::vector<std::int64_t>;
    using D = std::vector<ClientMetric::DurationStat>;
    // Lists keep the elements before the first bad one: "[1,2.5,3]" gives {1}. Numbers of the
    // wrong type or outside signed 32 bits become 0, so 5000000000 is dropped while -7 is kept.
    // Verdicts that are missing, misspelt or not text become Ok.
    const std::vector<ReceiverCase> cases = {
        {"packets list missing stays empty", L"PacketsProcessed", L"",
         [](auto& r) { EXPECT_TRUE(r.packetsProcessed.empty()); }},
        {"packets list ends at a non-integer", L"PacketsProcessed", L"[1,2.5,3]",
         [](auto& r) { EXPECT_EQ(r.packetsProcessed, V{1}); }},
        {"packets list that is not an array", L"PacketsProcessed", L"{\"a\":1}",
         [](auto& r) { EXPECT_TRUE(r.packetsProcessed.empty()); }},
        {"dropped outside 32 bits", L"PacketsDropped", L"5000000000", [](auto& r) { EXPECT_EQ(r.packetsDropped, 0); }},
        {"dropped negative", L"PacketsDropped", L"-7", [](auto& r) { EXPECT_EQ(r.packetsDropped, -7); }},
        {"dropped as text", L"PacketsDropped", L"\"4\"", [](auto& r) { EXPECT_EQ(r.packetsDropped, 0); }},
        {"stream errors missing", L"StreamErrors", L"", [](auto& r) { EXPECT_EQ(r.streamErrors, 0); }},
        {"verdict outside the table", L"BufferSizeValidation", L"\"Fatal\"",
         [](auto& r) { EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok); }},
        {"verdict in other case", L"BufferSizeValidation", L"\"warning\"",
         [](auto& r) { EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok); }},
        {"verdict as a number", L"BufferSizeValidation", L"2",
         [](auto& r) { EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok); }},
        {"verdict missing", L"BufferSizeValidation", L"",
         [](auto& r) { EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok); }},
        {"buffer value of other types takes defaults", L"BufferSize", L"{\"Value\":{\"Steps\":\"x\",\"Avg\":2}}",
         [](auto& r)
         {
             // Members inside "Value" fall back one by one: the unusable step count turns into 0,
             // and the average next to it is still taken.
             EXPECT_EQ(r.bufferSize.steps, 0u);
             EXPECT_EQ(r.bufferSize.avg, 2.0);
         }},
        {"available missing", L"BufferSizeAvailable", L"", [](auto& r) { EXPECT_EQ(r.bufferSizeAvailable, 0); }},
        {"second duration without Value ends the list", L"ProcessingTime",
         L"[" + kDuration1 + L",{\"Steps\":1}," + kDuration2 + L"]",
         [](auto& r) { EXPECT_EQ(r.processingTime, D{kExpected1}); }},
        {"duration element that is not an object", L"ProcessingIdleTime", L"[" + kDuration2 + L",7]",
         [](auto& r) { EXPECT_EQ(r.processingIdleTime, D{kExpected2}); }},
        {"duration list that is not an array", L"ProcessingTime", L"5",
         [](auto& r) { EXPECT_TRUE(r.processingTime.empty()); }},
        {"duration list missing", L"ProcessingIdleTime", L"",
         [](auto& r) { EXPECT_TRUE(r.processingIdleTime.empty()); }},
        {"decoder time as integer", L"ProcessingDecoderTimeAvg", L"3",
         [](auto& r) { EXPECT_EQ(r.processingDecoderTimeAvg, 3.0); }},
        {"decoder time as text", L"ProcessingDecoderTimeAvg", L"\"3\"",
         [](auto& r) { EXPECT_EQ(r.processingDecoderTimeAvg, 0.0); }},
        {"bit rates end at a text", L"TotalDataAmountProcessedBitrate", L"[1,2.5,\"x\",4]",
         [](auto& r) {
             EXPECT_EQ(r.totalDataAmountProcessedBitrate, (std::vector<float>{1.0f, 2.5f}));
         }},
        {"data amount missing stays empty", L"TotalDataAmountProcessed", L"",
         [](auto& r) { EXPECT_TRUE(r.totalDataAmountProcessed.empty()); }},
        {"audio length outside 32 bits", L"TotalAudioLengthProcessedMs", L"3000000000",
         [](auto& r) { EXPECT_EQ(r.totalAudioLengthProcessedMs, 0); }},
        {"audio verdict outside the table", L"TotalAudioLengthProcessedValidation", L"\"Bad\"",
         [](auto& r) { EXPECT_EQ(r.totalAudioLengthProcessedValidation, ValidationState::Ok); }},
    };
    for (const ReceiverCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new record starts with two zero entries in each list, so the cases that expect an
        // empty list also show that reading clears those first.
        RtpReceiverStatistics r;
        // None of these replacements may make the read fail, which is what separates them from the
        // required members tested below.
        ASSERT_TRUE(r.FromJson(ParsedJson(WithMember(ReceiverText(), c.key, c.json))));
        c.check(r);
    }
}

TEST(MetricsRxTxRead, ReceiverWithoutRequiredBufferSizeFailsMidway)
{
    // What the variants have in common is that no "Value" can be reached: the member is absent, an
    // object without it, or not an object.
    for (const wchar_t* bufferSize : {L"", L"{}", L"{\"Steps\":1}", L"5", L"[]"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bufferSize)));
        RtpReceiverStatistics r;
        // A marker that differs from the 120 in the text, so it shows whether this member was
        // read.
        r.bufferSizeAvailable = 42;
        // The exception leaves the record half updated, so a caller that catches it holds a mix of
        // new and old figures.
        EXPECT_THROW(r.FromJson(ParsedJson(WithMember(ReceiverText(), L"BufferSize", bufferSize))), JSON::Exception);
        // Read before the failure...
        EXPECT_EQ(r.packetsProcessed, (std::vector<std::int64_t>{100, 200}));
        EXPECT_EQ(r.streamErrors, 2);
        // ...and not after it.
        EXPECT_EQ(r.bufferSizeAvailable, 42);
        // The text says "Warning", so Ok means that the verdict was not reached.
        EXPECT_EQ(r.bufferSizeValidation, ValidationState::Ok);
    }
}

TEST(MetricsRxTxRead, SenderMembersTakeTheirFallbacks)
{
    RtpSenderStatistics s;
    ASSERT_TRUE(s.FromJson(ParsedJson(L"{\"PacketsProcessed\":2.5,\"EncodingTime\":{\"Value\":{}},"
                                  L"\"StatisticsProcessingTimeAvg\":\"1\",\"ProcessingTime\":{\"Value\":7},"
                                  L"\"ProcessingIdleTime\":" +
                                  kDuration2 +
                                  L",\"TotalDataAmountProcessed\":null,\"TotalDataAmountProcessedBitrate\":8,"
                                  L"\"TotalAudioLengthProcessedValidation\":\"Fatal\"}")));
    EXPECT_EQ(s.packetsProcessed, 0);
    // An empty "Value" counts as present and yields zeros, including the minimum. This differs
    // from a default duration, whose minimum is -1.
    EXPECT_EQ(s.encodingTime, MakeDuration(0, 0, 0, 0, 0.0, 0));
    EXPECT_EQ(s.statisticsProcessingTimeAvg, 0);
    // Only the presence of "Value" is required; a number in its place also gives a duration of
    // zeros.
    EXPECT_EQ(s.processingTime, MakeDuration(0, 0, 0, 0, 0.0, 0));
    EXPECT_EQ(s.processingIdleTime, kExpected2);
    EXPECT_EQ(s.totalDataAmountProcessed, 0);
    EXPECT_EQ(s.totalDataAmountProcessedBitrate, 8.0f);
    // This member does not occur in the text at all and falls back silently, unlike the three
    // durations.
    EXPECT_EQ(s.totalAudioLengthProcessed, 0);
    EXPECT_EQ(s.totalAudioLengthProcessedValidation, ValidationState::Ok);
}

TEST(MetricsRxTxRead, SenderWithoutARequiredDurationFails)
{
    for (const wchar_t* key : {L"EncodingTime", L"ProcessingTime", L"ProcessingIdleTime"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(key)));
        RtpSenderStatistics s;
        EXPECT_THROW(s.FromJson(ParsedJson(WithMember(SenderText(), key, L""))), JSON::Exception);
        // The packet count is read before the durations, so it is set whichever of them fails.
        EXPECT_EQ(s.packetsProcessed, 6000000000);
        // The text holds 123456, so 0 shows that the data amount is read after all three
        // durations.
        EXPECT_EQ(s.totalDataAmountProcessed, 0);
        RtpSenderStatistics t;
        // A duration that exists but lacks "Value" is treated like a missing one.
        EXPECT_THROW(t.FromJson(ParsedJson(WithMember(SenderText(), key, L"{\"Steps\":1}"))), JSON::Exception);
    }
}

// A side whose half is missing or not an object resets that half.
class MetricsRxTxSide : public ::testing::Test
{
protected:
    // Fills both halves with figures unlike the defaults, so a later reset can be seen. The
    // framework runs this before each test of the fixture.
    void SetUp() override { ASSERT_TRUE(side.FromJson(ParsedJson(DeviceMetricsText()).GetItem(L"ServerSideState"))); }
    RtpSideStatistics side;
};

TEST_F(MetricsRxTxSide, MissingOrNonObjectReceiverIsReset)
{
    for (const wchar_t* receiver : {L"", L"[]", L"5", L"null"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(receiver)));
        // Called again by hand because the previous round has already reset the receiver, and
        // another reset would then have nothing to change.
        SetUp();
        const RtpSenderStatistics senderBefore = side.sender;
        // The starting object has no receiver, so the empty text leaves it absent and the others
        // add one that is not an object. Either way the read as a whole succeeds.
        ASSERT_TRUE(side.FromJson(ParsedJson(WithMember(L"{\"Sender\":" + SenderText() + L"}", L"Receiver", receiver))));
        ExpectResetReceiver(side.receiver);
        // The 120 from SetUp() survives, since a reset does not touch this member.
        EXPECT_EQ(side.receiver.bufferSizeAvailable, 120);
        // The sender was read again from the same text, so equality shows that resetting one half
        // does not disturb the other.
        EXPECT_EQ(side.sender, senderBefore);
    }
}

TEST_F(MetricsRxTxSide, MissingSenderIsReset)
{
    // A text in place of the sender object has the same effect as leaving it out.
    ASSERT_TRUE(side.FromJson(ParsedJson(L"{\"Receiver\":" + ReceiverText() + L",\"Sender\":\"x\"}")));
    EXPECT_EQ(side.sender.packetsProcessed, 0);
    EXPECT_EQ(side.sender.encodingTime, ClientMetric::DurationStat());
    // A reset restores the default minimum of -1, whereas reading an empty "Value" would have
    // given 0.
    EXPECT_EQ(side.sender.encodingTime.min, -1);
    EXPECT_EQ(side.sender.processingTime, ClientMetric::DurationStat());
    EXPECT_EQ(side.sender.processingIdleTime, ClientMetric::DurationStat());
    EXPECT_EQ(side.sender.totalDataAmountProcessedBitrate, 0.0f);
    EXPECT_EQ(side.sender.totalAudioLengthProcessedValidation, ValidationState::Ok);
    EXPECT_EQ(side.receiver.packetsDropped, 4);
}

TEST_F(MetricsRxTxSide, ReceiverResetDropsExtraEntriesAndFillsMissingOnes)
{
    // The lists below are too long, too short and empty, and all must end with two default
    // entries. {9} has to become {0,0}; merely resizing it would keep the 9.
    side.receiver.packetsProcessed = {1, 2, 3};
    side.receiver.totalDataAmountProcessed = {9};
    side.receiver.totalDataAmountProcessedBitrate = {};
    side.receiver.processingIdleTime = {kExpected1, kExpected1, kExpected2};
    side.receiver.Reset();
    ExpectResetReceiver(side.receiver);
    EXPECT_EQ(side.receiver.bufferSizeAvailable, 120);
}

TEST(MetricsRxTxDefaults, NewRecordsEqualTheirResetForm)
{
    RtpReceiverStatistics fresh;
    ExpectResetReceiver(fresh);
    // Indexing is fine on a new record because it starts with two durations.
    EXPECT_EQ(fresh.processingTime[0].min, -1);
    RtpSenderStatistics sender;
    sender.Reset();
    EXPECT_EQ(sender, RtpSenderStatistics());
    EXPECT_EQ(RtpSideStatistics(), RtpSideStatistics());
}

// Outside input: a read either succeeds or raises the JSON access error.
TEST(MetricsRxTxBadInput, MalformedSidesNeverCrash)
{
    // Mixes wrong types at several depths with numbers outside the usual ranges, such as 1e400 for
    // a float and -1 for a step count.
    const std::vector<std::wstring> inputs = {
        L"{}",
        L"[]",
        L"7",
        L"{\"Receiver\":{}}",
        L"{\"Receiver\":{\"BufferSize\":{\"Value\":[1,2]}},\"Sender\":{}}",
        L"{\"Receiver\":{\"BufferSize\":{\"Value\":null},\"ProcessingTime\":[[],[{}]],"
        L"\"PacketsProcessed\":[[1]],\"TotalDataAmountProcessedBitrate\":[1e400]}}",
        L"{\"Sender\":{\"EncodingTime\":{\"Value\":{\"Min\":1e300,\"Steps\":-1}},\"ProcessingTime\":[],"
        L"\"ProcessingIdleTime\":{\"Value\":\"\"}}}",
        L"{\"Receiver\":{\"BufferSize\":{\"Value\":{}},\"ProcessingTime\":{\"Value\":{}}}}",
    };
    for (const std::wstring& input : inputs)
    {
        SCOPED_TRACE(testing::PrintToString(input));
        Value value;
        // A text the parser itself refuses has already been handled, so there is nothing to pass
        // on to the reader.
        if (!JSON::ParseText(input, value))
            continue;
        RtpSideStatistics side;
        // Just the JSON access error is caught. Any other exception leaves the test and fails it,
        // so the catch must not be widened.
        try
        {
            EXPECT_TRUE(side.FromJson(value));
        }
        catch (const JSON::Exception&)
        {
        }
    }
}

// --------------------------------------------------------------- equality

struct EqualityCase
{
    const char* what;
    // Applied to a copy of a fully read receiver, so the outcome depends on this one change.
    std::function<void(RtpReceiverStatistics&)> change;
    bool equal;
};

RtpReceiverStatistics ReadReceiver()
{
    RtpReceiverStatistics r;
    // A plain expectation, because a fatal assertion is not allowed in a function that returns a
    // value.
    EXPECT_TRUE(r.FromJson(ParsedJson(ReceiverText())));
    return r;
}

TEST(MetricsRxTxEqual, ReceiverComparesTheFiguresThatMatter)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two members do not affect the result: the available buffer size and any bit rate after the
    // second. The base holds 64 and 63.5, so adding a third rate keeps the records equal, while
    // removing one leaves too few to compare and makes them unequal.
    const std::vector<EqualityCase> cases = {
        {"unchanged", [](auto&) {}, true},
        {"buffer available", [](auto& r) { r.bufferSizeAvailable = 1; }, true},
        {"third bit rate", [](auto& r) { r.totalDataAmountProcessedBitrate.push_back(1.0f); }, true},
        {"packets", [](auto& r) { r.packetsProcessed[1] = 201; }, false},
        {"packets length", [](auto& r) { r.packetsProcessed.push_back(0); }, false},
        {"dropped", [](auto& r) { r.packetsDropped = 5; }, false},
        {"stream errors", [](auto& r) { r.streamErrors = 0; }, false},
        {"buffer size", [](auto& r) { r.bufferSize.max = 9.25; }, false},
        {"buffer verdict", [](auto& r) { r.bufferSizeValidation = ValidationState::Error; }, false},
        {"processing time", [](auto& r) { r.processingTime[1].avg = 6; }, false},
        {"idle time length", [](auto& r) { r.processingIdleTime.clear(); }, false},
        {"decoder time", [](auto& r) { r.processingDecoderTimeAvg = 12.25; }, false},
        {"decoder time NaN", [](auto& r) { r.processingDecoderTimeAvg = std::numeric_limits<double>::quiet_NaN(); },
         false},
        {"data amount", [](auto& r) { r.totalDataAmountProcessed[0] = 1; }, false},
        {"second bit rate", [](auto& r) { r.totalDataAmountProcessedBitrate[1] = 63.0f; }, false},
        {"bit rate NaN", [nan](auto& r) { r.totalDataAmountProcessedBitrate[0] = nan; }, false},
        {"only one bit rate", [](auto& r) { r.totalDataAmountProcessedBitrate.pop_back(); }, false},
        {"audio length", [](auto& r) { r.totalAudioLengthProcessedMs = 1; }, false},
        {"audio verdict", [](auto& r) { r.totalAudioLengthProcessedValidation = ValidationState::Ok; }, false},
    };
    const RtpReceiverStatistics base = ReadReceiver();
    for (const EqualityCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RtpReceiverStatistics changed = base;
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal);
        // Compared both ways round, since an operator that looks at the list length of just one
        // operand could give different answers.
        EXPECT_EQ(base == changed, c.equal);
    }
}

TEST(MetricsRxTxEqual, ReceiversWithoutBitRatesAreNeverEqual)
{
    RtpReceiverStatistics a;
    // Equality needs two bit rates to compare. With none, a record equals neither its copy nor
    // itself, so code that looks for changes by comparing will report one each time.
    a.totalDataAmountProcessedBitrate.clear();
    const RtpReceiverStatistics b = a;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == a);
}

TEST(MetricsRxTxEqual, BitRatesWithinTheSinglePrecisionEpsilon)
{
    struct Case
    {
        float a;
        float b;
        bool equal;
    };
    // The tolerance is the float epsilon, 2^-23 or about 1.19e-7, taken as an absolute distance
    // that must be undercut. 0.5 and its neighbour differ by about 6e-8 and are equal, while 1.0
    // and its neighbour differ by exactly the epsilon and are not. Around 64, adjacent floats lie
    // about 7.6e-6 apart, so there even the smallest step counts as a change.
    const std::vector<Case> cases = {
        {0.5f, 0.50000006f, true}, {1.0f, 1.0000001f, false}, {0.0f, 1e-7f, true},
        {0.0f, 1.2e-7f, false},    {-1e-7f, 0.0f, true},      {64.0f, 64.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        RtpReceiverStatistics a;
        RtpReceiverStatistics b;
        // The second entry is varied and the first stays 0 in both records, so the result rests on
        // this pair alone.
        a.totalDataAmountProcessedBitrate[1] = c.a;
        b.totalDataAmountProcessedBitrate[1] = c.b;
        EXPECT_EQ(a == b, c.equal);

        RtpSenderStatistics s;
        RtpSenderStatistics t;
        // The sender has one rate instead of a list, but the same tolerance applies to it.
        s.totalDataAmountProcessedBitrate = c.a;
        t.totalDataAmountProcessedBitrate = c.b;
        EXPECT_EQ(s == t, c.equal);
    }
}

TEST(MetricsRxTxEqual, SenderAndSideCompareEveryFigure)
{
    RtpSenderStatistics base;
    ASSERT_TRUE(base.FromJson(ParsedJson(SenderText())));
    // Each function moves one figure away from its value in the text, for example the ratio from
    // 0.25 to 0.3. A member added to the sender needs an entry here, or leaving it out of the
    // comparison would go unnoticed.
    const std::vector<std::function<void(RtpSenderStatistics&)>> changes = {
        [](auto& s) { s.packetsProcessed = 1; },
        [](auto& s) { s.encodingTime.steps = 9; },
        [](auto& s) { s.statisticsProcessingTimeAvg = 4; },
        [](auto& s) { s.processingTime.ratio = 0.3; },
        [](auto& s) { s.processingIdleTime.maxTimePoint = 1; },
        [](auto& s) { s.totalDataAmountProcessed = 1; },
        [](auto& s) { s.totalDataAmountProcessedBitrate = 33.0f; },
        [](auto& s) { s.totalAudioLengthProcessed = 1; },
        [](auto& s) { s.totalAudioLengthProcessedValidation = ValidationState::Ok; },
    };
    // Without this, an operator that returned false for everything would pass the rest of the
    // test.
    EXPECT_EQ(base, base);
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        RtpSenderStatistics changed = base;
        changes[i](changed);
        EXPECT_FALSE(changed == base);

        // Both sides keep the default receiver, whose two zero rates compare equal, so the
        // difference can come only from the sender.
        RtpSideStatistics a;
        a.sender = base;
        RtpSideStatistics b = a;
        b.sender = changed;
        EXPECT_FALSE(a == b);
    }
    RtpSideStatistics a;
    RtpSideStatistics b;
    // The reverse case: equal senders and a single differing receiver figure must also make the
    // sides unequal.
    b.receiver.streamErrors = 1;
    EXPECT_FALSE(a == b);
}
} // namespace
