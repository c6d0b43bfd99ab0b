/*
 * Checks how an AudioQualityMeterInfo is read from JSON and written back. Each text is read,
 * compared field by field, then written and read again to show that nothing is lost. A second test
 * fixes the exact text of a new record and what a window type without a name is written as.
 */
#include <gtest/gtest.h>

#include <string>

#include "RestTestJson.h"
#include "rest_api/AudioQualityMeterInfo.h"

namespace
{
using media::AudioQualityMeterInfo;
using OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType;
using resttest::ReadFrom;
using resttest::Written;

TEST(AudioQualityMeterInfo, ReadingDefaultsAndWindowTypes)
{
    struct Case
    {
        const wchar_t* json;
        std::uint32_t steps;
        std::uint32_t windowSize;
        AudioSpectrumAnalyzerWindowType window;
        bool async;
    };
    // A missing key, a text in place of a number and 5000000000, which is past the 32-bit range,
    // each leave Steps at 8. An unknown window name gives Hanning, and a root that is no object
    // gives the defaults.
    const Case cases[] = {
        {L"{}", 8, 16384, AudioSpectrumAnalyzerWindowType::Hanning, true},
        {L"{\"Steps\":32,\"WindowSize\":4096,\"WindowType\":\"FlatTop\",\"AsyncMode\":false}", 32, 4096,
         AudioSpectrumAnalyzerWindowType::FlatTop, false},
        {L"{\"WindowType\":\"hamming\",\"Steps\":\"4\"}", 8, 16384, AudioSpectrumAnalyzerWindowType::Hanning, true},
        {L"{\"WindowType\":\"NotUsed\",\"Steps\":5000000000}", 8, 16384, AudioSpectrumAnalyzerWindowType::NotUsed,
         true},
        {L"[1,2]", 8, 16384, AudioSpectrumAnalyzerWindowType::Hanning, true},
    };
    for (const Case& c : cases)
    {
        const AudioQualityMeterInfo info = ReadFrom<AudioQualityMeterInfo>(c.json);
        EXPECT_EQ(info.Steps, c.steps) << c.json;
        EXPECT_EQ(info.WindowSize, c.windowSize) << c.json;
        EXPECT_EQ(info.SampleFreqHz, 48000u) << c.json;
        EXPECT_EQ(info.windowType, c.window) << c.json;
        EXPECT_EQ(info.AsyncMode, c.async) << c.json;
        EXPECT_EQ(ReadFrom<AudioQualityMeterInfo>(Written(info)), info) << c.json;
    }
}

TEST(AudioQualityMeterInfo, WritesAllKeys)
{
    // A new record has 16 steps, while reading {} gives 8: the two defaults differ.
    EXPECT_EQ(Written(AudioQualityMeterInfo{}),
              L"{\"AsyncMode\":true,\"SampleFreqHz\":48000,\"Steps\":16,\"WindowSize\":16384,\"WindowType\":"
              L"\"Hanning\"}");
    AudioQualityMeterInfo odd;
    // The number 12 has no window name; the key is still written, with an empty text.
    odd.windowType = static_cast<AudioSpectrumAnalyzerWindowType>(12);
    EXPECT_NE(Written(odd).find(L"\"WindowType\":\"\""), std::wstring::npos);
}
} // namespace
