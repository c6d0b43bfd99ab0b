#pragma once
// The audio board types of a VX-604 device, the gain adjusting mode of its
// microphone board and the registration mode of a DECT board, with their wire
// texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class Vx604BoardType : std::int32_t
{
    None = 0,
    AES = 1,
    Analog = 2,
    Dante = 3,
    Dante_Ex = 4,
    DECT = 5,
    MIC = 6,
};

// When a new microphone gain takes effect: at once, or at the next zero
// crossing of the signal (no audible click).
enum class Vx604MicBoardGainAdjustingMode : std::int32_t
{
    ImmediateGainUpdate = 0,
    ZeroCrossingGainUpdate = 1,
};

enum class DectRegistrationMode : std::int32_t
{
    Roaming = 0,
    Direct = 1,
    Unknown = 2,
};

// The value's text; the empty text for a value without a row.
const std::wstring& Vx604BoardTypeToStr(Vx604BoardType type);
// The value of a text (exact, case-sensitive); None for a text without a row.
Vx604BoardType Vx604BoardTypeFromStr(std::wstring_view text);

// The value's text; the empty text for a value without a row.
const std::wstring& GainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode mode);
// The value of a text (exact, case-sensitive); ImmediateGainUpdate for a text
// without a row.
Vx604MicBoardGainAdjustingMode GainAdjustingModeFromStr(std::wstring_view text);
// The same tables under the names the board records use.
const std::wstring& BoardTypeToStr(Vx604BoardType type);
Vx604BoardType StrToBoardType(std::wstring_view text);
Vx604MicBoardGainAdjustingMode StrToGainAdjustingMode(std::wstring_view text);

const std::wstring& DectRegistrationModeToStr(DectRegistrationMode mode);
// Roaming (0) for a text without a row; callers that must tell an unknown
// text from "Roaming" use DectRegistrationModeFromOptStr.
DectRegistrationMode StrToDectRegistrationMode(std::wstring_view text);
// Empty for an absent text or a text without a row.
std::optional<DectRegistrationMode> DectRegistrationModeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
