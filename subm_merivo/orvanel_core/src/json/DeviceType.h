#pragma once
// The kind of a device as the server names it ("Type" of device records,
// "DeviceType" and "DevType" of partner records, "peer-type" of the core
// login). The numbering is this program's own and not in model order; the
// user-interface twin numbers the same kinds differently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class DeviceType : std::int32_t
{
    None = 0,
    VX604 = 1,
    VX607 = 2,
    Desktop = 3,
    VX601 = 4,
    VX602 = 5,
    VX603 = 6,
    VX603BP = 7,
    VX605 = 8,
    VX606 = 9,
    VX606M = 10,
    VX606M2 = 11,
    VX608 = 12,
    VX610 = 13,
    VX612 = 14,
    VX616 = 15,
    VX616S = 16,
    VX620 = 17,
    VX624 = 18,
    VX640 = 19,
    VX640T = 20,
    VX632 = 21,
    SipProxy = 22,
    Trunk = 23,
    Ingest = 24,
    Virtual = 25,
    DECT = 26,
    MERIVO = 27,
};

// The value's text; "None" for a value without a row.
const std::wstring& DeviceTypeToStr(DeviceType type);
// The value of a text (exact, case-sensitive); None for a text without a row.
DeviceType StrToDeviceType(std::wstring_view text);
// No value for an absent text or a text without a row.
std::optional<DeviceType> DeviceTypeFromOptStr(const std::optional<std::wstring>& text);
// An absent text reads as None, like a text without a row.
DeviceType OptStrToDeviceType(const std::optional<std::wstring>& text);
// No value for a text without a row.
std::optional<DeviceType> OptDeviceTypeFromStr(std::wstring_view text);
// The same as DeviceTypeFromOptStr, under the name the core records use.
std::optional<DeviceType> OptDeviceTypeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
