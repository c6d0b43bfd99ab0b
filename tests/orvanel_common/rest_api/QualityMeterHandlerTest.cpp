// The quality meter settings' measurement handler: replacing it reaches the
// meter that reports through it, and a record with or without one reads,
// writes and compares as its settings alone.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"

namespace
{
using MeterMeasurements = std::vector<std::pair<double, double>>;

// What a meter does with each analysed window: it reports through the
// handler its settings hold at that moment, and reports nothing without one.
void MeterReports(const media::AudioQualityMeterInfo& settings, double thdn, double sn)
{
    if (settings.OnMeasured)
        settings.OnMeasured(thdn, sn);
}

// A meter's own settings class that takes the handler over: it counts the
// replacements and forwards each measurement to the handler it was given.
struct CountingMeterInfo : media::AudioQualityMeterInfo
{
    void SetMeasuredHandler(MeasuredHandler handler) override
    {
        ++replacements;
        media::AudioQualityMeterInfo::SetMeasuredHandler([this, handler = std::move(handler)](double thdn, double sn) {
            ++forwarded;
            if (handler)
                handler(thdn, sn);
        });
    }
    int replacements = 0;
    int forwarded = 0;
};

TEST(QualityMeterHandler, TheMeterReportsToTheHandlerThatReplacedTheOldOne)
{
    RestApi::DeviceDiagnosticTestsConfig config;
    EXPECT_FALSE(config.QualityMeterInfo.OnMeasured) << "a fresh record holds no handler";
    MeterReports(config.QualityMeterInfo, 1.0, 2.0); // nothing to report to, nothing happens

    MeterMeasurements first;
    MeterMeasurements second;
    config.QualityMeterInfo.SetMeasuredHandler([&](double thdn, double sn) { first.emplace_back(thdn, sn); });
    MeterReports(config.QualityMeterInfo, 0.5, 60.0);
    // Replaced through the base class, as the audio side holds the settings.
    media::AudioQualityMeterInfo& settings = config.QualityMeterInfo;
    settings.SetMeasuredHandler([&](double thdn, double sn) { second.emplace_back(thdn, sn); });
    MeterReports(config.QualityMeterInfo, 0.25, 70.0);
    EXPECT_EQ(first, (MeterMeasurements{{0.5, 60.0}}));
    EXPECT_EQ(second, (MeterMeasurements{{0.25, 70.0}}));

    // A copy of the settings reports to the same handler.
    const RestApi::DeviceDiagnosticTestsConfig copy = config;
    MeterReports(copy.QualityMeterInfo, 0.125, 80.0);
    EXPECT_EQ(second, (MeterMeasurements{{0.25, 70.0}, {0.125, 80.0}}));

    // An empty handler silences the meter.
    settings.SetMeasuredHandler({});
    EXPECT_FALSE(config.QualityMeterInfo.OnMeasured);
    MeterReports(config.QualityMeterInfo, 9.0, 9.0);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 2u);
}

TEST(QualityMeterHandler, ADerivedSettingsClassTakesTheReplacementOver)
{
    CountingMeterInfo counting;
    media::AudioQualityMeterInfo& settings = counting;
    MeterMeasurements seen;
    settings.SetMeasuredHandler([&](double thdn, double sn) { seen.emplace_back(thdn, sn); });
    MeterReports(settings, 0.75, 40.0);
    EXPECT_EQ(counting.replacements, 1);
    EXPECT_EQ(counting.forwarded, 1);
    EXPECT_EQ(seen, (MeterMeasurements{{0.75, 40.0}}));
}

struct QualityMeterHandlerReadCase
{
    const wchar_t* json;
    std::uint32_t steps;
    std::int32_t windowType;
};

TEST(QualityMeterHandler, ARecordReadsAndWritesAsItsSettingsWithOrWithoutAHandler)
{
    const QualityMeterHandlerReadCase cases[] = {
        {L"{}", 16, 3},
        {L"{\"QualityMeterInfo\":{}}", 8, 3},
        {L"{\"QualityMeterInfo\":{\"Steps\":4,\"WindowType\":\"FlatTop\",\"AsyncMode\":false}}", 4, 9},
    };
    for (const QualityMeterHandlerReadCase& c : cases)
    {
        const auto plain = resttest::ReadFrom<RestApi::DeviceDiagnosticTestsConfig>(c.json);
        RestApi::DeviceDiagnosticTestsConfig handled;
        int reports = 0;
        handled.QualityMeterInfo.SetMeasuredHandler([&](double, double) { ++reports; });
        EXPECT_TRUE(handled.FromJson(resttest::Parsed(c.json)));

        EXPECT_EQ(plain.QualityMeterInfo.Steps, c.steps) << c.json;
        EXPECT_EQ(plain.QualityMeterInfo.WindowType, c.windowType) << c.json;
        EXPECT_FALSE(plain.QualityMeterInfo.OnMeasured) << c.json;
        EXPECT_TRUE(handled == plain) << "the handler takes no part in equality: " << c.json;
        EXPECT_EQ(resttest::Written(handled), resttest::Written(plain)) << c.json;
        // Reading settings keeps the handler the meter reports to.
        MeterReports(handled.QualityMeterInfo, 0.0, 0.0);
        EXPECT_EQ(reports, 1) << c.json;
    }
}

TEST(QualityMeterHandler, TheSettingsTextIsTheSameWithAHandler)
{
    const std::wstring expected =
        L"{\"AsyncMode\":true,\"SampleFreqHz\":48000,\"Steps\":16,\"WindowSize\":16384,\"WindowType\":\"Hanning\"}";
    media::AudioQualityMeterInfo plain;
    EXPECT_EQ(resttest::Written(plain), expected);
    media::AudioQualityMeterInfo handled;
    handled.SetMeasuredHandler([](double, double) {});
    EXPECT_EQ(resttest::Written(handled), expected);

    // Inside an abonent, whose settings are optional: written the same, read
    // back equal.
    RestApi::Abonent abonent;
    abonent.id = L"a1";
    abonent.qualityMeterInfo.emplace(4, 1024, 16000, 9, false);
    const std::wstring before = resttest::Written(abonent);
    abonent.qualityMeterInfo->SetMeasuredHandler([](double, double) {});
    EXPECT_EQ(resttest::Written(abonent), before);
    const auto back = resttest::ReadFrom<RestApi::Abonent>(before);
    ASSERT_TRUE(back.qualityMeterInfo.has_value());
    EXPECT_TRUE(*back.qualityMeterInfo == *abonent.qualityMeterInfo);
    EXPECT_FALSE(back.qualityMeterInfo->OnMeasured);
}
} // namespace
