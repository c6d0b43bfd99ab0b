#include "intercom/TrunkTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<TrunkRole> kTrunkRoleTexts{
    {TrunkRole::Master, L"Master"},
    {TrunkRole::Partner, L"Partner"},
    {TrunkRole::Unknown, L"Unknown"},
};

const EnumStringMap<TrunkOperationMode> kTrunkOperationModeTexts{
    {TrunkOperationMode::Conference, L"Conference"},
    {TrunkOperationMode::Proxy, L"Proxy"},
};
} // namespace

const std::wstring& TrunkRoleToStr(TrunkRole role)
{
    return kTrunkRoleTexts.ToStr(role);
}

const std::wstring& TrunkOperationModeToStr(TrunkOperationMode mode)
{
    return kTrunkOperationModeTexts.ToStr(mode);
}

std::optional<TrunkRole> TrunkRoleFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kTrunkRoleTexts.FindEnum(*text);
}

std::optional<TrunkOperationMode> TrunkOperationModeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kTrunkOperationModeTexts.FindEnum(*text);
}
} // namespace OrvanelCommon
