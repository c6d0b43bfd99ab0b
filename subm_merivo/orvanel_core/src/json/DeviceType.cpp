/*
 * Translates between device kinds and the texts used for them in JSON, through one table for both
 * directions. The readers differ in how they treat a text that is absent or unknown: some fold it
 * into None, the others return no value so that the caller can tell it from a real "None". The
 * latter all end in DeviceTypeFromOptStr.
 */
#include "json/DeviceType.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
// Built on the first call and shared afterwards. A new enumerator needs a row here as well:
// without one it is written as "None", and a login carrying that peer type is refused by its
// reader.
const EnumStringBimap<DeviceType>& DeviceTypeTexts()
{
    static const EnumStringBimap<DeviceType> table(
        {
            {DeviceType::None, L"None"},
            {DeviceType::VX604, L"VX604"},
            {DeviceType::VX607, L"VX607"},
            {DeviceType::Desktop, L"Desktop"},
            {DeviceType::VX601, L"VX601"},
            {DeviceType::VX602, L"VX602"},
            {DeviceType::VX603, L"VX603"},
            {DeviceType::VX603BP, L"VX603BP"},
            {DeviceType::VX605, L"VX605"},
            {DeviceType::VX606, L"VX606"},
            {DeviceType::VX606M, L"VX606M"},
            {DeviceType::VX606M2, L"VX606M2"},
            {DeviceType::VX608, L"VX608"},
            {DeviceType::VX610, L"VX610"},
            {DeviceType::VX612, L"VX612"},
            {DeviceType::VX616, L"VX616"},
            {DeviceType::VX616S, L"VX616S"},
            {DeviceType::VX620, L"VX620"},
            {DeviceType::VX624, L"VX624"},
            {DeviceType::VX640, L"VX640"},
            {DeviceType::VX640T, L"VX640T"},
            {DeviceType::VX632, L"VX632"},
            {DeviceType::SipProxy, L"SipProxy"},
            {DeviceType::Trunk, L"Trunk"},
            {DeviceType::Ingest, L"Ingest"},
            {DeviceType::Virtual, L"Virtual"},
            {DeviceType::DECT, L"DECT"},
            {DeviceType::MERIVO, L"MERIVO"},
        },
        DeviceType::None, L"None");
    return table;
}
} // namespace

const std::wstring& DeviceTypeToStr(DeviceType type)
{
    return DeviceTypeTexts().ToStr(type);
}

// The result None is ambiguous: it stands for the text "None" as well as for an unknown one.
DeviceType StrToDeviceType(std::wstring_view text)
{
    return DeviceTypeTexts().FindEnum(text).value_or(DeviceType::None);
}

std::optional<DeviceType> DeviceTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    // The table answers a text without a row with its default; only a text
    // that is the found value's own text has a row.
    const DeviceType type = StrToDeviceType(*text);
    // "vx604" finds no row and becomes None, whose text "None" differs from it, so there is no
    // value. The text "None" equals its own row and gives DeviceType::None.
    if (DeviceTypeTexts().FindStr(type) != *text)
        return std::nullopt;
    return type;
}

std::optional<DeviceType> OptDeviceTypeFromStr(std::wstring_view text)
{
    return DeviceTypeFromOptStr(std::wstring(text));
}

std::optional<DeviceType> OptDeviceTypeFromOptStr(const std::optional<std::wstring>& text)
{
    return DeviceTypeFromOptStr(text);
}

// Suits callers that treat None as invalid anyway, such as the login message.
DeviceType OptStrToDeviceType(const std::optional<std::wstring>& text)
{
    return text.has_value() ? StrToDeviceType(*text) : DeviceType::None;
}
} // namespace OrvanelCommon
