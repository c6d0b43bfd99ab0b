#include "intercom/DectTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<DectCtrlType>& DectUnitTypeTexts()
{
    static const EnumStringMap<DectCtrlType> table{
        {DectCtrlType::VX606, L"VX606"},
        {DectCtrlType::VX606M, L"VX606M"},
        {DectCtrlType::VX606M2, L"VX606M2"},
    };
    return table;
}

const EnumStringMap<DectAbonentType>& DectAbonentTypeTexts()
{
    static const EnumStringMap<DectAbonentType> table{
        {DectAbonentType::Unit, L"Unit"},
        {DectAbonentType::Router, L"Router"},
    };
    return table;
}
} // namespace

const std::wstring& DectUnitTypeToStr(DectCtrlType type)
{
    return DectUnitTypeTexts().ToStr(type);
}

const std::wstring& DectAbonentTypeToStr(DectAbonentType type)
{
    return DectAbonentTypeTexts().ToStr(type);
}

std::optional<DectCtrlType> DectUnitTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return DectUnitTypeTexts().FindEnum(*text);
}

std::optional<DectAbonentType> DectAbonentTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return DectAbonentTypeTexts().FindEnum(*text);
}
const std::wstring& DectCtrlTypeToStr(DectCtrlType type)
{
    return DectUnitTypeToStr(type);
}

DectCtrlType StrToDectCtrlType(std::wstring_view text)
{
    return DectUnitTypeFromOptStr(std::wstring(text)).value_or(DectCtrlType::VX606);
}

std::optional<DectCtrlType> DectCtrlTypeFromOptStr(const std::optional<std::wstring>& text)
{
    return DectUnitTypeFromOptStr(text);
}
} // namespace OrvanelCommon
