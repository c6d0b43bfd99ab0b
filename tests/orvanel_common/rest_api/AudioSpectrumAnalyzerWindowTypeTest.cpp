/*
 * Checks that the window types numbered 0 to 9 each have a text, that it equals the text the
 * metrics function gives for the same number, and that it reads back as the same type. A number
 * without a name is written as an empty text, and a text that matches no name reads as no value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "metrics/MediaGraphNames.h"
#include "rest_api/AudioSpectrumAnalyzerWindowType.h"

namespace
{
using media::AudioSpectrumAnalyzerWindowType;
using media::AudioSpectrumAnalyzerWindowTypeFromOptStr;
using media::AudioSpectrumAnalyzerWindowTypeToStr;

// The user interface's window types speak the quality-meter record's texts,
// value for value, both ways.
TEST(AudioSpectrumAnalyzerWindowType, TextsAreTheQualityMetersTexts)
{
    for (std::int32_t number = 0; number <= 9; ++number)
    {
        const auto type = static_cast<AudioSpectrumAnalyzerWindowType>(number);
        const std::wstring& text = AudioSpectrumAnalyzerWindowTypeToStr(type);
        EXPECT_FALSE(text.empty()) << number;
        EXPECT_EQ(text, metrics::AudioSpectrumAnalyzerWindowTypeToName(number)) << number;
        EXPECT_EQ(AudioSpectrumAnalyzerWindowTypeFromOptStr(text), type) << number;
    }
    EXPECT_EQ(AudioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType::FlatTop), L"FlatTop");
    // 10 is the first number past those walked by the loop.
    EXPECT_EQ(AudioSpectrumAnalyzerWindowTypeToStr(static_cast<AudioSpectrumAnalyzerWindowType>(10)), L"");

    // Matching is case-sensitive, and MaxType is refused like a missing or empty text; the reader
    // never falls back to a default type here.
    for (const std::optional<std::wstring>& text :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L""), std::optional<std::wstring>(L"hanning"),
          std::optional<std::wstring>(L"MaxType")})
        EXPECT_FALSE(AudioSpectrumAnalyzerWindowTypeFromOptStr(text).has_value()) << text.value_or(L"(none)");
}
} // namespace
