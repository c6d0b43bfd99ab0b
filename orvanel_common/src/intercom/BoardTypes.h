#pragma once
// The audio board types of a VX-604 device and the registration mode of a
// DECT board, with their wire texts.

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

const std::wstring& DectRegistrationModeToStr(DectRegistrationMode mode);
// Roaming (0) for a text without a row; callers that must tell an unknown
// text from "Roaming" use DectRegistrationModeFromOptStr.
DectRegistrationMode StrToDectRegistrationMode(std::wstring_view text);
// Empty for an absent text or a text without a row.
std::optional<DectRegistrationMode> DectRegistrationModeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
