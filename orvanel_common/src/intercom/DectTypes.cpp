#include "intercom/DectTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<DectCtrlType> kDectUnitTypeTexts{
    {DectCtrlType::VX606, L"VX606"},
    {DectCtrlType::VX606M, L"VX606M"},
    {DectCtrlType::VX606M2, L"VX606M2"},
};

const EnumStringMap<DectAbonentType> kDectAbonentTypeTexts{
    {DectAbonentType::Unit, L"Unit"},
    {DectAbonentType::Router, L"Router"},
};
} // namespace

const std::wstring& DectUnitTypeToStr(DectCtrlType type)
{
    return kDectUnitTypeTexts.ToStr(type);
}

const std::wstring& DectAbonentTypeToStr(DectAbonentType type)
{
    return kDectAbonentTypeTexts.ToStr(type);
}

std::optional<DectCtrlType> DectUnitTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kDectUnitTypeTexts.FindEnum(*text);
}

std::optional<DectAbonentType> DectAbonentTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kDectAbonentTypeTexts.FindEnum(*text);
}
} // namespace OrvanelCommon
