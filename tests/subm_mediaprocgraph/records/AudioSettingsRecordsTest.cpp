#include "records/AudioQualityMeterInfo.h"
#include "records/MinAvgMaxValue.h"
#include "records/NoiseGateParams.h"
#include "records/SinusDetectorStateInfo.h"
#include "records/SlotDirection.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using testsupport::ParsedJson;

JSON::Value Object()
{
    JSON::Value value;
    value.MakeObject();
    return value;
}

TEST(NoiseGateParams, JsonKeepsMissingFieldsAndComparesFloats)
{
    RestApi::NoiseGateParams params{true, -42.5f, 150.0f};
    JSON::Value written = Object();
    params.ToJson(written);
    EXPECT_EQ(written.GetItem(L"Enabled").GetBool(), true);
    EXPECT_EQ(written.GetItem(L"ThresholdDb").GetDouble(), -42.5);
    EXPECT_EQ(written.GetItem(L"DelayMs").GetDouble(), 150.0);
    RestApi::NoiseGateParams back;
    EXPECT_TRUE(back.FromJson(written));
    EXPECT_EQ(back, params);

    // The abonent reader's preset survives missing members.
    RestApi::NoiseGateParams preset{false, -60.0f, 2000.0f};
    preset.FromJson(ParsedJson(L"{\"ThresholdDb\": -30}"));
    EXPECT_EQ(preset, (RestApi::NoiseGateParams{false, -30.0f, 2000.0f}));
    preset.FromJson(ParsedJson(L"{\"Enabled\": \"yes\", \"DelayMs\": []}"));
    EXPECT_EQ(preset, (RestApi::NoiseGateParams{false, -30.0f, 2000.0f}));

    RestApi::NoiseGateParams nan{true, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    EXPECT_NE(nan, nan);
    EXPECT_NE(params, (RestApi::NoiseGateParams{false, -42.5f, 150.0f}));
}

TEST(AudioQualityMeterInfo, TwoDefaultsOfSteps)
{
    media::AudioQualityMeterInfo fresh;
    EXPECT_EQ(fresh.Steps, 16u);
    EXPECT_EQ(fresh.WindowSize, 16384u);
    EXPECT_EQ(fresh.SampleFreqHz, 48000u);
    EXPECT_EQ(fresh.WindowType, 3);
    EXPECT_TRUE(fresh.AsyncMode);

    media::AudioQualityMeterInfo read;
    EXPECT_TRUE(read.FromJson(Object()));
    EXPECT_EQ(read.Steps, 8u);
    EXPECT_EQ(read.WindowSize, 16384u);
    EXPECT_EQ(read.SampleFreqHz, 48000u);
    EXPECT_EQ(read.WindowType, 3);
    EXPECT_TRUE(read.AsyncMode);

    media::AudioQualityMeterInfo info{4, 1024, 16000, 9, false};
    JSON::Value written = Object();
    info.ToJson(written);
    EXPECT_EQ(written.ToString(),
              L"{\"AsyncMode\":false,\"SampleFreqHz\":16000,\"Steps\":4,\"WindowSize\":1024,\"WindowType\":\"FlatTop\"}");
    media::AudioQualityMeterInfo back;
    back.FromJson(written);
    EXPECT_EQ(back, info);

    for (const wchar_t* text : {L"{\"WindowType\": \"\"}", L"{\"WindowType\": \"hanning\"}", L"{\"WindowType\": 4}"})
    {
        media::AudioQualityMeterInfo odd;
        odd.WindowType = 0;
        odd.FromJson(ParsedJson(text));
        EXPECT_EQ(odd.WindowType, 3);
    }
    media::AudioQualityMeterInfo outside{1, 2, 3, 10, true};
    JSON::Value outsideJson = Object();
    outside.ToJson(outsideJson);
    EXPECT_EQ(outsideJson.GetItem(L"WindowType").GetString(), L"");
}

TEST(AudioQualityMeterInfo, ReadingDefaultsCountsAndWindowTypes)
{
    struct Case
    {
        const wchar_t* json;
        std::uint32_t steps;
        std::uint32_t windowSize;
        std::uint32_t sampleFreqHz;
        std::int32_t window;
        bool async;
    };
    const Case cases[] = {
        {L"{}", 8, 16384, 48000, 3, true},
        {L"{\"Steps\":32,\"WindowSize\":4096,\"WindowType\":\"FlatTop\",\"AsyncMode\":false}", 32, 4096, 48000, 9,
         false},
        {L"{\"WindowType\":\"hamming\",\"Steps\":\"4\"}", 8, 16384, 48000, 3, true},
        {L"{\"WindowType\":\"NotUsed\",\"Steps\":5000000000}", 8, 16384, 48000, 0, true},
        // The server sends the counts signed (-1 is the largest count), the
        // writer unsigned; both read back. Beyond both ranges, or not an
        // integer: the default.
        {L"{\"Steps\":-1,\"WindowSize\":3000000000,\"SampleFreqHz\":2.5}", 4294967295u, 3000000000u, 48000, 3, true},
        {L"{\"Steps\":-2147483649,\"WindowSize\":4294967296,\"SampleFreqHz\":-48000}", 8, 16384, 4294919296u, 3, true},
        {L"[1,2]", 8, 16384, 48000, 3, true},
        {L"7", 8, 16384, 48000, 3, true},
    };
    for (const Case& c : cases)
    {
        media::AudioQualityMeterInfo info{1, 2, 3, 4, false};
        EXPECT_TRUE(info.FromJson(ParsedJson(c.json)));
        EXPECT_EQ(info.Steps, c.steps) << c.json;
        EXPECT_EQ(info.WindowSize, c.windowSize) << c.json;
        EXPECT_EQ(info.SampleFreqHz, c.sampleFreqHz) << c.json;
        EXPECT_EQ(info.WindowType, c.window) << c.json;
        EXPECT_EQ(info.AsyncMode, c.async) << c.json;

        JSON::Value written;
        info.ToJson(written);
        media::AudioQualityMeterInfo back;
        EXPECT_TRUE(back.FromJson(written));
        EXPECT_EQ(back, info) << c.json;
    }

    // A fresh record into a value that holds nothing yet.
    JSON::Value fresh;
    media::AudioQualityMeterInfo{}.ToJson(fresh);
    EXPECT_EQ(fresh.ToString(), L"{\"AsyncMode\":true,\"SampleFreqHz\":48000,\"Steps\":16,\"WindowSize\":16384,"
                                L"\"WindowType\":\"Hanning\"}");
}

TEST(SinusDetectorStateInfo, JsonWithStateTexts)
{
    RestApi::SinusDetectorStateInfo info{1'700'000'000'123, 1'700'000'000'456, 4, 3, 9'000'000'000};
    JSON::Value written = Object();
    info.ToJson(written);
    EXPECT_EQ(written.GetItem(L"State").GetString(), L"Pure");
    EXPECT_EQ(written.GetItem(L"StartTimeTotalMs").GetInt64(), 1'700'000'000'123);
    RestApi::SinusDetectorStateInfo back;
    back.FromJson(written);
    EXPECT_EQ(back, info);

    RestApi::SinusDetectorStateInfo missing{5, 5, 5, 5, 5};
    missing.FromJson(Object());
    EXPECT_EQ(missing, RestApi::SinusDetectorStateInfo{});
    for (const wchar_t* text : {L"{\"State\": \"\"}", L"{\"State\": \"Bogus\"}"})
    {
        RestApi::SinusDetectorStateInfo odd;
        odd.State = 2;
        odd.FromJson(ParsedJson(text));
        EXPECT_EQ(odd.State, 0);
    }
    RestApi::SinusDetectorStateInfo notConnected;
    notConnected.FromJson(ParsedJson(L"{\"State\": \"NotConnected\", \"DirtySinusCounter\": 12}"));
    EXPECT_EQ(notConnected.State, 5);
    EXPECT_EQ(notConnected.DirtySinusCounter, 12);

    RestApi::SinusDetectorStateInfo outside;
    outside.State = 6;
    JSON::Value outsideJson = Object();
    outside.ToJson(outsideJson);
    EXPECT_EQ(outsideJson.GetItem(L"State").GetString(), L"");
}

TEST(MinAvgMaxValue, JsonRoundTripAndMissingMembers)
{
    RestApi::MinAvgMaxValue value{-1.5, 0.25, 99.0};
    JSON::Value written = Object();
    value.ToJson(written);
    EXPECT_EQ(written.ToString(), L"{\"ValueAvg\":0.25,\"ValueMax\":99.0,\"ValueMin\":-1.5}");
    RestApi::MinAvgMaxValue back;
    back.FromJson(written);
    EXPECT_EQ(back, value);
    back.FromJson(ParsedJson(L"{\"ValueMax\": 3}"));
    EXPECT_EQ(back, (RestApi::MinAvgMaxValue{0.0, 0.0, 3.0}));
    back.FromJson(ParsedJson(L"[1, 2]"));
    EXPECT_EQ(back, RestApi::MinAvgMaxValue{});
}

TEST(SlotDirection, BitTests)
{
    struct Row
    {
        std::int32_t kind;
        bool in, out, inOut, inOnly, outOnly;
    };
    const Row rows[] = {{0, false, false, false, false, false},
                        {1, true, false, false, true, false},
                        {2, false, true, false, false, true},
                        {3, true, true, true, false, false},
                        {7, true, true, true, false, false}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(RestApi::HasInput(row.kind), row.in) << row.kind;
        EXPECT_EQ(RestApi::HasOutput(row.kind), row.out) << row.kind;
        EXPECT_EQ(RestApi::IsInputOutput(row.kind), row.inOut) << row.kind;
        EXPECT_EQ(RestApi::IsInputOnly(row.kind), row.inOnly) << row.kind;
        EXPECT_EQ(RestApi::IsOutputOnly(row.kind), row.outOnly) << row.kind;
    }
}
} // namespace
