#pragma once
// The model of a DECT unit (handset) and the kind of a DECT abonent, with
// their wire texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class DectCtrlType : std::int32_t
{
    VX606 = 0,
    VX606M = 1,
    VX606M2 = 2,
};

enum class DectAbonentType : std::int32_t
{
    Unit = 0,
    Router = 1,
};

// The value's text; the empty text for a value without a row.
const std::wstring& DectUnitTypeToStr(DectCtrlType type);
const std::wstring& DectAbonentTypeToStr(DectAbonentType type);

// The value of a text (exact, case-sensitive); empty for an absent text or a
// text without a row.
std::optional<DectCtrlType> DectUnitTypeFromOptStr(const std::optional<std::wstring>& text);
std::optional<DectAbonentType> DectAbonentTypeFromOptStr(const std::optional<std::wstring>& text);
// The controller type under the names the conversation records use:
// VX606 for a text without a row.
const std::wstring& DectCtrlTypeToStr(DectCtrlType type);
DectCtrlType StrToDectCtrlType(std::wstring_view text);
std::optional<DectCtrlType> DectCtrlTypeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
