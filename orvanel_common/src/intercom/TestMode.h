#pragma once
// The audio test mode of a device ("TestMode", "DiagnosticsTestMode",
// "GeneratorMode"), with its wire texts. Value 11 has no text here (the
// user-interface twin calls it "MuteIn"), and "NotSet" is 255.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class ETestMode : std::int32_t
{
    Off = 0,
    Tone = 1,
    Loop = 2,
    LoopAndTone = 3,
    LoopBack = 4,
    Tone2 = 5,
    LoopAndTone2 = 6,
    ToneServer = 7,
    Tone2Server = 8,
    ToneAll = 9,
    Tone2All = 10,
    PlayAudioFile = 12,
    NotSet = 255,
};

// The value's text; the empty text for a value without a row.
const std::wstring& TestModeToStr(ETestMode mode);
// The value of a text (exact, case-sensitive); no value for a text without a
// row.
std::optional<ETestMode> TestModeFromStr(std::wstring_view text);
// No value for an absent text either.
std::optional<ETestMode> TestModeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
